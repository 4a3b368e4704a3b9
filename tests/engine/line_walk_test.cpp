/*
 * Checks WalkLine against the shared test network: the metres, minutes and station keys it adds
 * for a stretch of one line between two entry indices. A small wrapper passes in starting totals
 * and hands back the updated ones, so a case can begin from nothing or from an earlier walk. The
 * expected figures are literals tied to that network's data.
 */
#include "engine/line_walk.h"

#include <gtest/gtest.h>

#include "tests/support/network_fixture.h"

namespace velquon {
namespace {

using testing::Network;

struct Walk {
  std::int32_t metres = 0;
  std::int16_t minutes = 0;
  std::string path;
};

// Taking w by value gives WalkLine a copy to add to, and returning it lets one walk's result start
// the next.
Walk WalkFrom(Walk w, LineKey line, EntryIndex from, EntryIndex to) {
  WalkLine(Network(), line, from, to, w.metres, w.minutes, w.path);
  return w;
}

TEST(LineWalk, AddsTheSameFiguresEitherWayAndListsKeysInTravelOrder) {
  struct Case {
    LineKey line;
    EntryIndex from, to;
    std::int32_t metres;
    std::int16_t minutes;
    std::string_view path;
  };
  for (const Case& c :
       {Case{1, 0, 2, 2499, 5, "(300,510)(300,480)(300,450)"},
        Case{1, 2, 0, 2499, 5, "(300,450)(300,480)(300,510)"},
        Case{2, 8, 11, 2729, 6, "(390,250)(390,280)(390,310)(390,340)"},
        Case{2, 11, 8, 2729, 6, "(390,340)(390,310)(390,280)(390,250)"}, Case{2, 5, 5, 0, 0, "(390,160)"}}) {
    const Walk w = WalkFrom({}, c.line, c.from, c.to);
    EXPECT_EQ(w.metres, c.metres) << c.line << ":" << c.from << "-" << c.to;
    EXPECT_EQ(w.minutes, c.minutes);
    EXPECT_EQ(w.path, c.path);
  }
}

TEST(LineWalk, WholeLinesGiveTheirTotals) {
  struct Case {
    LineKey line;
    std::int32_t metres;
    std::int16_t minutes;
  };
  for (const Case& c : {Case{1, 18030, 34}, Case{2, 30872, 50}, Case{300, 32792, 38}, Case{3000, 32050, 34},
                        Case{4, 46283, 55}, Case{5, 31386, 51}, Case{8, 14145, 24}, Case{90, 19911, 31}}) {
    // Entry indices start at 0, so a line of n entries ends at n - 1.
    const auto last = static_cast<EntryIndex>(Network().Count(c.line) - 1);
    for (const auto& w : {WalkFrom({}, c.line, 0, last), WalkFrom({}, c.line, last, 0)}) {
      EXPECT_EQ(w.metres, c.metres) << c.line;
      EXPECT_EQ(w.minutes, c.minutes) << c.line;
    }
  }
}

TEST(LineWalk, AddsToTheAccumulatorsItIsGiven) {
  // A walk from an entry to itself adds nothing to the figures but still appends that entry's key.
  const Walk w = WalkFrom({100, 1, "P"}, 2, 5, 5);
  EXPECT_EQ(w.metres, 100);
  EXPECT_EQ(w.minutes, 1);
  EXPECT_EQ(w.path, "P(390,160)");

  // Two walks joined as the search joins them: line 1 to 公园前, then line 2 north.
  const Walk joined = WalkFrom(WalkFrom({}, 1, 1, 8), 2, 11, 9);
  EXPECT_EQ(joined.metres, 9152);
  EXPECT_EQ(joined.minutes, 20);
  EXPECT_EQ(joined.path,
            "(300,480)(300,450)(300,420)(300,390)(300,360)(320,340)(350,340)(390,340)"
            "(390,340)(390,310)(390,280)");
}

}  // namespace
}  // namespace velquon
