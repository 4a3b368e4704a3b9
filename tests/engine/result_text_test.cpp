/*
 * Checks the Chinese text shown for a route, from the engine's answer to the finished lines.
 * Queries run on the shared test network, and their choice goes with the two station ids and the
 * fare rules into the text builder. Empty choices, missing fares and the rounding of kilometres
 * are checked without a query.
 */
#include "engine/result_text.h"

#include <gtest/gtest.h>

#include "engine/route_engine.h"
#include "tests/support/network_fixture.h"

namespace velquon {
namespace {

using testing::Engine;
using testing::IdOfKey;
using testing::Model;

// The kilometres come in as finished text, so each case states its own rounding instead of
// repeating the code under test.
std::string Text(std::string_view fare, std::string_view km, int minutes, int transfers, int stops) {
  return std::string("票价： ").append(fare) + "\r\n\r\n里程： 约 " + std::string(km) +
         " 公里\r\n用时： 约 " + std::to_string(minutes) + " 分钟（仅供参考）\r\n\r\n换乘： " +
         std::to_string(transfers) + " 次\r\n中途站： " + std::to_string(stops) + " 个";
}

TEST(ResultText, WholeQueries) {
  struct Case {
    std::string_view start, dest;
    RouteCriterion criterion;
    std::int32_t shortest;
    // Owns its characters because Text returns a temporary, which a string_view would outlive.
    std::string text;
  };
  const Case cases[] = {
      {"(310,300)", "(440,250)", RouteCriterion::Distance, 4650, Text("3 元", "4.6", 7, 0, 2)},
      {"(500,20)", "(580,340)", RouteCriterion::Distance, 32050,
       Text("13 元（含进出机场加收的 5 元）", "32.0", 34, 0, 11)},
      {"(300,510)", "(530,110)", RouteCriterion::Distance, 24653, Text("6 元", "24.7", 43, 2, 19)},
      {"(530,110)", "(300,510)", RouteCriterion::Distance, 24653, Text("6 元", "24.7", 43, 2, 19)},
      {"(300,510)", "(580,260)", RouteCriterion::Transfers, 17482, Text("5 元", "18.0", 34, 0, 14)},
      {"(30,660)", "(940,660)", RouteCriterion::Distance, 85485, Text("14 元", "85.5", 123, 4, 45)},
      {"(30,660)", "(940,660)", RouteCriterion::Transfers, 85485, Text("14 元", "86.0", 123, 3, 44)},
  };
  for (const Case& c : cases) {
    const RouteAnswer answer = Engine().Answer(c.start, c.dest, c.criterion);
    // Checked apart from the text, which prints the chosen route's length: from (300,510) to
    // (580,260) by fewest transfers the shortest is 17482 metres, yet the text says 18.0.
    EXPECT_EQ(answer.choice.shortestMetres, c.shortest) << c.start << " " << c.dest;
    EXPECT_EQ(BuildResultText(Model().Fare(), answer.choice, IdOfKey(c.start), IdOfKey(c.dest)), c.text)
        << c.start << " " << c.dest;
  }
}

TEST(ResultText, TheFirstLineInFull) {
  const RouteAnswer answer = Engine().Answer("(310,300)", "(440,250)", RouteCriterion::Distance);
  // Written out as a literal, so the layout is also held without the Text helper.
  EXPECT_EQ(BuildResultText(Model().Fare(), answer.choice, IdOfKey("(310,300)"), IdOfKey("(440,250)")),
            "票价： 3 元\r\n\r\n里程： 约 4.6 公里\r\n用时： 约 7 分钟（仅供参考）\r\n\r\n换乘： 0 "
            "次\r\n中途站： 2 个");
}

// Each line stands alone, the airport note on the fare's; each front end joins them its own way.
TEST(ResultText, TheLinesOfAnAnswerAndTheirJoins) {
  const RouteAnswer answer = Engine().Answer("(500,20)", "(580,340)", RouteCriterion::Distance);
  const ResultLines lines = BuildResultLines(Model().Fare(), answer.choice, answer.start, answer.destination);
  EXPECT_EQ(lines, (ResultLines{"票价： 13 元（含进出机场加收的 5 元）", "里程： 约 32.0 公里",
                                "用时： 约 34 分钟（仅供参考）", "换乘： 0 次", "中途站： 11 个"}));
  // Only the breaks differ from the default text: the blank lines after the fare and before the
  // transfers stay.
  EXPECT_EQ(BuildResultText(Model().Fare(), answer.choice, answer.start, answer.destination,
                            DefaultResultWords(), LineBreak::Lf),
            "票价： 13 元（含进出机场加收的 5 元）\n\n里程： 约 32.0 公里\n用时： 约 34 分钟（仅供参考）\n\n"
            "换乘： 0 次\n中途站： 11 个");
}

TEST(ResultText, NoRouteStillGivesACompleteText) {
  EXPECT_EQ(BuildResultText(Model().Fare(), RouteChoice{}, StationId(), StationId()),
            Text("2 元", "0.0", 0, 0, 0));
  // The surcharge follows from the station ids, not the route: with an empty choice, the start
  // alone raises 2 to 7.
  EXPECT_EQ(BuildResultText(Model().Fare(), RouteChoice{}, IdOfKey("(500,20)"), StationId()),
            Text("7 元（含进出机场加收的 5 元）", "0.0", 0, 0, 0));
}

TEST(ResultText, SaysSoWhereNoFareIsKnown) {
  // 18 counts UTF-8 bytes: five characters of 3 bytes, a space and the two-byte line break.
  EXPECT_EQ(BuildResultText(FareInfo{}, RouteChoice{}, StationId(), StationId()).substr(0, 18),
            "票价： 未知\r\n");
}

TEST(FormatKilometres, RoundsTenthsHalfToEven) {
  struct Case {
    std::int32_t metres;
    std::string_view text;
  };
  // A tenth is 100 metres, and ties go to the even tenth: 4650 is 46.5 tenths and gives 4.6, while
  // 1150 is 11.5 and gives 1.2. The last case is the largest 32-bit value, where adding 50 before
  // dividing would overflow.
  for (const Case& c : {Case{17482, "17.5"}, Case{4650, "4.6"}, Case{1150, "1.2"}, Case{32050, "32.0"},
                        Case{0, "0.0"}, Case{50, "0.0"}, Case{150, "0.2"}, Case{49, "0.0"}, Case{51, "0.1"},
                        Case{119969, "120.0"}, Case{3276749, "3276.7"}, Case{3276750, "3276.8"},
                        Case{60500000, "60500.0"}, Case{2147483647, "2147483.6"}}) {
    EXPECT_EQ(FormatKilometres(c.metres), c.text) << c.metres;
  }
}

}  // namespace
}  // namespace velquon
