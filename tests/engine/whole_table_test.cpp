// Properties of every answer the network can give: all ordered pairs of distinct stations, each
// under the four criteria.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/route_engine.h"
#include "engine/route_stations.h"
#include "network/route_path.h"
#include "tests/support/network_fixture.h"

namespace velquon {
namespace {

using testing::Engine;
using testing::StationKeys;

TEST(WholeTable, EveryPairHasARouteAndEveryChosenPathIsClean) {
  // The built-in identity test proves these answers equal to the full search.
  const std::vector<std::string> keys = StationKeys();
  ASSERT_EQ(keys.size(), 123U);
  std::vector<int> counts;
  for (const std::string& start : keys) {
    for (const std::string& dest : keys) {
      if (start == dest) continue;
      const QueryAnswers answers = Engine().AnswerAllCriteria(start, dest);
      counts.push_back(answers.routeCount);
      EXPECT_EQ(answers.choices[0].chosenMetres, answers.choices[0].shortestMetres) << start << dest;
      for (const RouteChoice& choice : answers.choices) {
        ASSERT_GT(choice.chosenMetres, 0) << start << dest;
        const std::vector<std::string_view> path = SplitRoutePath(choice.chosenPath);
        ASSERT_GE(path.size(), 2U);
        // Detours never win: no change of line at either end, none twice in a row at one station.
        EXPECT_EQ(path.front(), start);
        EXPECT_EQ(path.back(), dest);
        EXPECT_NE(path[1], start) << choice.chosenPath;
        EXPECT_NE(path[path.size() - 2], dest) << choice.chosenPath;
        for (std::size_t i = 2; i < path.size(); ++i) {
          EXPECT_FALSE(path[i] == path[i - 1] && path[i] == path[i - 2]) << choice.chosenPath;
        }
      }
    }
  }
  ASSERT_EQ(counts.size(), 15006U);
  std::sort(counts.begin(), counts.end());
  EXPECT_EQ(counts.front(), 5);
  EXPECT_EQ(counts.back(), 1258);
  EXPECT_EQ(counts[counts.size() / 2], 130);
}

// The stations the window draws a route by are the route path's stations, one for one, and give
// its changes of line and stops.
TEST(WholeTable, EveryChosenRoutesStationsAreItsPath) {
  const NetworkModel& network = Engine().Network();
  const std::vector<std::string> keys = StationKeys();
  for (const std::string& start : keys) {
    for (const std::string& dest : keys) {
      if (start == dest) continue;
      const QueryAnswers answers = Engine().AnswerAllCriteria(start, dest);
      for (std::size_t c = 0; c < kCriterionCount; ++c) {
        const RouteChoice& choice = answers.choices[c];
        const std::vector<StationId> stations = RouteStations(network, answers.legs[c]);
        std::string path;
        for (const StationId station : stations) path += network.At(station).key;
        ASSERT_EQ(path, choice.chosenPath);
        const TransfersAndStops counted = CountTransfersAndStops(stations);
        ASSERT_EQ(counted.transfers, choice.chosenTransfers) << choice.chosenPath;
        ASSERT_EQ(counted.stops, choice.chosenStops) << choice.chosenPath;
      }
    }
  }
}

}  // namespace
}  // namespace velquon
