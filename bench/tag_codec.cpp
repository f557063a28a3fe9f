// The tag codec at the sizes a device reader meets: decoding a full 1476-byte
// ReadPropertyMultiple-ACK into value trees, and encoding a request's worth of tagged data.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "protocol/BACnetDecoder.h"
#include "protocol/BACnetEncoder.h"

namespace {

using delver::Bytes;

constexpr std::size_t ackSize = 1476;
constexpr int objectCount = 20;

void put(Bytes& out, std::initializer_list<std::uint8_t> bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// 20 analog inputs, each with object-name, present-value, units and status-flags, written out
// octet by octet. The names are 37 or 38 characters so that the whole answer is 1476 bytes.
Bytes readPropertyMultipleAck() {
    Bytes out;
    for (int i = 0; i < objectCount; ++i) {
        const auto instance = static_cast<std::uint8_t>(i + 1);
        put(out, {0x0C, 0x00, 0x00, 0x00, instance});  // [0] analog-input i+1
        put(out, {0x1E});                              // opening [1]
        // object-name (77): [2] 4D, opening [4], character string, closing [4]
        char name[64];
        std::snprintf(name, sizeof name, "Building 3 Floor 2 Zone %02d Temperature", i + 1);
        std::string text(name);
        text.resize(i < 16 ? 38 : 37, '.');
        put(out, {0x29, 0x4D, 0x4E, 0x75, static_cast<std::uint8_t>(text.size() + 1), 0x00});
        out.insert(out.end(), text.begin(), text.end());
        put(out, {0x4F});
        // present-value (85): real 21.5
        put(out, {0x29, 0x55, 0x4E, 0x44, 0x41, 0xAC, 0x00, 0x00, 0x4F});
        // units (117): enumerated 62 (degrees-celsius)
        put(out, {0x29, 0x75, 0x4E, 0x91, 0x3E, 0x4F});
        // status-flags (111): four bits, all clear
        put(out, {0x29, 0x6F, 0x4E, 0x82, 0x04, 0x00, 0x4F});
        put(out, {0x1F});  // closing [1]
    }
    return out;
}

void BM_DecodeReadPropertyMultipleAck(benchmark::State& state) {
    const Bytes bytes = readPropertyMultipleAck();
    if (bytes.size() != ackSize || delver::BACnetDecoder::values(bytes).size() != 2 * objectCount) {
        state.SkipWithError("the assembled answer is not what it should be");
        return;
    }
    for (auto _ : state) {
        auto values = delver::BACnetDecoder::values(bytes);
        benchmark::DoNotOptimize(values);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeReadPropertyMultipleAck);

// A ReadPropertyMultiple request for the same 20 objects and four properties each.
void BM_EncodeReadPropertyMultipleRequest(benchmark::State& state) {
    const std::uint32_t properties[] = {77, 85, 117, 111};
    std::size_t size = 0;
    for (auto _ : state) {
        delver::BACnetEncoder encoder;
        for (std::uint32_t i = 1; i <= objectCount; ++i) {
            encoder.appendContextObjectID(0, {delver::ObjectType::analogInput, i});
            encoder.appendOpening(1);
            for (const auto property : properties) {
                encoder.appendContextUnsigned(0, property);
            }
            encoder.appendClosing(1);
        }
        size = encoder.bytes().size();
        benchmark::DoNotOptimize(encoder.bytes().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_EncodeReadPropertyMultipleRequest);

// Writing the decoded answer back: every value kind of the answer through BACnetEncoder::append.
void BM_EncodeValueTrees(benchmark::State& state) {
    const auto values = delver::BACnetDecoder::values(readPropertyMultipleAck());
    for (auto _ : state) {
        auto bytes = delver::BACnetEncoder::encode(values);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * ackSize));
}
BENCHMARK(BM_EncodeValueTrees);

}  // namespace
