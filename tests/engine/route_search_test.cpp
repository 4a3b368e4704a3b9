#include "engine/reference/route_search.h"

#include <map>

#include <gtest/gtest.h>

#include "engine/reference/full_search.h"
#include "engine/route_choice.h"
#include "tests/support/network_fixture.h"

namespace velquon {
namespace {

using testing::Network;

TEST(RouteSearch, StoresEveryRouteInItsOrderOfDiscovery) {
  const RouteLists routes = FindAllRoutes(Network(), "(310,300)", "(440,250)");
  ASSERT_EQ(routes.count, 165);
  // The plain walk along line 5 comes first (depth 0) ...
  EXPECT_EQ(routes.MetresAt(1), 4650);
  EXPECT_EQ(routes.MinutesAt(1), 7);
  EXPECT_EQ(routes.PathAt(1), "(310,300)(340,270)(390,250)(440,250)");
  // ... then, since depth 1 finds nothing on a one-line pair, the same walk with a change to line 2
  // at 广州火车站 and straight back.
  EXPECT_EQ(routes.MetresAt(2), 4650);
  EXPECT_EQ(routes.MinutesAt(2), 7);
  EXPECT_EQ(routes.PathAt(2), "(310,300)(340,270)(390,250)(390,250)(390,250)(440,250)");
}

TEST(RouteSearch, DepthsOfOneCandidatePair) {
  const auto stored = [](LineKey from, EntryIndex b, LineKey to, EntryIndex d, std::int16_t depth) {
    RouteLists routes;
    SearchRoutes(Network(), from, b, to, d, routes, depth);
    return routes.count;
  };
  EXPECT_EQ(stored(5, 3, 5, 6, 0), 1);  // one line: the plain walk
  EXPECT_EQ(stored(5, 3, 5, 6, 1), 0);  // no link code on line 5 names line 5
  EXPECT_EQ(stored(5, 3, 5, 6, 2), 4);
  EXPECT_EQ(stored(1, 0, 3000, 10, 0), 0);  // two lines never meet at depth 0
}

TEST(RouteSearch, KeepsDetoursAndRepeats) {
  const RouteLists routes = FindAllRoutes(Network(), "(300,510)", "(580,260)");
  ASSERT_EQ(routes.count, 452);
  EXPECT_EQ(routes.MetresAt(1), 18030);
  EXPECT_EQ(routes.MinutesAt(1), 34);
  // Route 6 rides line 3000 from 体育西路 and changes back to line 1 at the destination itself.
  EXPECT_EQ(routes.MetresAt(6), 17482);
  EXPECT_EQ(routes.MinutesAt(6), 33);
  EXPECT_TRUE(routes.PathAt(6).ends_with("(580,300)(580,260)(580,260)"));

  // A route with one change is found once by each of the depths 1 to 5.
  std::map<std::string, int> oneChange;
  for (std::int16_t slot = 1; slot <= routes.count; ++slot) {
    std::int16_t transfers = 0;
    std::int16_t stops = 0;
    CountTransfersAndStops(routes.PathAt(slot), transfers, stops);
    if (transfers == 1) ++oneChange[routes.PathAt(slot)];
  }
  ASSERT_FALSE(oneChange.empty());
  for (const auto& [path, times] : oneChange) EXPECT_EQ(times, 5) << path;
}

TEST(RouteSearch, LargestQueryHasThreeStartAndTwoDestinationCandidates) {
  EXPECT_EQ(FindAllRoutes(Network(), "(580,340)", "(580,380)").count, 1258);
}

TEST(RouteSearch, KeysThatNameNoStationOrTheSameStationGiveNoRoutes) {
  for (const auto& [from, to] : {std::pair{"(310,300)", "(311,300)"}, std::pair{"(1,1)", "(310,300)"},
                                 std::pair{"(310,300)", "(310,300)"}, std::pair{"", ""}}) {
    const RouteLists routes = FindAllRoutes(Network(), from, to);
    EXPECT_EQ(routes.count, 0) << from << " " << to;
    EXPECT_EQ(ChooseRoute(routes, to, RouteCriterion::Distance), RouteChoice{});
  }
}

TEST(RouteLists, AppendingKeepsStoredSlots) {
  RouteLists routes;
  AppendRoute(routes, 10, 1, "(1,1)");
  ASSERT_TRUE(AppendRouteSlot(routes));
  EXPECT_EQ(routes.count, 2);
  EXPECT_EQ(routes.PathAt(1), "(1,1)");
  EXPECT_EQ(routes.MetresAt(2), 0);
  EXPECT_EQ(routes.PathAt(2), "");
  StoreRoute(routes, 2, 20, 2, "(2,2)");
  EXPECT_EQ(routes.MinutesAt(2), 2);
}

TEST(RouteLists, AFullSetTakesNoMoreSlotsInsteadOfWrapping) {
  RouteLists routes;
  routes.count = 32767;
  EXPECT_FALSE(AppendRouteSlot(routes));
  EXPECT_EQ(routes.count, 32767);
}

}  // namespace
}  // namespace velquon
