/*
 * Checks how ChooseRoute picks one route out of a numbered set, and how CountTransfersAndStops
 * reads changes and passed stations from a path string. Three of the ChooseRoute tests search the
 * fixture network with FindAllRoutes and name the expected winner by its slot, so they depend on
 * the order in which the search lists its routes. The last one builds its set by hand, to mix in
 * routes that the choice has to skip.
 */
#include "engine/route_choice.h"

#include <gtest/gtest.h>

#include "engine/reference/full_search.h"
#include "engine/reference/route_search.h"
#include "tests/support/network_fixture.h"

namespace velquon {
namespace {

using testing::Network;

// The first `slots` routes of a set, to see which route the choice holds at each point.
RouteLists FirstRoutes(const RouteLists& routes, std::int16_t slots) {
  RouteLists first;
  // Slots count from 1, and appending in ascending order keeps the order that settles ties.
  for (std::int16_t s = 1; s <= slots; ++s)
    AppendRoute(first, routes.MetresAt(s), routes.MinutesAt(s), routes.PathAt(s));
  return first;
}

TEST(CountTransfersAndStops, CountsChangesAndStationsPassed) {
  struct Case {
    std::string_view path;
    std::int16_t transfers, stops;
  };
  // A key repeated in a row is a change, and the two end stations are not stops. The second path
  // has 6 keys: less 2 ends and 2 repeats, that leaves 2 stops.
  for (const Case& c : {Case{"(300,510)(300,480)(300,450)", 0, 1},
                        Case{"(310,300)(340,270)(390,250)(390,250)(390,250)(440,250)", 2, 2},
                        Case{"(1,1)(2,2)(2,2)(3,3)", 1, 1}, Case{"(1,1)(2,2)", 0, 0}}) {
    // No case expects -1, so an output left unwritten fails.
    std::int16_t transfers = -1;
    std::int16_t stops = -1;
    CountTransfersAndStops(c.path, transfers, stops);
    EXPECT_EQ(transfers, c.transfers) << c.path;
    EXPECT_EQ(stops, c.stops) << c.path;
  }
}

TEST(CountTransfersAndStops, EndsOnAPathThatRunsOutOfKeys) {
  std::int16_t transfers = -1;
  std::int16_t stops = -1;
  CountTransfersAndStops("(1,1)(2,2)x", transfers, stops);
  EXPECT_EQ(transfers, 0);
  EXPECT_EQ(stops, 0);
}

TEST(ChooseRoute, TakesTheEarliestOfTheLeastRoutes) {
  const RouteLists routes = FindAllRoutes(Network(), "(300,510)", "(580,260)");
  const std::string_view dest = "(580,260)";
  // By distance the choice takes route 1, then route 6, then route 212.
  const RouteChoice upTo5 = ChooseRoute(FirstRoutes(routes, 5), dest, RouteCriterion::Distance);
  EXPECT_EQ(upTo5.chosenPath, routes.PathAt(1));
  const RouteChoice upTo211 = ChooseRoute(FirstRoutes(routes, 211), dest, RouteCriterion::Distance);
  EXPECT_EQ(upTo211.chosenPath, routes.PathAt(6));
  EXPECT_EQ(upTo211.chosenTransfers, 2);

  for (const RouteCriterion c : {RouteCriterion::Distance, RouteCriterion::Time, RouteCriterion::Stops}) {
    const RouteChoice choice = ChooseRoute(routes, dest, c);
    EXPECT_EQ(choice.chosenPath, routes.PathAt(212));
    EXPECT_EQ(choice.shortestMetres, 17482);
    EXPECT_EQ(choice.chosenMetres, 17482);
    EXPECT_EQ(choice.chosenMinutes, 33);
    EXPECT_EQ(choice.chosenTransfers, 1);
    EXPECT_EQ(choice.chosenStops, 14);
  }
  // Route 1 wins with no change though it is 548 m longer; shortestMetres still reports the least
  // distance in the set, not the chosen one.
  const RouteChoice fewest = ChooseRoute(routes, dest, RouteCriterion::Transfers);
  EXPECT_EQ(fewest.chosenPath, routes.PathAt(1));
  EXPECT_EQ(fewest.shortestMetres, 17482);
  EXPECT_EQ(fewest.chosenMetres, 18030);
  EXPECT_EQ(fewest.chosenTransfers, 0);
  EXPECT_EQ(fewest.chosenStops, 14);
}

TEST(ChooseRoute, CriterionOrdersTheKeys) {
  const RouteLists routes = FindAllRoutes(Network(), "(30,660)", "(940,660)");
  // Slots 1 and 3 below mean something only in this exact set.
  ASSERT_EQ(routes.count, 31);
  struct Case {
    RouteCriterion criterion;
    std::int16_t slot;
  };
  // Route 1: 86042 m, 123 min, 3 transfers, 44 stops; route 3: 85485 m, 123 min, 4 transfers, 45 stops.
  for (const Case& c : {Case{RouteCriterion::Distance, 3}, Case{RouteCriterion::Time, 3},
                        Case{RouteCriterion::Transfers, 1}, Case{RouteCriterion::Stops, 1}}) {
    // Time ties at 123 minutes, and route 3 wins although route 1 comes earlier and has fewer
    // transfers and stops: the shorter distance breaks the tie.
    const RouteChoice choice = ChooseRoute(routes, "(940,660)", c.criterion);
    EXPECT_EQ(choice.chosenPath, routes.PathAt(c.slot)) << static_cast<int>(c.criterion);
    EXPECT_EQ(choice.shortestMetres, 85485);
  }
}

TEST(ChooseRoute, DetourNeverBeatsThePlainWalk) {
  const RouteLists routes = FindAllRoutes(Network(), "(310,300)", "(440,250)");
  for (const RouteCriterion c :
       {RouteCriterion::Distance, RouteCriterion::Time, RouteCriterion::Transfers, RouteCriterion::Stops}) {
    EXPECT_EQ(ChooseRoute(routes, "(440,250)", c).chosenPath, routes.PathAt(1));
  }
}

TEST(ChooseRoute, IgnoresInvalidRoutesAndWithoutCriterionKeepsTheFirstValid) {
  RouteLists routes;
  AppendRoute(routes, 100, 1, "(1,1)(9,9)");  // does not end at the destination
  AppendRoute(routes, 0, 1, "(1,1)(2,2)");    // no distance
  AppendRoute(routes, 200, 0, "(1,1)(2,2)");  // no time
  // The longer valid route comes first, so the first valid and the shortest differ.
  AppendRoute(routes, 500, 5, "(1,1)(3,3)(2,2)");
  AppendRoute(routes, 300, 3, "(1,1)(2,2)");

  const RouteChoice none = ChooseRoute(routes, "(2,2)", std::nullopt);
  // Counting any skipped route would give 100, 0 or 200 here.
  EXPECT_EQ(none.shortestMetres, 300);
  EXPECT_EQ(none.chosenMetres, 500);
  EXPECT_EQ(none.chosenStops, 1);

  const RouteChoice best = ChooseRoute(routes, "(2,2)", RouteCriterion::Distance);
  EXPECT_EQ(best.chosenMetres, 300);
  EXPECT_EQ(best.chosenPath, "(1,1)(2,2)");
}

}  // namespace
}  // namespace velquon
