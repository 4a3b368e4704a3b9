// The hover test at a pointer position that hits no station, so that every entry is scanned.
// The window's hover handler runs this very scan, with its hover dot's size as the hit box.

#include <benchmark/benchmark.h>

#include "network/network_tables.h"
#include "network/station_lookup.h"

namespace velquon {
namespace {

constexpr double kHalfDot = 18 / 2.0;  // the hover dot is 18 x 18

const StationEntry* FindEntryUnderPointer(const LineLists& lines, double px, double py) {
  return FindEntryNear(lines, px, py, kHalfDot, kHalfDot);
}

void BM_HoverMiss(benchmark::State& state) {
  const LineLists lines = LoadedNetwork();
  // Between stations in the middle of the map.
  constexpr double kPx = 475.5;
  constexpr double kPy = 455.5;
  if (FindEntryUnderPointer(lines, kPx, kPy) != nullptr) state.SkipWithError("the pointer hits a station");
  if (FindEntryUnderPointer(lines, 300, 510) == nullptr) state.SkipWithError("the scan misses a station");
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop variable only counts
    const StationEntry* hit = FindEntryUnderPointer(lines, kPx, kPy);
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_HoverMiss)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velquon
