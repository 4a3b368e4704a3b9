// The network model over the loaded network and over a small inline one, the route-path splitter
// and the city's tables against the network they describe.

#include "network/network_model.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "network/route_path.h"
#include "tests/support/inline_network.h"
#include "tests/support/network_fixture.h"

namespace velquon {
namespace {

using testing::Model;

// A line 1 of A B C, a line 2 of D B D (it passes D twice) and nothing else.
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
position = [10, 10]
[[line]]
id = "1"
name = "1"
colour = "#ff0000"
stops = [["a", 100, 1], ["b", 100, 1], ["c"]]
[[line]]
id = "2"
name = "2"
colour = "#0000ff"
stops = [["d", 100, 1], ["b", 100, 1], ["d"]]
)toml";

NetworkModel SmallNetwork() {
  return NetworkModel(testing::NetworkFromToml(kSmallNetwork));
}

TEST(NetworkModel, StationsInScanOrderWithTheirEntriesAndLines) {
  const NetworkModel network = SmallNetwork();
  ASSERT_EQ(network.Stations().size(), 4U);
  ASSERT_EQ(network.Entries().size(), 6U);
  const Station& b = *network.FindByKey("(10,0)");
  EXPECT_EQ(b.name, "B");
  EXPECT_EQ(b.id, StationId(1));
  EXPECT_EQ(b.x, 10);
  EXPECT_EQ(b.y, 0);
  EXPECT_EQ(b.lines, (std::vector<LineKey>{1, 2}));
  EXPECT_EQ(b.entries, (std::vector<EntryId>{EntryId(1), EntryId(4)}));
  EXPECT_EQ(network.At(EntryId(4)).station, b.id);
  EXPECT_EQ(network.At(EntryId(4)).index, 1);
  const Station& d = *network.FindByName("D");
  EXPECT_EQ(d.key, "(10,10)");
  EXPECT_EQ(d.entries, (std::vector<EntryId>{EntryId(3), EntryId(5)}));
  EXPECT_EQ(network.FindByKey("(10, 0)"), nullptr);
  EXPECT_EQ(network.FindByName("E"), nullptr);
  EXPECT_EQ(network.FirstEntryOn(2, d.id), EntryId(3));
  EXPECT_FALSE(network.FirstEntryOn(1, d.id).valid());
}

TEST(NetworkModel, EntriesCarryTheirHopAndTheLinesToChangeTo) {
  const NetworkModel& network = Model();
  // 体育西路 on line 1 (link code 3300) changes to both line-3 services, in that order.
  const Entry& tiyuxilu = network.At(network.FirstEntryOn(1, network.FindByName("体育西路")->id));
  EXPECT_EQ(tiyuxilu.metresToNext, 961);
  EXPECT_EQ(tiyuxilu.minutesToNext, 2);
  EXPECT_EQ(tiyuxilu.changeLines, (std::vector<LineSlot>{Model().SlotOf(300), Model().SlotOf(3000)}));
  const Entry& last = network.At(network.FirstEntryOn(1, network.FindByName("广州东站")->id));
  EXPECT_EQ(last.metresToNext, 0);
  EXPECT_EQ(last.minutesToNext, 0);
  EXPECT_EQ(last.changeLines, (std::vector<LineSlot>{Model().SlotOf(3000)}));
  EXPECT_TRUE(network.At(network.FirstEntryOn(1, network.FindByName("坑口")->id)).changeLines.empty());
}

// Two lines of a network file: Red rides b, a, c; Blue rides c, d. Listed out of riding order, so
// the file's order of stations is not the model's.
constexpr const char* kTwoLines = R"toml(format = 1
name = "Two"
[map]
width = 100
height = 100
[[station]]
id = "a"
name = "Alpha {1}(2,3)|4, 5"
position = [10, 10]
[[station]]
id = "b"
name = "Beta"
position = [20, 10]
[[station]]
id = "c"
name = "(30,10)"
position = [30, 10]
[[station]]
id = "d"
name = "Delta"
position = [40, 10]
[[line]]
id = "red"
name = "Red"
colour = "#ff0000"
stops = [["b", 100, 1], ["a", 200, 2], ["c"]]
[[line]]
id = "blue"
name = "Blue"
colour = "#0000ff"
stops = [["c", 300, 3], ["d"]]
)toml";

