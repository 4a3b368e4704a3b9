// The benchmark's baseline answers what the engine charges fares on: the shortest metres between
// every two stations by Dijkstra equal shortestMetres of every query.

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "bench/baseline/all_pairs_dijkstra.h"
#include "engine/route_engine.h"
#include "tests/support/network_fixture.h"

namespace velquon {
namespace {

using testing::Engine;

TEST(ShortestMetres, ShortestMetresOfEveryPairAgreeWithTheEngine) {
  const bench::StationDistanceGraph stations = bench::BuildStationDistanceGraph(testing::Model());
  ASSERT_EQ(stations.keys.size(), 123U);
  std::vector<std::int32_t> distances;
  bench::AllPairsShortestMetres(stations, distances);
  const std::size_t n = stations.keys.size();
  for (std::size_t from = 0; from < n; ++from) {
    for (std::size_t to = 0; to < n; ++to) {
      if (from == to) continue;
      const RouteAnswer answer =
          Engine().Answer(stations.keys[from], stations.keys[to], RouteCriterion::Distance);
      ASSERT_EQ(answer.choice.shortestMetres, distances[from * n + to])
          << stations.keys[from] << stations.keys[to];
    }
  }
}

}  // namespace
}  // namespace velquon
