/*
 * Pins the distance fare around its band edges up to 40000 metres, then the changes made to a fare
 * for particular pairs of stations.
 */
#include "engine/fare.h"

#include <gtest/gtest.h>

#include "network/city.h"

namespace velquon {
namespace {

TEST(ComputeFare, BandEdges) {
  struct Case {
    std::int32_t metres;
    std::int16_t fare;
  };
  // A band includes its lower edge: 3999 metres cost 2 and 4000 already cost 3.
  for (const Case& c :
       {Case{0, 2}, Case{3999, 2}, Case{4000, 3}, Case{7999, 3}, Case{8000, 4}, Case{11999, 4},
        Case{12000, 5}, Case{17999, 5}, Case{18000, 6}, Case{23999, 6}, Case{24000, 7}, Case{31999, 7},
        Case{32000, 8}, Case{39999, 8}, Case{40000, 9}, Case{85485, 14}}) {
    EXPECT_EQ(ComputeFare(c.metres), c.fare) << c.metres;
  }
}

TEST(ApplyFareAdjustments, AirportSurchargeOrThePairDiscount) {
  struct Case {
    std::string_view start, dest;
    std::int16_t fare;
    std::string_view note;
  };
  for (const Case& c :
       {Case{"(500,20)", "(580,340)", 13, city::kAirportNote},
        Case{"(580,340)", "(500,20)", 13, city::kAirportNote}, Case{"(300,510)", "(530,110)", 7, ""},
        Case{"(530,110)", "(300,510)", 7, ""}, Case{"(500,20)", "(530,110)", 13, city::kAirportNote},
        Case{"(300,510)", "(580,260)", 8, ""}}) {
    // Every case starts from 8, so 13 shows a surcharge of 5, 7 a discount of 1 in both
    // directions, and 8 with an empty note an untouched fare.
    std::int16_t fare = 8;
    std::string note;
    ApplyFareAdjustments(c.start, c.dest, fare, note);
    EXPECT_EQ(fare, c.fare) << c.start << " " << c.dest;
    EXPECT_EQ(note, c.note);
  }
}

}  // namespace
}  // namespace velquon
