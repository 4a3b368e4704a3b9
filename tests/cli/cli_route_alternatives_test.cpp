// The criteria side by side (--compare) and the best routes under one (--routes N): the rows come
// from the engine's choices, and the best routes are every route the search stores, ranked as the
// choice ranks them, however many there are.

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "cli_run.h"
#include "engine/alternatives/every_route.h"
#include "engine/route_choice.h"
#include "service/route_alternatives.h"
#include "tests/support/inline_network.h"
#include "tests/support/network_fixture.h"

namespace velquon::service {
namespace {

using velquon::testing::Engine;
using velquon::testing::Model;

// From every station to three far-apart ones, under every criterion: the first of the best routes
// is the chosen one, and no route after it beats the one before.
TEST(BestRoutes, TheFirstIsTheChosenRouteAndNoneBeatsTheOneBefore) {
  std::size_t queries = 0;
  for (const char* destinationName : {"小北", "机场南", "西朗"}) {
    const Station& destination = *Model().FindByName(destinationName);
    for (const Station& start : Model().Stations()) {
      if (start.id == destination.id) continue;
      for (const RouteCriterion criterion : kAllCriteria) {
        const RankedRoutes ranked = BestRoutes(Model().Lines(), start.key, destination.key, criterion, 8);
        const RouteAnswer answer = Engine().Answer(start.key, destination.key, criterion);
        ASSERT_EQ(ranked.routeCount, answer.routeCount);
        ASSERT_FALSE(ranked.best.empty());
        ASSERT_EQ(ranked.best.front(), answer.choice) << start.name << " " << destinationName;
        for (std::size_t i = 1; i < ranked.best.size(); ++i) {
          const RouteChoice& a = ranked.best[i - 1];
          const RouteChoice& b = ranked.best[i];
          ASSERT_FALSE(
              IsBetterRoute(criterion, b.chosenMetres, b.chosenMinutes, b.chosenTransfers, b.chosenStops, a))
              << start.name << " " << destinationName << " at " << i;
          ASSERT_NE(a.chosenPath, b.chosenPath);
        }
        ++queries;
      }
    }
  }
  EXPECT_EQ(queries, 3U * 122U * 4U);
}

TEST(BestRoutes, TheFiveBestFromXilangToBaiyundadaobeiStartWithTheChosenRoute) {
  for (const RouteCriterion criterion : kAllCriteria) {
    const RankedRoutes ranked = BestRoutes(Model().Lines(), "(300,510)", "(530,110)", criterion, 5);
    ASSERT_EQ(ranked.best.size(), 5U);
    EXPECT_EQ(ranked.best.front(), Engine().Answer("(300,510)", "(530,110)", criterion).choice);
  }
}

TEST(BestRoutes, RanksEachRouteOnceAndAsksForNoMoreThanThereAre) {
  const RankedRoutes ranked =
      BestRoutes(Model().Lines(), "(580,300)", "(640,340)", RouteCriterion::Transfers, 500);
  EXPECT_EQ(ranked.routeCount, 206);
  EXPECT_EQ(ranked.differentCount, 150U);
  EXPECT_EQ(ranked.best.size(), 150U);
  EXPECT_TRUE(
      BestRoutes(Model().Lines(), "(580,300)", "(580,300)", RouteCriterion::Distance, 5).best.empty());
}

// Three lines through the same five stations, each station an interchange of all three: more
// routes than the search's lists hold (32767). The hops are 100 to 103 metres.
TEST(BestRoutes, PastWhatTheSearchsListsHoldEveryRouteIsRanked) {
  const velquon::testing::InlineNetwork triple(velquon::testing::TripleLinesToml(5, 100, 1));
  const LineLists& lines = triple.Lines();
  // The oracle: every route visited, each path and figures once where first found, sorted stably.
  std::vector<RouteChoice> every;
  std::set<std::tuple<std::string, std::int32_t, std::int16_t>> seen;
  std::int64_t visited = 0;
  VisitEveryRoute(lines, "(0,0)", "(40,0)", DestinationLine::EndsTheRoute,
                  [&](const VisitedRoute& visitedRoute) {
                    const std::int32_t metres = visitedRoute.metres;
                    const std::int16_t minutes = visitedRoute.minutes;
                    const std::string& path = visitedRoute.path;
                    ++visited;
                    if (!IsCountedRoute(metres, minutes, path, "(40,0)")) return;
                    if (!seen.emplace(path, metres, minutes).second) return;
                    RouteChoice route;
                    route.chosenMetres = metres;
                    route.chosenMinutes = minutes;
                    route.chosenPath = path;
                    CountTransfersAndStops(path, route.chosenTransfers, route.chosenStops);
                    every.push_back(std::move(route));
                  });
  ASSERT_GT(visited, 32767);
  for (const RouteCriterion criterion : kAllCriteria) {
    std::vector<RouteChoice> sorted = every;
    std::stable_sort(sorted.begin(), sorted.end(), [&](const RouteChoice& a, const RouteChoice& b) {
      return IsBetterRoute(criterion, a.chosenMetres, a.chosenMinutes, a.chosenTransfers, a.chosenStops, b);
    });
    const RankedRoutes ranked = BestRoutes(lines, "(0,0)", "(40,0)", criterion, 12);
    EXPECT_EQ(ranked.routeCount, visited);
    EXPECT_EQ(ranked.differentCount, every.size());
    ASSERT_EQ(ranked.best.size(), 12U);
    for (std::size_t i = 0; i < ranked.best.size(); ++i) {
      RouteChoice expected = sorted[i];
      expected.shortestMetres = ranked.best[i].shortestMetres;
      EXPECT_EQ(ranked.best[i], expected) << "criterion " << static_cast<int>(criterion) << " at " << i;
    }
    EXPECT_EQ(ranked.best.front().shortestMetres, 406);
  }
}

TEST(CliCompare, OneRowPerCriterionWithTheFareOnce) {
  const cli::testing::Outcome run = cli::testing::RunRoute({"--compare", "西朗", "白云大道北"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "西朗 (300,510) → 白云大道北 (530,110), 236 routes\n"
            "票价： 6 元\n"
            "\n"
            "criterion    km  minutes  transfers  stops  ride\n"
            "distance   24.7       43          2     19  1号线 → 公园前 → 2号线 → 嘉禾望岗 → 3号线\n"
            "time       24.7       43          2     19  1号线 → 公园前 → 2号线 → 嘉禾望岗 → 3号线\n"
            "transfers  27.5       46          1     20  1号线 → 体育西路 → 3号线\n"
            "stops      24.7       43          2     19  1号线 → 公园前 → 2号线 → 嘉禾望岗 → 3号线\n");
}

TEST(CliRoutes, TheFiveBestWithTheChosenFirst) {
  const cli::testing::Outcome run = cli::testing::RunRoute({"--routes", "5", "西朗", "白云大道北"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // The search also stores routes that change line and back at one station: they rank behind
  // the route without the change.
  EXPECT_EQ(
      run.out,
      "西朗 (300,510) → 白云大道北 (530,110), by distance: the 5 best of 158 different routes (236 found)\n"
      "票价： 6 元\n"
      "\n"
      "  #    km  minutes  transfers  stops  ride\n"
      "  1  24.7       43          2     19  1号线 → 公园前 → 2号线 → 嘉禾望岗 → 3号线\n"
      "  2  24.7       43          3     19  1号线 → 西朗 → 1号线 → 公园前 → 2号线 → 嘉禾望岗 → 3号线\n"
      "  3  24.7       43          4     19  1号线 → 西朗 → 1号线 → 西朗 → 1号线 → 公园前 → 2号线 → 嘉禾望岗 "
      "→ 3号线\n"
      "  4  24.7       43          4     19  1号线 → 公园前 → 2号线 → 广州火车站 → 2号线 → 广州火车站 → "
      "2号线 → "
      "嘉禾望岗 → 3号线\n"
      "  5  24.7       43          4     19  1号线 → 公园前 → 2号线 → 公园前 → 2号线 → 公园前 → 2号线 → "
      "嘉禾望岗 → "
      "3号线\n");
  const cli::testing::Outcome byTransfers =
      cli::testing::RunRoute({"西朗", "白云大道北", "--routes", "1", "--by", "transfers"});
  EXPECT_NE(byTransfers.out.find("  1  27.5       46          1     20  1号线 → 体育西路 → 3号线\n"),
            std::string::npos)
      << byTransfers.out;
}

}  // namespace
}  // namespace velquon::service
