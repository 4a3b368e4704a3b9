/*
 * Checks the fare rules in two stages and then as a whole: the price by distance, the changes made
 * for particular stations, and FareOf, which gives the final amount. The first two take their
 * rules from the built-in network, the last from rules made up in the test. Amounts are in
 * hundredths of a yuan.
 */
#include "engine/fare.h"

#include <gtest/gtest.h>

#include "tests/support/network_fixture.h"

namespace velquon {
namespace {

using testing::IdOfKey;
using testing::Model;

constexpr std::string_view kAirportNote = "（含进出机场加收的 5 元）";

TEST(ComputeFare, BandEdges) {
  struct Case {
    std::int32_t metres;
    std::int64_t yuan;
  };
  // A band begins at its lower edge: 3999 m cost 2 yuan, 4000 m cost 3.
  for (const Case& c :
       {Case{0, 2}, Case{3999, 2}, Case{4000, 3}, Case{7999, 3}, Case{8000, 4}, Case{11999, 4},
        Case{12000, 5}, Case{17999, 5}, Case{18000, 6}, Case{23999, 6}, Case{24000, 7}, Case{31999, 7},
        Case{32000, 8}, Case{39999, 8}, Case{40000, 9}, Case{85485, 14}}) {
    EXPECT_EQ(ComputeFare(Model().Fare(), c.metres), c.yuan * 100) << c.metres;
  }
}

TEST(ApplyFareAdjustments, AirportSurchargeOrThePairDiscount) {
  struct Case {
    std::string_view start, dest;
    std::int64_t yuan;
    std::string_view note;
  };
  for (const Case& c :
       {Case{"(500,20)", "(580,340)", 13, kAirportNote}, Case{"(580,340)", "(500,20)", 13, kAirportNote},
        Case{"(300,510)", "(530,110)", 7, ""}, Case{"(530,110)", "(300,510)", 7, ""},
        Case{"(500,20)", "(530,110)", 13, kAirportNote}, Case{"(300,510)", "(580,260)", 8, ""}}) {
    // Fare and note are changed in place, so each case starts afresh from 800: the surcharge gives
    // 1300, the discount 700.
    std::int64_t fare = 800;
    std::string note;
    ApplyFareAdjustments(Model().Fare(), IdOfKey(c.start), IdOfKey(c.dest), fare, note);
    EXPECT_EQ(fare, c.yuan * 100) << c.start << " " << c.dest;
    EXPECT_EQ(note, c.note);
  }
}

// The other kinds of rules a network file may give.
TEST(FareOf, FlatOrUnknown) {
  FareInfo flat;
  flat.kind = FareRules::Kind::Flat;
  flat.flatAmount = 300;
  flat.discounts.push_back({StationId(1), StationId(2), 100});
  EXPECT_EQ(FareOf(flat, 99999, StationId(1), StationId(3)).amount, 300);
  // The discount holds in both directions: 300 - 100 = 200, whatever the distance.
  EXPECT_EQ(FareOf(flat, 99999, StationId(2), StationId(1)).amount, 200);
  const Fare unknown = FareOf(FareInfo{}, 5000, StationId(1), StationId(2));
  EXPECT_FALSE(unknown.known);
  EXPECT_EQ(unknown.amount, 0);
}

}  // namespace
}  // namespace velquon
