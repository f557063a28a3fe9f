// Service codecs at the sizes the device reader and the trend view meet: a
// ReadPropertyMultiple-ACK that fills a whole 1476-byte APDU, one of 30 objects with four
// properties each, a ReadProperty request, and a 5,000-record ReadRange-ACK that arrives in
// segments and is decoded once they are joined.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/RequestDatagram.h"
#include "protocol/APDU.h"
#include "protocol/LogRange.h"
#include "protocol/ServiceCodecProperty.h"
#include "protocol/ServiceCodecPropertyMultiple.h"

namespace {

using delver::Bytes;

constexpr std::size_t maxAPDU = 1476;
constexpr int objectCount = 20;
constexpr int recordCount = 5000;

void put(Bytes& out, std::initializer_list<std::uint8_t> bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// A ComplexACK for ReadPropertyMultiple, octet by octet: 20 analog inputs with object-name,
// present-value, units and status-flags. Names of 37 or 38 characters fill the APDU exactly.
Bytes readPropertyMultipleAPDU() {
    Bytes out;
    put(out, {0x30, 0x01, 0x0E});  // ComplexACK, invoke id 1, ReadPropertyMultiple
    for (int i = 0; i < objectCount; ++i) {
        const auto instance = static_cast<std::uint8_t>(i + 1);
        put(out, {0x0C, 0x00, 0x00, 0x00, instance});  // [0] analog-input i+1
        put(out, {0x1E});                              // opening [1]
        // object-name (77): [2] 4D, opening [4], character string in UTF-8, closing [4]
        char name[64];
        std::snprintf(name, sizeof name, "Building 3 Floor 2 Zone %02d Supply Air", i + 1);
        std::string text(name);
        text.resize(i < 13 ? 38 : 37, '.');
        put(out, {0x29, 0x4D, 0x4E, 0x75, static_cast<std::uint8_t>(text.size() + 1), 0x00});
        out.insert(out.end(), text.begin(), text.end());
        put(out, {0x4F});
        put(out, {0x29, 0x55, 0x4E, 0x44, 0x41, 0xAC, 0x00, 0x00, 0x4F});  // present-value 21.5
        put(out, {0x29, 0x75, 0x4E, 0x91, 0x3E, 0x4F});        // units 62, degrees-celsius
        put(out, {0x29, 0x6F, 0x4E, 0x82, 0x04, 0x00, 0x4F});  // status-flags 0000
        put(out, {0x1F});                                      // closing [1]
    }
    return out;
}

void BM_DecodeFullReadPropertyMultipleAck(benchmark::State& state) {
    const Bytes apdu = readPropertyMultipleAPDU();
    const auto check = delver::APDU::decode(apdu);
    const auto* ack = check.as<delver::APDU::ComplexACK>();
    if (apdu.size() != maxAPDU || !ack ||
        delver::ServiceCodec::decodeReadPropertyMultipleAck(ack->data).size() != objectCount) {
        state.SkipWithError("the assembled answer is not what it should be");
        return;
    }
    for (auto _ : state) {
        const auto decoded = delver::APDU::decode(apdu);
        auto results = delver::ServiceCodec::decodeReadPropertyMultipleAck(
            decoded.as<delver::APDU::ComplexACK>()->data);
        benchmark::DoNotOptimize(results);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * apdu.size()));
}
BENCHMARK(BM_DecodeFullReadPropertyMultipleAck);

constexpr int smallObjectCount = 30;
constexpr std::size_t smallAckSize = 1440;

// The service data of a ReadPropertyMultiple-ACK, octet by octet: 30 analog inputs with
// object-name (12 characters), present-value, units and status-flags, 48 bytes each.
Bytes readPropertyMultipleAck30() {
    Bytes out;
    for (int i = 0; i < smallObjectCount; ++i) {
        const auto instance = static_cast<std::uint8_t>(i + 1);
        put(out, {0x0C, 0x00, 0x00, 0x00, instance});  // [0] analog-input i+1
        put(out, {0x1E});                              // opening [1]
        char name[32];  // room for any int, so the format can never be cut
        std::snprintf(name, sizeof name, "Zone %02d Temp", i + 1);
        put(out, {0x29, 0x4D, 0x4E, 0x75, 13, 0x00});  // object-name, character string of 12
        out.insert(out.end(), name, name + 12);
        put(out, {0x4F});
        put(out, {0x29, 0x55, 0x4E, 0x44, 0x41, 0xAC, 0x00, 0x00, 0x4F});  // present-value 21.5
        put(out, {0x29, 0x75, 0x4E, 0x91, 0x3E, 0x4F});        // units 62, degrees-celsius
        put(out, {0x29, 0x6F, 0x4E, 0x82, 0x04, 0x00, 0x4F});  // status-flags 0000
        put(out, {0x1F});                                      // closing [1]
    }
    return out;
}

void BM_DecodeReadPropertyMultipleAck30Objects(benchmark::State& state) {
    const Bytes data = readPropertyMultipleAck30();
    const auto check = delver::ServiceCodec::decodeReadPropertyMultipleAck(data);
    if (data.size() != smallAckSize || check.size() != smallObjectCount ||
        check.back().results.size() != 4) {
        state.SkipWithError("the assembled answer is not what it should be");
        return;
    }
    for (auto _ : state) {
        auto results = delver::ServiceCodec::decodeReadPropertyMultipleAck(data);
        benchmark::DoNotOptimize(results);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_DecodeReadPropertyMultipleAck30Objects);

// The request the reader sends most: present-value of one object, without an array index.
void BM_EncodeReadPropertyRequest(benchmark::State& state) {
    const delver::ObjectID object{delver::ObjectType::analogInput, 12};
    const delver::PropertyReference reference{delver::PropertyID::presentValue, std::nullopt};
    for (auto _ : state) {
        auto bytes = delver::ServiceCodec::encodeReadProperty(object, reference);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_EncodeReadPropertyRequest);

// An element of the object list: the request of an object-list read one element at a time.
void BM_EncodeReadPropertyRequestWithIndex(benchmark::State& state) {
    const delver::ObjectID object{delver::ObjectType::device, 260001};
    const delver::PropertyReference reference{delver::PropertyID::objectList, 300u};
    for (auto _ : state) {
        auto bytes = delver::ServiceCodec::encodeReadProperty(object, reference);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_EncodeReadPropertyRequestWithIndex);

// The same two into a buffer of the caller's, as a datagram's own buffer would take them.
void intoBuffer(benchmark::State& state, delver::ObjectID object,
                delver::PropertyReference reference) {
    std::array<std::uint8_t, delver::ServiceCodec::maxReadPropertySize> request;
    for (auto _ : state) {
        auto size = delver::ServiceCodec::encodeReadProperty(object, reference, request);
        benchmark::DoNotOptimize(request);
        benchmark::DoNotOptimize(size);
    }
}
void BM_EncodeReadPropertyRequestIntoBuffer(benchmark::State& state) {
    intoBuffer(state, {delver::ObjectType::analogInput, 12},
               {delver::PropertyID::presentValue, std::nullopt});
}
BENCHMARK(BM_EncodeReadPropertyRequestIntoBuffer);
void BM_EncodeReadPropertyRequestWithIndexIntoBuffer(benchmark::State& state) {
    intoBuffer(state, {delver::ObjectType::device, 260001}, {delver::PropertyID::objectList, 300u});
}
BENCHMARK(BM_EncodeReadPropertyRequestWithIndexIntoBuffer);

// The yardstick for the two above: a lean encoder as one would write it in C, straight from the
// standard's rules for a context tag (tag number in the high nibble, class bit 0x08, the length
// of 0 to 4 octets in the low bits, then the value big-endian in its fewest octets), once into
// the caller's buffer (as C stacks do) and once handing its bytes out in a buffer of their own on
// the heap, as the codec's byte list is.
extern "C" {
static size_t leanContextUnsigned(unsigned char* out, unsigned tag, uint32_t value) {
    const size_t width = value <= 0xFFu ? 1 : value <= 0xFFFFu ? 2 : value <= 0xFFFFFFu ? 3 : 4;
    out[0] = (unsigned char)(tag << 4 | 0x08 | width);
    for (size_t i = 0; i < width; ++i) {
        out[1 + i] = (unsigned char)(value >> (8 * (width - 1 - i)));
    }
    return 1 + width;
}

static size_t leanEncodeReadPropertyInto(unsigned char request[15], uint32_t type,
                                         uint32_t instance, uint32_t property, int hasIndex,
                                         uint32_t index) {
    const uint32_t packed = type << 22 | (instance & 0x3FFFFFu);
    request[0] = 0x0C;  // [0] object identifier, 4 octets
    request[1] = (unsigned char)(packed >> 24);
    request[2] = (unsigned char)(packed >> 16);
    request[3] = (unsigned char)(packed >> 8);
    request[4] = (unsigned char)packed;
    size_t length = 5 + leanContextUnsigned(request + 5, 1, property);
    if (hasIndex) {
        length += leanContextUnsigned(request + length, 2, index);
    }
    return length;
}

static unsigned char* leanEncodeReadProperty(uint32_t type, uint32_t instance, uint32_t property,
                                             int hasIndex, uint32_t index, size_t* size) {
    unsigned char request[15];
    const size_t length =
        leanEncodeReadPropertyInto(request, type, instance, property, hasIndex, index);
    unsigned char* out = (unsigned char*)malloc(length);
    if (out != NULL) {
        memcpy(out, request, length);
    }
    *size = length;
    return out;
}
}

void leanC(benchmark::State& state, delver::ObjectID object, delver::PropertyReference reference,
           bool ownBuffer) {
    // The yardstick must write what the codec writes, or the comparison means nothing.
    unsigned char request[15];
    std::size_t size = leanEncodeReadPropertyInto(
        request, object.type().rawValue(), object.instance(), reference.property.rawValue(),
        reference.arrayIndex.has_value(), reference.arrayIndex.value_or(0));
    const Bytes expected = delver::ServiceCodec::encodeReadProperty(object, reference);
    if (size != expected.size() || std::memcmp(request, expected.data(), size) != 0) {
        state.SkipWithError("the lean encoder does not write the codec's bytes");
        return;
    }
    // Through volatile copies, so that the compiler cannot fold the constant request away.
    volatile std::uint32_t type = object.type().rawValue();
    volatile std::uint32_t instance = object.instance();
    volatile std::uint32_t property = reference.property.rawValue();
    volatile int hasIndex = reference.arrayIndex.has_value();
    volatile std::uint32_t index = reference.arrayIndex.value_or(0);
    if (ownBuffer) {
        for (auto _ : state) {
            unsigned char* bytes =
                leanEncodeReadProperty(type, instance, property, hasIndex, index, &size);
            benchmark::DoNotOptimize(bytes);
            free(bytes);
        }
        return;
    }
    for (auto _ : state) {
        size = leanEncodeReadPropertyInto(request, type, instance, property, hasIndex, index);
        benchmark::DoNotOptimize(request);
        benchmark::DoNotOptimize(size);
    }
}

void BM_EncodeReadPropertyRequestLeanCIntoBuffer(benchmark::State& state) {
    leanC(state, {delver::ObjectType::analogInput, 12}, {delver::PropertyID::presentValue, {}},
          false);
}
BENCHMARK(BM_EncodeReadPropertyRequestLeanCIntoBuffer);

void BM_EncodeReadPropertyRequestLeanCOnHeap(benchmark::State& state) {
    leanC(state, {delver::ObjectType::analogInput, 12}, {delver::PropertyID::presentValue, {}},
          true);
}
BENCHMARK(BM_EncodeReadPropertyRequestLeanCOnHeap);

void BM_EncodeReadPropertyRequestWithIndexLeanCIntoBuffer(benchmark::State& state) {
    leanC(state, {delver::ObjectType::device, 260001}, {delver::PropertyID::objectList, 300u},
          false);
}
BENCHMARK(BM_EncodeReadPropertyRequestWithIndexLeanCIntoBuffer);

void BM_EncodeReadPropertyRequestWithIndexLeanCOnHeap(benchmark::State& state) {
    leanC(state, {delver::ObjectType::device, 260001}, {delver::PropertyID::objectList, 300u},
          true);
}
BENCHMARK(BM_EncodeReadPropertyRequestWithIndexLeanCOnHeap);

// What the engine builds for each ReadProperty the reader sends (EngineRequests::readProperty):
// the device is copied into the request, as the reader hands its address over.
Bytes engineDatagram(const delver::DeviceAddress& device, delver::ObjectID object,
                     const delver::PropertyReference& reference) {
    auto request = delver::RequestDatagram::writeShort<delver::ServiceCodec::maxReadPropertySize>(
        device, delver::ConfirmedService::readProperty, [&](auto data) {
            return delver::ServiceCodec::encodeReadProperty(object, reference, data);
        });
    request.setInvokeID(7);
    return std::move(request.bytes);
}

// The whole datagram of a ReadProperty as the engine sends it, which is what the engine really
// calls for every request: BVLL, NPDU (routed or not), APDU header and service data, written by
// the path the typed requests take into the datagram's one buffer, invoke id set. Beside it the
// same datagram from a lean encoder as one would write it in C, straight from the standard's
// layout, into a buffer of its own on the heap (as the engine's datagram is) and into the
// caller's buffer.
extern "C" {
static size_t leanEncodeReadPropertyDatagram(unsigned char* out, int routed, uint16_t network,
                                             const unsigned char* mac, size_t macLength,
                                             unsigned char invokeID, uint32_t type,
                                             uint32_t instance, uint32_t property, int hasIndex,
                                             uint32_t index) {
    size_t n = 0;
    out[n++] = 0x81;  // BACnet/IP
    out[n++] = 0x0A;  // Original-Unicast-NPDU
    n += 2;           // the length, once known
    out[n++] = 0x01;  // NPDU version
    if (routed) {
        out[n++] = 0x24;  // destination present, expecting reply
        out[n++] = (unsigned char)(network >> 8);
        out[n++] = (unsigned char)network;
        out[n++] = (unsigned char)macLength;
        memcpy(out + n, mac, macLength);
        n += macLength;
        out[n++] = 0xFF;  // hop count
    } else {
        out[n++] = 0x04;  // expecting reply
    }
    out[n++] = 0x02;  // Confirmed-Request, segmented answers accepted
    out[n++] = 0x75;  // more than 64 segments, 1476 octets
    out[n++] = invokeID;
    out[n++] = 0x0C;  // ReadProperty
    n += leanEncodeReadPropertyInto(out + n, type, instance, property, hasIndex, index);
    out[2] = (unsigned char)(n >> 8);
    out[3] = (unsigned char)n;
    return n;
}
}

void leanDatagram(benchmark::State& state, const delver::DeviceAddress& device,
                  delver::ObjectID object, delver::PropertyReference reference, bool ownBuffer) {
    const Bytes expected = engineDatagram(device, object, reference);
    const int routed = device.network.has_value();
    const std::uint16_t network = routed ? device.network->network : 0;
    const Bytes mac =
        routed ? Bytes(device.network->mac.begin(), device.network->mac.end()) : Bytes{};
    unsigned char datagram[64];
    std::size_t size = leanEncodeReadPropertyDatagram(
        datagram, routed, network, mac.data(), mac.size(), 7, object.type().rawValue(),
        object.instance(), reference.property.rawValue(), reference.arrayIndex.has_value(),
        reference.arrayIndex.value_or(0));
    if (size != expected.size() || std::memcmp(datagram, expected.data(), size) != 0) {
        state.SkipWithError("the lean encoder does not write the engine's datagram");
        return;
    }
    volatile std::uint32_t type = object.type().rawValue();
    volatile std::uint32_t instance = object.instance();
    volatile std::uint32_t property = reference.property.rawValue();
    volatile int hasIndex = reference.arrayIndex.has_value();
    volatile std::uint32_t index = reference.arrayIndex.value_or(0);
    for (auto _ : state) {
        unsigned char* out = datagram;
        if (ownBuffer) {
            out = static_cast<unsigned char*>(malloc(32 + mac.size()));
        }
        size = leanEncodeReadPropertyDatagram(out, routed, network, mac.data(), mac.size(), 7, type,
                                              instance, property, hasIndex, index);
        benchmark::DoNotOptimize(out);
        benchmark::DoNotOptimize(size);
        benchmark::ClobberMemory();
        if (ownBuffer) {
            free(out);
        }
    }
}

const delver::DeviceAddress localDevice{delver::IPEndpoint{0xC0A8010A, 47808}, std::nullopt};
const delver::DeviceAddress routedDevice{delver::IPEndpoint{0xC0A8010A, 47808},
                                         delver::NetworkAddress{5, {0x11}}};

void engineDatagrams(benchmark::State& state, const delver::DeviceAddress& device,
                     delver::ObjectID object, delver::PropertyReference reference) {
    for (auto _ : state) {
        auto datagram = engineDatagram(device, object, reference);
        benchmark::DoNotOptimize(datagram);
    }
}

void BM_ReadPropertyDatagram(benchmark::State& state) {
    engineDatagrams(state, localDevice, {delver::ObjectType::analogInput, 12},
                    {delver::PropertyID::presentValue, std::nullopt});
}
BENCHMARK(BM_ReadPropertyDatagram);
void BM_ReadPropertyDatagramLeanCOnHeap(benchmark::State& state) {
    leanDatagram(state, localDevice, {delver::ObjectType::analogInput, 12},
                 {delver::PropertyID::presentValue, std::nullopt}, true);
}
BENCHMARK(BM_ReadPropertyDatagramLeanCOnHeap);
void BM_ReadPropertyDatagramLeanCIntoBuffer(benchmark::State& state) {
    leanDatagram(state, localDevice, {delver::ObjectType::analogInput, 12},
                 {delver::PropertyID::presentValue, std::nullopt}, false);
}
BENCHMARK(BM_ReadPropertyDatagramLeanCIntoBuffer);

// An element of the object list of a device behind a router.
void BM_ReadPropertyDatagramRoutedWithIndex(benchmark::State& state) {
    engineDatagrams(state, routedDevice, {delver::ObjectType::device, 260001},
                    {delver::PropertyID::objectList, 300u});
}
BENCHMARK(BM_ReadPropertyDatagramRoutedWithIndex);
void BM_ReadPropertyDatagramRoutedWithIndexLeanCOnHeap(benchmark::State& state) {
    leanDatagram(state, routedDevice, {delver::ObjectType::device, 260001},
                 {delver::PropertyID::objectList, 300u}, true);
}
BENCHMARK(BM_ReadPropertyDatagramRoutedWithIndexLeanCOnHeap);

// One BACnetLogRecord, octet by octet: [0] date and time, [1] a real reading, [2] status flags.
void putRecord(Bytes& out, int i) {
    const auto minute = static_cast<std::uint8_t>(i % 60);
    const auto hour = static_cast<std::uint8_t>(i / 60 % 24);
    const auto day = static_cast<std::uint8_t>(1 + i / 1440);
    put(out, {0x0E, 0xA4, 0x7C, 0x03, day, 0xFF, 0xB4, hour, minute, 0x00, 0x00, 0x0F});
    put(out, {0x1E, 0x2C, 0x41, 0xAC, static_cast<std::uint8_t>(i), 0x00, 0x1F});
    put(out, {0x2A, 0x04, 0x00});
}

// The service data of a ReadRange-ACK for trend-log 1: head, 5,000 records, closing [5].
Bytes readRangeServiceData() {
    Bytes out;
    put(out, {0x0C, 0x05, 0x00, 0x00, 0x01});  // [0] trend-log 1
    put(out, {0x19, 0x83});                    // [1] log-buffer
    put(out, {0x3A, 0x05, 0xC0});              // [3] first-item, last-item
    put(out, {0x4A, 0x13, 0x88});              // [4] 5000 items
    put(out, {0x5E});                          // opening [5]
    for (int i = 0; i < recordCount; ++i) {
        putRecord(out, i);
    }
    put(out, {0x5F});  // closing [5]
    return out;
}

// The service data cut as a device sends it, one 1471-byte piece per segmented ComplexACK
// (1476 less the five header bytes of a segment).
std::vector<Bytes> segments(const Bytes& data) {
    constexpr std::size_t piece = maxAPDU - 5;
    std::vector<Bytes> out;
    for (std::size_t at = 0; at < data.size(); at += piece) {
        const auto end = std::min(data.size(), at + piece);
        out.emplace_back(data.begin() + static_cast<std::ptrdiff_t>(at),
                         data.begin() + static_cast<std::ptrdiff_t>(end));
    }
    return out;
}

Bytes joined(const std::vector<Bytes>& pieces) {
    Bytes out;
    for (const auto& piece : pieces) {
        out.insert(out.end(), piece.begin(), piece.end());
    }
    return out;
}

void BM_DecodeReadRangeAck5000(benchmark::State& state) {
    const Bytes data = joined(segments(readRangeServiceData()));
    if (delver::LogRange::decode(data).records.size() != recordCount) {
        state.SkipWithError("the assembled answer is not what it should be");
        return;
    }
    for (auto _ : state) {
        auto range = delver::LogRange::decode(data);
        benchmark::DoNotOptimize(range);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
    state.SetItemsProcessed(state.iterations() * recordCount);
}
BENCHMARK(BM_DecodeReadRangeAck5000)->Unit(benchmark::kMicrosecond);

// What the trend view and the plotter take from each record once decoded.
void BM_ChartValuesOf5000Records(benchmark::State& state) {
    const auto range = delver::LogRange::decode(joined(segments(readRangeServiceData())));
    const auto zone = delver::TimeZone::fixed(std::chrono::hours{1});
    for (auto _ : state) {
        double sum = 0;
        std::size_t stamps = 0;
        for (const auto& record : range.records) {
            sum += record.numericValue().value_or(0);
            stamps += record.timestamp(zone).has_value();
            auto text = record.valueText();
            benchmark::DoNotOptimize(text);
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(stamps);
    }
    state.SetItemsProcessed(state.iterations() * recordCount);
}
BENCHMARK(BM_ChartValuesOf5000Records)->Unit(benchmark::kMicrosecond);

}  // namespace
