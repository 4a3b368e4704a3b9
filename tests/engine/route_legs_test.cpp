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
#include "tests/support/network_fixture.h"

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

// Two lines joined by a walk between their ends, beside a long line with no change: the shortest
// route rides, walks from Cross to Dale and rides on, and every output tells the walk as a leg.
TEST(DescribeLegs, TellsAWalkAsALegOfItsOwnBetweenTwoRidesOrAtEitherEnd) {
  NetworkDescription description;
  const auto station = [&](const std::string& id, std::int32_t x) {
    StationDescription& s = description.stations.emplace_back();
    s.id = id;
    s.name = id;
    s.x = x;
  };
  for (const auto& [id, x] : std::vector<std::pair<std::string, std::int32_t>>{{"Aston", 0},
                                                                               {"Brook", 10},
                                                                               {"Cross", 20},
                                                                               {"Dale", 30},
                                                                               {"Elm", 40},
                                                                               {"Firth", 50},
                                                                               {"Exton", 60}}) {
    station(id, x);
  }
  const auto line = [&](const std::string& id, std::vector<std::string> stops, HopDescription hop) {
    LineDescription& l = description.lines.emplace_back();
    l.id = id;
    l.name = id;
    l.stations = std::move(stops);
    l.hops.assign(l.stations.size() - 1, hop);
    description.scanOrder.push_back(id);
  };
  line("Red", {"Aston", "Brook", "Cross"}, {1000, 2});
  line("Blue", {"Dale", "Elm", "Firth"}, {1000, 2});
  line("Green", {"Aston", "Exton", "Firth"}, {3000, 6});
  description.walks.push_back({"Cross", "Dale", 300, 5});
  const NetworkModel network(description);
  const RouteEngine engine(network);

  const RouteAnswer answer = engine.Answer(network.FindByName("Aston")->id, network.FindByName("Firth")->id,
                                           RouteCriterion::Distance);
  EXPECT_EQ(answer.choice.chosenMetres, 4300);
  EXPECT_EQ(answer.choice.chosenMinutes, 13);
  EXPECT_EQ(answer.choice.chosenTransfers, 1);
  EXPECT_EQ(answer.choice.chosenStops, 4);        // Brook, Cross, Dale and Elm
  EXPECT_EQ(answer.choice.shortestMetres, 4000);  // the fare leaves the walk out
  EXPECT_EQ(answer.choice.chosenPath, "(0,0)(10,0)(20,0)(30,0)(40,0)(50,0)");
  ASSERT_EQ(answer.legs.size(), 3U);
  EXPECT_TRUE(answer.legs[1].walk);
  EXPECT_EQ(answer.legs[1].metres, 300);
  EXPECT_EQ(answer.legs[1].minutes, 5);

  const DescribedRoute told = DescribeLegs(network, answer.legs);
  ASSERT_EQ(told.points.size(), 6U);
  ASSERT_EQ(told.legs.size(), 3U);
  EXPECT_EQ(told.legs[1], (RouteLeg{0, 2, 3, {}, 0, 300, 5, true}));
  EXPECT_EQ(told.legs[2].board, 3U);
  EXPECT_EQ(told.points[3].name, "Dale");
  EXPECT_FALSE(IsChangeOfLine(told.points, 3));
  EXPECT_EQ(RideSummary(network, told.points, told.legs), "Red → Cross → 步行 → Dale → Blue");
  EXPECT_EQ(LinesRidden(network, answer.legs), "Red,步行,Blue");
  EXPECT_EQ(LinesRidden(network, told.legs), "Red,步行,Blue");

  // A journey may begin or end with the walk, which is no change: Cross to Firth walks to Dale
  // and rides Blue, Aston to Dale rides Red and walks from Cross.
  const RouteAnswer first = engine.Answer(network.FindByName("Cross")->id, network.FindByName("Firth")->id,
                                          RouteCriterion::Distance);
  EXPECT_EQ(first.choice.chosenMetres, 2300);
  EXPECT_EQ(first.choice.chosenTransfers, 0);
  EXPECT_EQ(first.choice.chosenStops, 2);  // Dale and Elm
  EXPECT_EQ(first.choice.shortestMetres, 2000);
  EXPECT_EQ(first.choice.chosenPath, "(20,0)(30,0)(40,0)(50,0)");
  const DescribedRoute walkedFirst = DescribeLegs(network, first.legs);
  ASSERT_EQ(walkedFirst.points.size(), 4U);
  EXPECT_EQ(walkedFirst.points[0].name, "Cross");
  EXPECT_EQ(walkedFirst.legs.front(), (RouteLeg{0, 0, 1, {}, 0, 300, 5, true}));
  EXPECT_EQ(RideSummary(network, walkedFirst.points, walkedFirst.legs), "步行 → Dale → Blue");
  const RouteAnswer last = engine.Answer(network.FindByName("Aston")->id, network.FindByName("Dale")->id,
                                         RouteCriterion::Distance);
  EXPECT_EQ(last.choice.chosenPath, "(0,0)(10,0)(20,0)(30,0)");
  const DescribedRoute walkedLast = DescribeLegs(network, last.legs);
  ASSERT_EQ(walkedLast.points.size(), 4U);
  EXPECT_EQ(walkedLast.points[3].name, "Dale");
  EXPECT_EQ(walkedLast.legs.back(), (RouteLeg{0, 2, 3, {}, 0, 300, 5, true}));
  EXPECT_EQ(RideSummary(network, walkedLast.points, walkedLast.legs), "Red → Cross → 步行");
}

}  // namespace
}  // namespace velquon::cli
