// The hover test at a pointer position that hits no station, so that every station is tried.
// The window's hover handler runs this very test, with its hover dot's size as the hit box.

#include <benchmark/benchmark.h>

#include "network/built_in_network.h"
#include "network/network_model.h"

namespace velquon {
namespace {

constexpr double kHalfDot = 18 / 2.0;  // the hover dot is 18 x 18

const Station* StationUnderPointer(const NetworkModel& network, double px, double py) {
  return network.StationNear(px, py, kHalfDot, kHalfDot);
}

void BM_HoverMiss(benchmark::State& state) {
  const NetworkModel network(BuiltInNetwork());
  // Between stations in the middle of the map.
  constexpr double kPx = 475.5;
  constexpr double kPy = 455.5;
  if (StationUnderPointer(network, kPx, kPy) != nullptr) state.SkipWithError("the pointer hits a station");
  if (StationUnderPointer(network, 300, 510) == nullptr) state.SkipWithError("the scan misses a station");
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop variable only counts
    const Station* hit = StationUnderPointer(network, kPx, kPy);
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_HoverMiss)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velquon
