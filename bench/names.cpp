#include <benchmark/benchmark.h>

#include <cstdint>

#include "protocol/BACnetNames.h"

namespace {

using namespace delver;

// A table cell or log line names a property, a unit and an object; these run per cell.
void propertyName(benchmark::State& state) {
    std::uint32_t property = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BACnetNames::propertyName(property));
        property = (property + 37) % 600;
    }
}
BENCHMARK(propertyName);

void unitSymbol(benchmark::State& state) {
    std::uint32_t units = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BACnetNames::unitSymbol(units));
        units = (units + 7) % 140;
    }
}
BENCHMARK(unitSymbol);

void shortText(benchmark::State& state) {
    std::uint32_t instance = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            BACnetNames::shortText(ObjectID(ObjectType(instance % 70), instance)));
        ++instance;
    }
}
BENCHMARK(shortText);

}  // namespace
