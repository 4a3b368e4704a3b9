/*
 * Checks the readers that cut name, point key, coordinates, metres and minutes out of one entry's
 * text, and the expansion of a link code into line keys.
 */
#include "network/entry_fields.h"

#include <gtest/gtest.h>

#include "network/link_code.h"

namespace velquon {
namespace {

TEST(EntryFields, TakesEveryFieldOfAnEntry) {
  constexpr std::string_view kE = "白云文化广场{}(390,130)1021|2";
  EXPECT_EQ(EntryName(kE), "白云文化广场");
  EXPECT_EQ(EntryPointKey(kE), "(390,130)");
  EXPECT_EQ(EntryX(kE), 390);
  EXPECT_EQ(EntryY(kE), 130);
  EXPECT_EQ(EntryMetres(kE), 1021);
  EXPECT_EQ(EntryMinutes(kE), 2);
}

TEST(EntryFields, LastEntryOfALineLeadsNowhere) {
  constexpr std::string_view kE = "广州南站{}(340,660)0|0";
  EXPECT_EQ(EntryMetres(kE), 0);
  EXPECT_EQ(EntryMinutes(kE), 0);
}

// A reader that misses its separator gives 0 for a number and an empty view for text.
TEST(EntryFields, MalformedEntriesYieldNoNumbersAndNeverReadOutOfBounds) {
  EXPECT_EQ(EntryMetres("a{}(1,2)"), 0);  // no "|"
  EXPECT_EQ(EntryX("a{}(12)3|4"), 0);     // no ","
  EXPECT_EQ(EntryPointKey(""), "");
  EXPECT_EQ(EntryName("no braces"), "");
}

TEST(LinkCode, ExpandsCompositeCodesByTableNotArithmetic) {
  struct Case {
    LinkCode code;
    std::vector<std::int32_t> lines;
  };
  // 301 yields 1 and 300, yet its neighbour 302 stays whole, so splitting codes by digits or by
  // subtraction would fail here.
  for (const Case& c : {Case{301, {1, 300}}, Case{3001, {1, 3000}}, Case{3300, {300, 3000}}, Case{0, {0}},
                        Case{5, {5}}, Case{302, {302}}}) {
    EXPECT_EQ(ExpandLinkCode(c.code), c.lines) << c.code;
  }
}

}  // namespace
}  // namespace velquon
