// Service codecs at the sizes the device reader and the trend view meet: a
// ReadPropertyMultiple-ACK that fills a whole 1476-byte APDU, one of 30 objects with four
// properties each, a ReadProperty request, and a 5,000-record ReadRange-ACK that arrives in
// segments and is decoded once they are joined.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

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
