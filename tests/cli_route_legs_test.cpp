// Telling a chosen route as it is ridden: which line the rider is on at every station, over every
// route the engine chooses.

#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/route_legs.h"
#include "engine/route_engine.h"
#include "network/station_lookup.h"
#include "network_fixture.h"

namespace velquon::cli {
namespace {

using velquon::testing::Engine;
using velquon::testing::Model;
using velquon::testing::Network;

bool Neighbours(LineKey line, const std::string& a, const std::string& b) {
  const EntryIndex i = FindStationByPoint(Network(), line, a);
  const EntryIndex j = FindStationByPoint(Network(), line, b);
  return i >= 0 && j >= 0 && (i - j == 1 || j - i == 1);
}

// Every chosen route under every criterion between every two stations: each step is ridden on a
// line on which its two stations are neighbours, the line stays the same between changes, each
// change takes another line, and every key carries its station's name.
TEST(DescribeRoute, GivesEveryChosenRouteTheLinesItIsRiddenOn) {
  const std::span<const Station> stations = Model().Stations();
  ASSERT_EQ(stations.size(), 123U);
  std::size_t routes = 0;
  for (const Station& start : stations) {
    for (const Station& dest : stations) {
      if (start.key == dest.key) continue;
      const QueryAnswers answers = Engine().AnswerAllCriteria(start.key, dest.key);
      for (std::size_t c = 0; c < answers.choices.size(); ++c) {
        const RouteChoice& choice = answers.choices[c];
        ++routes;
        // The criteria often agree; a path told once is told the same way again.
        if (c > 0 && choice.chosenPath == answers.choices[c - 1].chosenPath) continue;
        const std::vector<RoutePoint> route = DescribeRoute(Model(), choice.chosenPath);
        ASSERT_GE(route.size(), 2U) << choice.chosenPath;
        ASSERT_EQ(route.front().key, start.key);
        ASSERT_EQ(route.back().key, dest.key);
        for (std::size_t i = 0; i < route.size(); ++i) {
          ASSERT_EQ(route[i].name, Model().FindByKey(route[i].key)->name);
          ASSERT_NE(route[i].line, 0) << choice.chosenPath << " at " << i;
          if (i == 0) continue;
          if (IsChangeOfLine(route, i)) {
            ASSERT_NE(route[i].line, route[i - 1].line) << choice.chosenPath << " at " << i;
            continue;
          }
          ASSERT_TRUE(Neighbours(route[i].line, route[i - 1].key, route[i].key))
              << choice.chosenPath << " at " << i;
          ASSERT_EQ(route[i].line, route[i - 1].line) << choice.chosenPath << " at " << i;
        }
      }
    }
  }
  EXPECT_EQ(routes, 60024U);
}

}  // namespace
}  // namespace velquon::cli
