/*
 * Compares the fixture's network with figures and entries written out by hand, and checks that its
 * parts agree with one another. The per-line lists come first: counts, ends, keys, distances and
 * changes to other lines. The lookups by key and by map point are then tested, with a plain scan
 * over the lines as the reference for which station wins. The network and the model are shared and
 * only read, so the tests do not depend on their order.
 */
#include "network/line_lists.h"

#include <algorithm>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "network/link_code.h"
#include "network/station_lookup.h"
#include "tests/support/network_fixture.h"

namespace velquon {
namespace {

using testing::Network;
using testing::StationKeys;

// An entry as lists written by hand give it, "西朗{}(300,510)1571|3".
std::string WrittenEntry(LineKey line, EntryIndex index) {
  // The key brings its own brackets, and the braces stay empty because changes are checked apart
  // from this text.
  const StationEntry& e = Network().EntryAt(line, index);
  return e.name + "{}" + e.key + std::to_string(e.metresToNext) + "|" + std::to_string(e.minutesToNext);
}

TEST(LineLists, LoadsEveryLineWithItsCountEndsAndChanges) {
  struct Line {
    LineKey key;
    EntryIndex count;
    std::string_view first, last;
  };
  const Line lines[] = {{1, 16, "西朗{}(300,510)1571|3", "广州东站{}(580,260)0|0"},
                        {2, 24, "嘉禾望岗{}(500,110)1761|2", "广州南站{}(340,660)0|0"},
                        {300, 16, "天河客运站{}(770,230)2315|3", "番禺广场{}(630,640)0|0"},
                        {3000, 13, "机场南{}(500,20)5979|5", "体育西路{}(580,340)0|0"},
                        {4, 16, "黄村{}(810,320)1830|3", "金洲{}(940,660)0|0"},
                        {5, 24, "滘口{}(220,390)1577|3", "文冲{}(960,380)0|0"},
                        {8, 13, "凤凰新村{}(330,410)834|2", "万胜围{}(770,460)0|0"},
                        {90, 14, "西朗{}(300,510)2040|3", "魁奇路{}(30,660)0|0"}};
  int total = 0;
  int linked = 0;
  for (const Line& l : lines) {
    // Stops the test on a wrong count, since the last entry is fetched at count - 1.
    ASSERT_EQ(Network().Count(l.key), l.count) << l.key;
    EXPECT_EQ(WrittenEntry(l.key, 0), l.first);
    EXPECT_EQ(WrittenEntry(l.key, l.count - 1), l.last);
    total += l.count;
    for (EntryIndex i = 0; i < l.count; ++i) linked += Network().ChangeLinesAt(l.key, i).empty() ? 0 : 1;
  }
  // Entries, not stations: a station on two lines is counted twice. The 136 entries cover 123
  // stations, so 13 are repeats; the 25 entries with changes then belong to 25 - 13 = 12
  // interchanges, eleven on two lines and one on three.
  EXPECT_EQ(total, 136);
  EXPECT_EQ(linked, 25);
  EXPECT_EQ(WrittenEntry(2, 19), "洛溪{}(390,580)1194|2");
  EXPECT_EQ(Network().Count(7), 0);  // not a line key
}

TEST(LineLists, InterchangesNameEveryOtherLineAndKeysAreStations) {
  // Filled by the first pass and read by the second, for the lines of a station are known only
  // once every list has been gone through.
  std::map<std::string, std::set<LineKey>> linesOfKey;
  std::map<std::string, std::string> nameOfKey;
  for (const LineKey line : Network().ScanOrder()) {
    for (EntryIndex i = 0; i < Network().Count(line); ++i) {
      const StationEntry& e = Network().EntryAt(line, i);
      const std::string& key = e.key;
      EXPECT_EQ(key, "(" + std::to_string(e.x) + "," + std::to_string(e.y) + ")");
      EXPECT_TRUE(linesOfKey[key].insert(line).second) << "key twice on one line: " << key;
      const auto [it, fresh] = nameOfKey.emplace(key, e.name);
      EXPECT_TRUE(fresh || it->second == e.name) << key;
      // Zero metres marks the end of a line, so it must stand at the last entry and nowhere before
      // it.
      EXPECT_EQ(e.metresToNext == 0, i == Network().Count(line) - 1) << key;
    }
  }
  EXPECT_EQ(linesOfKey.size(), 123U);
  for (const LineKey line : Network().ScanOrder()) {
    for (EntryIndex i = 0; i < Network().Count(line); ++i) {
      const std::string& key = Network().KeyAt(line, i);
      std::set<LineKey> others = linesOfKey[key];
      others.erase(line);
      const std::span<const LineKey> changes = Network().ChangeLinesAt(line, i);
      const std::set<LineKey> named(changes.begin(), changes.end());
      // A set drops duplicates, so a line named twice would pass the next comparison; the sizes
      // show it.
      EXPECT_EQ(named.size(), changes.size()) << key << " on line " << line;
      EXPECT_EQ(named, others) << key << " on line " << line;
    }
  }
}

TEST(StationLookup, FindsTheFirstEntryWithExactlyThatKey) {
  struct Case {
    LineKey line;
    std::string_view key;
    EntryIndex index;
  };
  // The key is compared as text, so an added space or a lost bracket gives -1, as does a line that
  // is not there.
  for (const Case& c : {Case{1, "(390,340)", 8}, Case{2, "(390,340)", 11}, Case{8, "(390,340)", -1},
                        Case{1, "(300,510)", 0}, Case{3000, "(580,340)", 12}, Case{300, "(580,340)", 5},
                        Case{2, "(390,250)", 8}, Case{5, "(390,250)", 5}, Case{1, "(390, 340)", -1},
                        Case{1, "(390,340", -1}, Case{1, "", -1}, Case{42, "(390,340)", -1}}) {
    EXPECT_EQ(FindStationByPoint(Network(), c.line, c.key), c.index) << c.line << " " << c.key;
  }
}

// The hover's hit test: the box's bounds belong to it, and of two stations in the box the first
// in station order wins, which is the station of the first entry the scan over the lines meets.
TEST(StationLookup, FindsTheFirstStationWithinTheBox) {
  struct Case {
    double x, y;
    std::string_view key;  // empty: no station
  };
  // With a reach of 9, x 589 is exactly 9 from 580 and hits, while 589.01 misses.
  for (const Case c : {Case{580, 340, "(580,340)"}, Case{589, 331, "(580,340)"}, Case{589.01, 340, ""},
                       Case{580, 349.01, ""}, Case{390, 250, "(390,250)"}, Case{500, 20, "(500,20)"},
                       Case{475.5, 455.5, ""}}) {
    const Station* hit = testing::Model().StationNear(c.x, c.y, 9, 9);
    EXPECT_EQ(hit == nullptr ? std::string_view() : std::string_view(hit->key), c.key) << c.x << "," << c.y;
  }
  // Boxes wide enough to hold several stations pick the one the entry scan meets first.
  for (const Station& station : testing::Model().Stations()) {
    // The box is centred on a station, so it holds at least that one and a result is certain.
    const Station* hit = testing::Model().StationNear(station.x, station.y, 45, 45);
    ASSERT_NE(hit, nullptr);
    std::string_view firstKey;
    for (const LineKey line : Network().ScanOrder()) {
      for (const StationEntry& entry : Network().Entries(line)) {
        const double x = entry.x;
        const double y = entry.y;
        // Once firstKey is set, later entries in the box are passed over, so it stays at the first
        // one met.
        if (firstKey.empty() && x >= station.x - 45 && x <= station.x + 45 && y >= station.y - 45 &&
            y <= station.y + 45)
          firstKey = entry.key;
      }
    }
    EXPECT_EQ(hit->key, firstKey) << station.name;
  }
}

TEST(StationLookup, ListsEveryStationOnceInScanOrder) {
  const std::vector<std::string> keys = StationKeys();
  ASSERT_EQ(keys.size(), 123U);
  EXPECT_EQ(keys.front(), "(300,510)");  // 西朗, first of line 1
  EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
  // Line 300's first station comes after all of line 2's, before line 4's.
  const auto at = [&](std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) - keys.begin();
  };
  EXPECT_LT(at("(340,660)"), at("(770,230)"));
  EXPECT_LT(at("(770,230)"), at("(810,320)"));
}

TEST(LinkCode, ExpandsCompositeCodesByTableNotArithmetic) {
  struct Case {
    LinkCode code;
    std::vector<std::int32_t> lines;
  };
  // The code 302 stays whole although 2 and 300 are both line keys: a code that is not a listed
  // composite stands for itself, where splitting by sums would give two lines.
  for (const Case& c : {Case{301, {1, 300}}, Case{3001, {1, 3000}}, Case{3300, {300, 3000}}, Case{0, {0}},
                        Case{5, {5}}, Case{302, {302}}}) {
    EXPECT_EQ(ExpandLinkCode(c.code), c.lines) << c.code;
  }
}

}  // namespace
}  // namespace velquon