NetworkDescription TwoLines() {
  return testing::NetworkFromToml(kTwoLines, "two.toml");
}

// Built from the description itself: every station by its file id, its name as the file writes it
// (whatever marks it holds), its hops as numbers.
TEST(NetworkModel, BuiltFromADescriptionKeepsNamesIdsAndHops) {
  const NetworkModel network(TwoLines());
  ASSERT_EQ(network.Stations().size(), 4U);
  const char* const ids[] = {"b", "a", "c", "d"};  // in scan order of their first entry
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(network.Stations()[i].fileId, ids[i]);
    EXPECT_EQ(network.FindByFileId(ids[i]), &network.Stations()[i]);
  }
  const Station& alpha = *network.FindByFileId("a");
  EXPECT_EQ(alpha.name, "Alpha {1}(2,3)|4, 5");
  EXPECT_EQ(alpha.key, "(10,10)");
  EXPECT_EQ(network.FindByName("Alpha {1}(2,3)|4, 5"), &alpha);
  EXPECT_EQ(network.FindByFileId("c")->name, "(30,10)");
  EXPECT_EQ(network.FindByFileId("e"), nullptr);
  const Entry& fromAlpha = network.At(network.FirstEntryOn(network.LineInfos()[0].key, alpha.id));
  EXPECT_EQ(fromAlpha.metresToNext, 200);
  EXPECT_EQ(fromAlpha.minutesToNext, 2);
  EXPECT_EQ(network.Lines().EntryAt(network.LineInfos()[0].key, 1).name, alpha.name);
  EXPECT_EQ(network.LineInfos()[1].firstEnd, "(30,10)");
}

// A station moved on the map is the same station: its id, number and file id stay.
TEST(NetworkModel, AStationMovedOnTheMapKeepsItsIdentity) {
  NetworkDescription moved = TwoLines();
  moved.stations[0].x = 60;
  moved.stations[0].y = 70;
  const NetworkModel before(TwoLines());
  const NetworkModel after(moved);
  const Station& alpha = *after.FindByFileId("a");
  EXPECT_EQ(alpha.id, before.FindByFileId("a")->id);
  EXPECT_EQ(alpha.key, "(60,70)");
  EXPECT_EQ(after.FindByKey("(60,70)"), &alpha);
  EXPECT_EQ(after.FindByKey("(10,10)"), nullptr);
}

TEST(NetworkModel, NeighboursAlongALineCountItsFirstPassOnly) {
  const NetworkModel network = SmallNetwork();
  const auto id = [&](const char* name) { return network.FindByName(name)->id; };
  struct Case {
    LineKey line;
    const char* a;
    const char* b;
    bool neighbours;
  };
  for (const Case& c : {Case{1, "A", "B", true}, Case{1, "B", "A", true}, Case{1, "A", "C", false},
                        Case{1, "D", "B", false}, Case{2, "D", "B", true}, Case{2, "B", "D", true},
                        Case{2, "D", "D", false}, Case{5, "A", "B", false}}) {
    EXPECT_EQ(network.AreNeighboursOnLine(c.line, id(c.a), id(c.b)), c.neighbours)
        << c.line << " " << c.a << " " << c.b;
  }
}

TEST(NetworkModel, TheBuiltInNetworkHasItsStationsReadings) {
  EXPECT_EQ(Model().Stations().size(), 123U);
  EXPECT_EQ(Model().Entries().size(), 136U);
  for (const Station& station : Model().Stations()) {
    EXPECT_FALSE(station.pinyin.empty()) << station.name;
    EXPECT_FALSE(station.initials.empty()) << station.name;
    EXPECT_EQ(Model().FindByKey(station.key), &station);
    EXPECT_EQ(Model().FindByName(station.name), &station);
  }
  EXPECT_EQ(Model().FindByName("番禺广场")->pinyin, "panyuguangchang");
  EXPECT_EQ(Model().FindByName("体育西路")->initials, "tyxl");
}

