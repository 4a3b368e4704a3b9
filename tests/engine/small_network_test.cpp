// The search and the choice on a network small enough to write every route out beside it:
//
//   line 1:  A(0,0) --1000 m, 10 min-- B(10,0) --1000, 10-- C(20,0) --1000, 10-- D(30,0)
//   line 2:  B(10,0) --500 m, 30 min-- D(30,0)
//
// B and D are interchanges (both lines call there). From A to D the plain ride is long in metres
// and short in minutes; the change at B is short and slow.

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/reference/full_search.h"
#include "engine/reference/route_search.h"
#include "engine/route_choice.h"
#include "engine/route_engine.h"
#include "network/network_model.h"
#include "tests/support/inline_network.h"

namespace velquon {
namespace {

constexpr const char* kSmallNetwork = R"toml(format = 1
name = "Small"
[map]
width = 100
height = 100
[[station]]
id = "a"
name = "A"
position = [0, 0]
[[station]]
id = "b"
name = "B"
position = [10, 0]
[[station]]
id = "c"
name = "C"
position = [20, 0]
[[station]]
id = "d"
name = "D"
position = [30, 0]
[[line]]
id = "1"
name = "1"
colour = "#ff0000"
stops = [["a", 1000, 10], ["b", 1000, 10], ["c", 1000, 10], ["d"]]
[[line]]
id = "2"
name = "2"
colour = "#0000ff"
stops = [["b", 500, 30], ["d"]]
)toml";

const testing::InlineNetwork& Small() {
  static const testing::InlineNetwork network(kSmallNetwork);
  return network;
}

struct Route {
  std::int32_t metres;
  std::int16_t minutes;
  std::string path;
  friend bool operator==(const Route&, const Route&) = default;
  friend void PrintTo(const Route& r, std::ostream* out) {
    *out << r.metres << " m " << r.minutes << " min " << r.path;
  }
};

std::vector<Route> Routes(const RouteLists& lists) {
  std::vector<Route> routes;
  for (std::int16_t s = 1; s <= lists.count; ++s)
    routes.push_back({lists.MetresAt(s), lists.MinutesAt(s), lists.PathAt(s)});
  return routes;
}

std::vector<Route> Search(LineKey line, EntryIndex from, LineKey destLine, EntryIndex dest,
                          std::int16_t depth) {
  RouteLists lists;
  SearchRoutes(Small().Lines(), line, from, destLine, dest, lists, depth);
  return Routes(lists);
}

TEST(SmallNetworkSearch, EachDepthStoresItsRoutesInTheOrderOfTheChangePoints) {
  // A on line 1 to D on line 1.
  EXPECT_EQ(Search(1, 0, 1, 3, 0), (std::vector<Route>{{3000, 30, "(0,0)(10,0)(20,0)(30,0)"}}));
  EXPECT_EQ(Search(1, 0, 1, 3, 1), std::vector<Route>{});  // every change leads to line 2
  EXPECT_EQ(Search(1, 0, 1, 3, 2), (std::vector<Route>{
                                       // at B to line 2, at once back to line 1
                                       {3000, 30, "(0,0)(10,0)(10,0)(10,0)(20,0)(30,0)"},
                                       // at B to line 2, at D back to line 1
                                       {1500, 40, "(0,0)(10,0)(10,0)(30,0)(30,0)"},
                                       // at D to line 2, back to B, and line 1 again to D
                                       {5500, 80, "(0,0)(10,0)(20,0)(30,0)(30,0)(10,0)(10,0)(20,0)(30,0)"},
                                       // at D to line 2 and at once back: no metres, as stored
                                       {3000, 30, "(0,0)(10,0)(20,0)(30,0)(30,0)(30,0)"},
                                   }));
  // A on line 1 to D on line 2: one change, at B or at D.
  EXPECT_EQ(Search(1, 0, 2, 1, 1), (std::vector<Route>{{1500, 40, "(0,0)(10,0)(10,0)(30,0)"},
                                                       {3000, 30, "(0,0)(10,0)(20,0)(30,0)(30,0)"}}));
}

TEST(SmallNetworkSearch, AllRoutesGoByStartCandidateThenDestinationCandidateThenDepth) {
  const std::vector<Route> all = Routes(FindAllRoutes(Small().Lines(), "(0,0)", "(30,0)"));
  // D's candidates in scan order: line 1, then line 2. The plain ride comes first, and the first
  // route to D on line 2 follows all the routes to D on line 1.
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.front(), (Route{3000, 30, "(0,0)(10,0)(20,0)(30,0)"}));
  std::size_t toLine1 = 0;
  for (std::int16_t depth = 0; depth <= kMaxSearchDepth; ++depth) toLine1 += Search(1, 0, 1, 3, depth).size();
  ASSERT_GT(all.size(), toLine1);
  EXPECT_EQ(all[toLine1], (Route{1500, 40, "(0,0)(10,0)(10,0)(30,0)"}));
}

TEST(SmallNetworkChoice, EachCriterionTakesTheEarliestOfItsLeastRoutes) {
  const NetworkModel& network = Small().Model();
  const RouteEngine& engine = Small().Engine();
  const QueryAnswers answers = engine.AnswerAllCriteria("(0,0)", "(30,0)");
  struct Expected {
    RouteCriterion criterion;
    std::string path;
    std::int32_t metres;
    std::int16_t minutes, transfers, stops;
  };
  for (const Expected& e : {
           // least metres, then fewest transfers: the change at B to D on line 2
           Expected{RouteCriterion::Distance, "(0,0)(10,0)(10,0)(30,0)", 1500, 40, 1, 1},
           // least minutes: the plain ride (of the 30-minute routes it has the fewest transfers)
           Expected{RouteCriterion::Time, "(0,0)(10,0)(20,0)(30,0)", 3000, 30, 0, 2},
           Expected{RouteCriterion::Transfers, "(0,0)(10,0)(20,0)(30,0)", 3000, 30, 0, 2},
           // fewest stations passed (B only), then least metres, then fewest transfers
           Expected{RouteCriterion::Stops, "(0,0)(10,0)(10,0)(30,0)", 1500, 40, 1, 1},
       }) {
    const RouteChoice& choice = answers.choices[CriterionIndex(e.criterion)];
    EXPECT_EQ(choice.chosenPath, e.path) << FactsOf(e.criterion).word;
    EXPECT_EQ(choice.chosenMetres, e.metres) << FactsOf(e.criterion).word;
    EXPECT_EQ(choice.chosenMinutes, e.minutes) << FactsOf(e.criterion).word;
    EXPECT_EQ(choice.chosenTransfers, e.transfers) << FactsOf(e.criterion).word;
    EXPECT_EQ(choice.chosenStops, e.stops) << FactsOf(e.criterion).word;
    EXPECT_EQ(choice.shortestMetres, 1500) << FactsOf(e.criterion).word;
  }
  // The round engine answers this network and agrees with choosing over every stored route.
  const QueryAnswers full = AnswerQueryAllCriteriaByFullSearch(network.Lines(), "(0,0)", "(30,0)");
  EXPECT_EQ(answers.routeCount, full.routeCount);
  for (std::size_t c = 0; c < kCriterionCount; ++c) EXPECT_EQ(answers.choices[c], full.choices[c]) << c;
}

}  // namespace
}  // namespace velquon
