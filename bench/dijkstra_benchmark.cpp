// The baseline: shortest metres for every ordered pair of stations by Dijkstra (Boost Graph).

#include <vector>

#include <benchmark/benchmark.h>

#include "bench/baseline/all_pairs_dijkstra.h"
#include "network/built_in_network.h"

namespace velquon {
namespace {

void BM_AllPairsDijkstra(benchmark::State& state) {
  const NetworkModel network(BuiltInNetwork());
  const bench::StationDistanceGraph stations = bench::BuildStationDistanceGraph(network);
  std::vector<std::int32_t> distances;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop variable only counts
    bench::AllPairsShortestMetres(stations, distances);
    benchmark::DoNotOptimize(distances.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_AllPairsDijkstra)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velquon