TEST(RoutePath, SplitsKeysAndTellsChangesOfLine) {
  const std::string path = "(1,2)(3,4)(3,4)x(5,6)(7";
  const std::vector<std::string_view> keys = SplitRoutePath(path);
  EXPECT_EQ(keys, (std::vector<std::string_view>{"(1,2)", "(3,4)", "(3,4)", "(5,6)"}));
  EXPECT_TRUE(IsRepeatedKey(keys[1], keys[2]));
  EXPECT_FALSE(IsRepeatedKey(keys[0], keys[1]));
  // Equal keys with text between them are not a change of line.
  const std::string apart = "(3,4)x(3,4)";
  const std::vector<std::string_view> twice = SplitRoutePath(apart);
  ASSERT_EQ(twice.size(), 2U);
  EXPECT_FALSE(IsRepeatedKey(twice[0], twice[1]));
  EXPECT_TRUE(SplitRoutePath("").empty());
  EXPECT_EQ(PointKey(310, 300), "(310,300)");
}

// The drawing reads a key's numbers back: digits up to the first other character, held at the
// 32-bit limit, none where a key has no digits or no comma.
TEST(RoutePath, ReadsTheNumbersOfAKey) {
  struct Case {
    const char* key;
    std::int32_t x, y;
  };
  for (const Case& c : {Case{"(390,130)", 390, 130}, Case{"(0,0)", 0, 0}, Case{"(12)", 12, 0}, Case{"", 0, 0},
                        Case{"(x,y)", 0, 0}, Case{"(99999999999,2147483647)", 2147483647, 2147483647}}) {
    EXPECT_EQ(PointKeyX(c.key), c.x) << c.key;
    EXPECT_EQ(PointKeyY(c.key), c.y) << c.key;
  }
}

TEST(NetworkModel, LineFactsAndMarkersDescribeTheBuiltInNetwork) {
  // Each line's termini are the stations at the two ends of its list.
  for (const LineInfo& line : Model().LineInfos()) {
    const std::span<const Entry> entries = Model().EntriesOf(Model().SlotOf(line.key));
    ASSERT_FALSE(entries.empty()) << line.key;
    EXPECT_EQ(Model().At(entries.front().station).name, line.firstEnd) << line.key;
    EXPECT_EQ(Model().At(entries.back().station).name, line.lastEnd) << line.key;
  }
  // Only the two services of line 3 share a name.
  for (const LineInfo& line : Model().LineInfos()) {
    EXPECT_EQ(Model().SharesItsName(line.key), line.key == 300 || line.key == 3000) << line.key;
  }
  EXPECT_EQ(Model().Markers().size(), 13U);
  for (const MarkerInfo& marker : Model().Markers()) {
    EXPECT_EQ(Model().At(marker.station).key, marker.key) << marker.tag;
    EXPECT_TRUE(marker.tag.starts_with(marker.key)) << marker.tag;
  }
  EXPECT_EQ(Model().Markers()[4].tag, "(580,340)1-300,3000");
  // The fare's stations, resolved to the stations the file's ids name.
  const FareRules& described = BuiltInNetwork().fare;
  const FareInfo& fare = Model().Fare();
  ASSERT_EQ(fare.surcharges.size(), described.surcharges.size());
  ASSERT_FALSE(fare.surcharges.empty());
  for (std::size_t i = 0; i < fare.surcharges.size(); ++i) {
    ASSERT_EQ(fare.surcharges[i].stations.size(), described.surcharges[i].stations.size());
    for (std::size_t s = 0; s < fare.surcharges[i].stations.size(); ++s)
      EXPECT_EQ(Model().At(fare.surcharges[i].stations[s]).fileId, described.surcharges[i].stations[s]);
    EXPECT_EQ(fare.surcharges[i].note, described.surcharges[i].note);
  }
  ASSERT_EQ(fare.discounts.size(), described.discounts.size());
  ASSERT_FALSE(fare.discounts.empty());
  for (std::size_t i = 0; i < fare.discounts.size(); ++i) {
    EXPECT_EQ(Model().At(fare.discounts[i].from).fileId, described.discounts[i].from);
    EXPECT_EQ(Model().At(fare.discounts[i].to).fileId, described.discounts[i].to);
    EXPECT_EQ(fare.discounts[i].amount, described.discounts[i].amount);
  }
  EXPECT_EQ(Model().PartCount(), 1);
}

}  // namespace
}  // namespace velquon
