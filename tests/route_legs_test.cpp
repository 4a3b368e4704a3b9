// Telling a chosen route as it is ridden: which line the rider is on at every station, over every
// route the engine chooses.

#include "engine/route_legs.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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
// change takes another line, every key carries its station's name, and the legs add up.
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
        // The legs ride the whole route: one more than the changes, each boarding where the last
        // alighted, their stops, metres and minutes adding up to the chosen route's.
        const std::vector<RouteLeg> legs = LegsOf(Model(), route);
        // The engine's legs tell the same route without reading the path.
        const DescribedRoute told = DescribeLegs(Model(), answers.legs[c]);
        ASSERT_EQ(told.points, route) << choice.chosenPath;
        ASSERT_EQ(told.legs, legs) << choice.chosenPath;
        ASSERT_EQ(legs.size(), static_cast<std::size_t>(choice.chosenTransfers) + 1) << choice.chosenPath;
        std::int32_t stops = 0;
        std::int32_t metres = 0;
        int minutes = 0;
        for (std::size_t k = 0; k < legs.size(); ++k) {
          const RouteLeg& leg = legs[k];
          ASSERT_EQ(leg.board, k == 0 ? 0 : legs[k - 1].alight + 1) << choice.chosenPath;
          ASSERT_EQ(route[leg.board].line, leg.line);
          ASSERT_EQ(route[leg.alight].line, leg.line);
          ASSERT_GT(leg.stops, 0) << choice.chosenPath;
          ASSERT_FALSE(leg.terminus.empty()) << choice.chosenPath;
          stops += leg.stops;
          metres += leg.metres;
          minutes += leg.minutes;
        }
        ASSERT_EQ(legs.back().alight, route.size() - 1);
        ASSERT_EQ(stops, choice.chosenStops + 1) << choice.chosenPath;
        ASSERT_EQ(metres, choice.chosenMetres) << choice.chosenPath;
        ASSERT_EQ(minutes, choice.chosenMinutes) << choice.chosenPath;
      }
    }
  }
  EXPECT_EQ(routes, 60024U);
}

}  // namespace
}  // namespace velquon::cli

namespace velquon::cli {
namespace {

using velquon::testing::Model;

// The direction of a leg is the terminus the train runs towards, by the order of the line's list.
TEST(RouteLegs, RunTowardsTheTerminusAheadAndRideNowhereBetweenTwoChangesAtOneStation) {
  struct Case {
    const char* path;
    std::vector<std::string_view> termini;
  };
  for (const Case& c : {
           Case{"(310,300)(340,270)(390,250)(440,250)", {"文冲"}},  // 西场 → 小北, 5号线
           Case{"(440,250)(390,250)(340,270)(310,300)", {"滘口"}},  // and back
           Case{"(640,340)(580,340)(580,340)(580,300)", {"番禺广场", "机场南"}},  // the line-3 services
           Case{"(300,510)(300,510)(300,510)(300,480)", {"", "", "广州东站"}},    // 西朗: two changes there
       }) {
    const std::vector<RouteLeg> legs = LegsOf(Model(), DescribeRoute(Model(), c.path));
    std::vector<std::string_view> termini;
    termini.reserve(legs.size());
    for (const RouteLeg& leg : legs) termini.push_back(leg.terminus);
    EXPECT_EQ(termini, c.termini) << c.path;
  }
}

}  // namespace
}  // namespace velquon::cli
