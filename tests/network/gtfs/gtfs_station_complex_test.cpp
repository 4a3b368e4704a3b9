// Station complexes: three parent stations of one name joined by transfers.txt rows are one
// station whose platforms keep their lines, a station of that name far away stays apart, and the
// network file and the written feed keep the complex as it is.
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include <gtest/gtest.h>

#include "engine/route_engine.h"
#include "engine/timed/timed_search.h"
#include "network/gtfs/feed_export.h"
#include "network/gtfs/feed_import.h"
#include "network/gtfs/feed_source.h"
#include "network/gtfs/timetable_file.h"
#include "network/gtfs/timetable_import.h"
#include "network/network_file.h"
#include "network/network_model.h"
#include "network/station_labels.h"
#include "service/station_names.h"
#include "tests/network/gtfs/gtfs_summary.h"

namespace velquon::gtfs {
namespace {

// Times Sq is three parents (T1, T2, T3, each with a platform), one per line, joined by
// transfers; Port Authority, joined to T1 by a transfer too, has another name and stays a walk;
// the Times Sq at F lies 7 km away and no row joins it; the two Grand Central of G1 and G2 are
// joined by a row, but a trip rides from one to the other, so they are two stations.
FeedFiles ComplexFeed() {
  return FeedFiles{
      {"agency.txt",
       "agency_id,agency_name,agency_url,agency_timezone,agency_lang\nm,Metro,https://m.invalid,Etc/"
       "UTC,en\n"},
      {"stops.txt",
       "stop_id,stop_name,stop_lat,stop_lon,location_type,parent_station\n"
       "T1,Times Sq,0,0,1,\nT1N,Times Sq,0,0,0,T1\n"
       "T2,Times Sq,0,0.0006,1,\nT2N,Times Sq,0,0.0006,0,T2\n"
       "T3,Times Sq,0.0006,0,1,\nT3N,Times Sq,0.0006,0,0,T3\n"
       "P,Port Authority,0,-0.002,1,\nPN,Port Authority,0,-0.002,0,P\n"
       "F,Times Sq,0.05,0.05,1,\n"
       "A,Alpha,0,0.01,,\nB,Bravo,0.01,0,,\nC,Charlie,-0.01,0,,\nD,Delta,0,-0.01,,\nE,Echo,0.05,0.06,,\n"
       "G1,Grand Central,0.02,0,,\nG2,Grand Central,0.021,0,,\n"},
      {"routes.txt",
       "route_id,route_short_name,route_type\nR1,1,1\nR7,7,1\nRS,S,1\nRA,A,1\nRF,F,1\nRG,G,1\n"},
      {"trips.txt", "route_id,service_id,trip_id\nR1,d,t1\nR7,d,t7\nRS,d,ts\nRA,d,ta\nRF,d,tf\nRG,d,tg\n"},
      {"stop_times.txt",
       "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
       "t1,08:00:00,08:00:00,A,1\nt1,08:02:00,08:02:00,T1N,2\n"
       "t7,08:00:00,08:00:00,B,1\nt7,08:02:00,08:02:00,T2N,2\n"
       "ts,08:00:00,08:00:00,C,1\nts,08:02:00,08:02:00,T3N,2\n"
       "ta,08:00:00,08:00:00,D,1\nta,08:02:00,08:02:00,PN,2\n"
       "tf,08:00:00,08:00:00,F,1\ntf,08:02:00,08:02:00,E,2\n"
       "tg,08:00:00,08:00:00,B,1\ntg,08:02:00,08:02:00,G1,2\ntg,08:03:00,08:03:00,G2,2\n"},
      {"transfers.txt",
       "from_stop_id,to_stop_id,transfer_type,min_transfer_time\n"
       "T1,T2,2,180\nT2,T1,2,240\n"  // the quicker way counts
       "T3,T2,2,300\n"               // T3 joins through T2
       "T1,T1,2,180\n"               // a station to itself: the time to change platforms
       "T1,P,2,300\n"                // another name: a walk
       "G1,G2,2,120\n"},
  };
}

ImportedNetwork Import(const FeedFiles& files) {
  const auto feed = MemoryFeed("feed", files);
  auto imported = ImportFeed(*feed);
  if (auto* error = std::get_if<LoadError>(&imported)) {
    ADD_FAILURE() << ErrorLine(*error);
    return {};
  }
  return std::get<ImportedNetwork>(std::move(imported));
}

constexpr std::string_view kComplexSummary =
    "line R1 \"1\": A 2m/1090 T1\n"  // measured from the complex's middle
    "line R7 \"7\": B 2m/1090 T1\n"
    "line RS \"S\": C 2m/1134 T1\n"
    "line RA \"A\": D 2m/890 P\n"
    "line RF \"F\": F 2m/1112 E\n"
    "line RG \"G\": B 2m/1112 G1 1m/111 G2\n"
    "station T1 \"Times Sq\": T2[R7] T3[RS] T1-T2 3m T3-T2 5m\n"
    "walk T1-P 5m/246\n"
    "walk G1-G2 2m/111\n"
    "fare unknown\n";

TEST(StationComplex, ParentsOfOneNameJoinedByTransfersAreOneStation) {
  const NetworkDescription network = Import(ComplexFeed()).network;
  EXPECT_EQ(testing::NetworkSummary(network), kComplexSummary);
  // Ten stations: the complex once, the far Times Sq and both Grand Central on their own.
  EXPECT_EQ(network.stations.size(), 10U);
  const NetworkModel model(network);
  const Station* complex = model.FindByName("Times Sq");
  ASSERT_NE(complex, nullptr);
  EXPECT_EQ(LinesAtStation(model, *complex), "1, 7, S");
  // One station, so riding from Bravo to Charlie changes from the 7 to the S within it: no walk,
  // and the change takes the complex's longest change, 5 minutes (T3-T2), on top of the rides.
  EXPECT_EQ(network.changes.minutes, 5);
  EXPECT_TRUE(network.changes.at.empty());
  const RouteEngine engine(model);
  const RouteAnswer answer =
      engine.Answer(model.FindByName("Bravo")->id, model.FindByName("Charlie")->id, RouteCriterion::Time);
  EXPECT_EQ(answer.choice.chosenTransfers, 1);
  EXPECT_EQ(answer.choice.chosenMinutes, 2 + 2 + 5);
  EXPECT_EQ(answer.choice.chosenPath,
            model.FindByName("Bravo")->key + complex->key + complex->key + model.FindByName("Charlie")->key);
}

// The typed names of this network and what they find: a shared name alone lists its choices with
// their lines, each printed form names its station.
TEST(StationComplex, TypedNamesFindTheComplexAndTheStationsThatStayApart) {
  const NetworkModel model(Import(ComplexFeed()).network);
  struct Case {
    std::string_view typed;
    std::string_view found;  // the printed forms of what it finds
  };
  const std::vector<std::string> labels = StationLabels(model);
  const auto found = [&](std::string_view typed) {
    std::string forms;
    for (const Station* s : service::MatchStation(model, typed).stations)
      forms += (forms.empty() ? "" : " | ") + labels[s->id.index()];
    return forms;
  };
  for (const Case& c : {
           Case{"Times Sq", "Times Sq [1, 7, S] | Times Sq [F]"},
           Case{"Times Sq [7]", "Times Sq [1, 7, S]"},
           Case{"Times Sq [s, 1]", "Times Sq [1, 7, S]"},
           Case{"Times Sq [F]", "Times Sq [F]"},
           Case{"Times Sq [1, 7, S]", "Times Sq [1, 7, S]"},
           Case{"Port Authority", "Port Authority"},
       }) {
    EXPECT_EQ(found(c.typed), c.found) << c.typed;
  }
  // Two Grand Central on the one line G: their keys tell them apart.
  const std::vector<const Station*> central = service::MatchStation(model, "Grand Central").stations;
  ASSERT_EQ(central.size(), 2U);
  for (const Station* s : central) {
    EXPECT_EQ(labels[s->id.index()], "Grand Central [G] " + s->key);
    EXPECT_EQ(service::FindStation(model, labels[s->id.index()]), s);
  }
}

TEST(StationComplex, TheNetworkFileKeepsItsPlatformsAndChanges) {
  const NetworkDescription network = Import(ComplexFeed()).network;
  const auto read = ParseNetworkFile(WriteNetworkFile(network), "complex.toml");
  ASSERT_TRUE(std::holds_alternative<NetworkDescription>(read)) << ErrorLine(std::get<LoadError>(read));
  EXPECT_EQ(std::get<NetworkDescription>(read), network);
}

// Written as a feed, the complex is one parent station with a child stop per platform and the
// changes between them in transfers.txt; read back, it is the same station.
TEST(StationComplex, TheWrittenFeedKeepsTheComplex) {
  const NetworkDescription network = Import(ComplexFeed()).network;
  const FeedFiles written = ExportFeed(network);
  const std::string& stops = written.at("stops.txt");
  EXPECT_NE(stops.find("\nT1,Times Sq,"), std::string::npos) << stops;
  EXPECT_NE(stops.find(",1,,"), std::string::npos) << stops;
  EXPECT_NE(stops.find("\nT2,Times Sq,"), std::string::npos) << stops;
  EXPECT_NE(stops.find(",0,T1,"), std::string::npos) << stops;
  EXPECT_NE(written.at("transfers.txt").find("T1:platform,T2,2,180\n"), std::string::npos);
  EXPECT_NE(written.at("stop_times.txt").find(",T2,2,"), std::string::npos);
  const NetworkDescription back = Import(written).network;
  EXPECT_EQ(testing::NetworkSummary(back).substr(0, testing::NetworkSummary(back).find("walk")),
            std::string(kComplexSummary.substr(0, kComplexSummary.find("walk"))));
}

// A network file may say so by hand: a station of several platforms, each with its lines.
TEST(StationComplex, AHandWrittenComplexIsCheckedAsItIsRead) {
  const std::string head = R"(format = 1
name = "Hand"
[map]
width = 100
height = 100
[[station]]
id = "a"
name = "A"
position = [10, 10]
[[station]]
id = "hub"
name = "Hub"
position = [50, 50]
)";
  const std::string lines = R"(
[[line]]
id = "red"
name = "Red"
colour = "#ff0000"
stops = [["a", 900, 2], ["hub"]]
[[line]]
id = "blue"
name = "Blue"
colour = "#0000ff"
stops = [["a", 900, 2], ["hub"]]
)";
  struct Case {
    std::string platforms;
    std::string error;  // empty: read
  };
  for (const Case& c : {
           Case{"platforms = [{ id = \"hub-blue\", lines = [\"blue\"] }]\n"
                "changes = [{ between = [\"hub\", \"hub-blue\"], minutes = 3 }]\n",
                ""},
           Case{"platforms = [{ id = \"a\", lines = [\"blue\"] }]\n",
                "is taken by another station or platform"},
           Case{"platforms = [{ id = \"p\", lines = [\"green\"] }]\n", "unknown line \"green\""},
           Case{"platforms = [{ id = \"p\", lines = [\"blue\"] }, { id = \"q\", lines = [\"blue\"] }]\n",
                "stops at two platforms"},
           Case{"changes = [{ between = [\"hub\", \"x\"], minutes = 3 }]\n", "a change joins two different"},
           Case{"platforms = [{ id = \"p\", lines = [\"blue\"] }]\n"
                "changes = [{ between = [\"hub\", \"p\"], minutes = 0 }]\n",
                "more than 0 minutes"},
       }) {
    std::string text = head;
    text += c.platforms;
    text += lines;
    const auto read = ParseNetworkFile(text, "hand.toml");
    if (c.error.empty()) {
      ASSERT_TRUE(std::holds_alternative<NetworkDescription>(read)) << ErrorLine(std::get<LoadError>(read));
      const NetworkDescription& network = std::get<NetworkDescription>(read);
      EXPECT_EQ(network.stations[1].platforms.at(0).lines, std::vector<std::string>{"blue"});
      EXPECT_EQ(network.stations[1].changes.at(0).minutes, 3);
    } else {
      ASSERT_TRUE(std::holds_alternative<LoadError>(read)) << c.platforms;
      EXPECT_NE(std::get<LoadError>(read).message.find(c.error), std::string::npos)
          << std::get<LoadError>(read).message;
    }
  }
}

// The complex with a timetable: the S runs from Charlie into Times Sq's third parent (T3N) at
// 08:00, arriving 08:02, and the 7 from its second (T2N) to Bravo at 08:06 and 08:08, two
// minutes each; `transfers` are rows added to the feed's.
FeedFiles TimedComplexFeed(std::string_view transfers = "") {
  FeedFiles files = ComplexFeed();
  files["calendar.txt"] =
      "service_id,monday,tuesday,wednesday,thursday,friday,saturday,sunday,start_date,end_date\n"
      "d,1,1,1,1,1,1,1,20270101,20271231\n";
  files["trips.txt"] += "R7,d,t7a\nR7,d,t7b\n";
  // The timetable reads stop_sequence strictly: the G's second call is its third.
  const std::string twice = "tg,08:03:00,08:03:00,G2,2\n";
  std::string& stopTimes = files["stop_times.txt"];
  stopTimes.replace(stopTimes.find(twice), twice.size(), "tg,08:03:00,08:03:00,G2,3\n");
  files["stop_times.txt"] +=
      "t7a,08:06:00,08:06:00,T2N,1\nt7a,08:08:00,08:08:00,B,2\n"
      "t7b,08:08:00,08:08:00,T2N,1\nt7b,08:10:00,08:10:00,B,2\n";
  files["transfers.txt"] += transfers;
  return files;
}

Timetable ReadComplexTimetable(const FeedFiles& files) {
  const auto feed = MemoryFeed("feed", files);
  auto read = ReadTimetable(*feed);
  if (auto* error = std::get_if<LoadError>(&read)) {
    ADD_FAILURE() << ErrorLine(*error);
    return Timetable(TimetableParts{});
  }
  return std::move(std::get<Timetable>(read));
}

TimedStationId TimedStation(const Timetable& timetable, std::string_view id) {
  for (std::size_t s = 0; s < timetable.Stations().size(); ++s) {
    if (timetable.Stations()[s].id == id) return TimedStationId(static_cast<std::int32_t>(s));
  }
  ADD_FAILURE() << "no timed station " << id;
  return TimedStationId(0);
}

TimedStopId TimedStopCalled(const Timetable& timetable, std::string_view id) {
  for (std::size_t s = 0; s < timetable.Stops().size(); ++s) {
    if (timetable.Stops()[s].id == id) return TimedStopId(static_cast<std::int32_t>(s));
  }
  ADD_FAILURE() << "no timed stop " << id;
  return TimedStopId(0);
}

std::int32_t AMondayOf2027() {
  std::int32_t day = 0;
  EXPECT_TRUE(DayOfDate(2027, 1, 4, day));
  return day;
}

timed::TimedAnswer Leaving(const Timetable& timetable, std::string_view from, std::string_view to) {
  return timed::EarliestArrivals(timetable,
                                 timed::TimedQuery{TimedStation(timetable, from), TimedStation(timetable, to),
                                                   AMondayOf2027(), 8 * 3600});
}

std::set<std::string> StationIds(const NetworkDescription& network) {
  std::set<std::string> ids;
  for (const StationDescription& station : network.stations) ids.insert(station.id);
  return ids;
}

std::set<std::string> StationIds(const Timetable& timetable) {
  std::set<std::string> ids;
  for (const velquon::TimedStation& station : timetable.Stations()) ids.insert(station.id);
  return ids;
}

// The timetable's stations are the network's, joined by the one rule: a type 3 row between two
// parents, or two of their stops, keeps the third parent, joined through the second only, apart
// in both; one between the third and the first leaves them joined through the second.
TEST(StationComplex, TheTimetablesStationsAreTheNetworks) {
  struct Case {
    std::string_view rows;
    std::size_t stations;
    std::vector<std::string_view> timesSq;  // the stops of the complex in the timetable
  };
  for (const Case& c : std::initializer_list<Case>{
           {"", 10, {"T1", "T1N", "T2", "T2N", "T3", "T3N"}},
           {"T3,T2,3,\n", 11, {"T1", "T1N", "T2", "T2N"}},
           {"T3N,T2N,3,\n", 11, {"T1", "T1N", "T2", "T2N"}},
           {"T3N,T1N,3,\n", 10, {"T1", "T1N", "T2", "T2N", "T3", "T3N"}},
       }) {
    SCOPED_TRACE(c.rows);
    const FeedFiles files = TimedComplexFeed(c.rows);
    const NetworkDescription network = Import(files).network;
    const Timetable timetable = ReadComplexTimetable(files);
    EXPECT_EQ(network.stations.size(), c.stations);
    EXPECT_EQ(StationIds(timetable), StationIds(network));
    std::vector<std::string_view> stops;
    for (const TimedStopId stop : timetable.At(TimedStation(timetable, "T1")).stops)
      stops.push_back(timetable.At(stop).id);
    EXPECT_EQ(stops, c.timesSq);
    // Rows between joined parents are changes within the station, no walks: T1's one walk is to
    // Port Authority, of another name.
    ASSERT_EQ(timetable.WalksFrom(TimedStation(timetable, "T1")).size(), 1U);
    EXPECT_EQ(timetable.WalksFrom(TimedStation(timetable, "T1"))[0].to, TimedStation(timetable, "P"));
  }
}

// A change between platforms of the complex takes the type 2 row between their parents, in its
// direction (T1-T2 180 s, T2-T1 240 s, T3-T2 300 s), the parent's row to itself between its own
// platforms, none where no row joins them (T2-T3); a row of the two stops themselves comes
// first, and one of type 3 forbids the change (between the third and the first parent, joined
// through the second).
TEST(StationComplex, AChangeWithinTheComplexTakesItsRowsTime) {
  struct Case {
    std::string_view rows;
    std::string_view from;
    std::string_view to;
    std::int32_t seconds;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"", "T1N", "T2N", 180},
           {"", "T2N", "T1N", 240},
           {"", "T3N", "T2N", 300},
           {"", "T2N", "T3N", 0},
           {"", "T1N", "T1N", 180},
           {"", "T2N", "T2N", 0},
           {"T3N,T2N,2,60\n", "T3N", "T2N", 60},
           {"T3N,T2N,0,600\n", "T3N", "T2N", 0},
           {"T3N,T1N,3,\n", "T3N", "T1N", -1},
           {"T2N,T2N,3,\n", "T2N", "T2N", -1},
       }) {
    SCOPED_TRACE(std::string(c.rows) + std::string(c.from) + "-" + std::string(c.to));
    const Timetable timetable = ReadComplexTimetable(TimedComplexFeed(c.rows));
    EXPECT_EQ(timetable.ChangeSeconds(TimedStopCalled(timetable, c.from), TimedStopCalled(timetable, c.to)),
              c.seconds);
  }
}

// From Charlie to Bravo at 08:00: the S into the third parent, a change of 300 s to the second
// parent's platform, which misses the 7 of 08:06 and takes the one of 08:08: one change within
// the station, no walk.
TEST(StationComplex, ATimedJourneyChangesWithinTheComplex) {
  const Timetable timetable = ReadComplexTimetable(TimedComplexFeed());
  const timed::TimedAnswer answer = Leaving(timetable, "C", "B");
  EXPECT_FALSE(answer.byChanges[0].has_value());
  ASSERT_TRUE(answer.byChanges[1].has_value());
  const timed::TimedJourney& journey = *answer.byChanges[1];
  EXPECT_EQ(journey.changes, 1);
  EXPECT_EQ(journey.arrival, 8 * 3600 + 10 * 60);
  ASSERT_EQ(journey.legs.size(), 2U);
  for (const timed::TimedLeg& leg : journey.legs) EXPECT_FALSE(leg.walk);
  EXPECT_EQ(timetable.At(journey.legs[0].alight).id, "T3N");
  EXPECT_EQ(timetable.At(journey.legs[1].board).id, "T2N");
  EXPECT_EQ(journey.legs[1].departs, 8 * 3600 + 8 * 60);
  EXPECT_EQ(journey.legs[1].wait, 6 * 60);  // the change's 300 s within it

  // The converted form keeps the complex, its changes and so the journey.
  const std::vector<std::int32_t> routeTypes{0, 1, 2, 12};
  auto parsed = ParseTimetableFile(TimetableFileBytes(timetable, routeTypes), routeTypes);
  ASSERT_TRUE(std::holds_alternative<Timetable>(parsed)) << std::get<std::string>(parsed);
  const Timetable& back = std::get<Timetable>(parsed);
  EXPECT_EQ(StationIds(back), StationIds(timetable));
  EXPECT_EQ(back.At(TimedStation(back, "T1")).stops.size(), 6U);
  EXPECT_EQ(back.ChangeSeconds(TimedStopCalled(back, "T3N"), TimedStopCalled(back, "T2N")), 300);
  const timed::TimedAnswer again = Leaving(back, "C", "B");
  ASSERT_TRUE(again.byChanges[1].has_value());
  EXPECT_EQ(again.byChanges[1]->arrival, journey.arrival);
}

// The feed written from the network and its timetable keeps the complex's parents as the feed
// had them, each with its own platforms, so reading it back joins them again, in both.
TEST(StationComplex, TheWrittenFeedWithItsTimetableKeepsTheComplex) {
  const FeedFiles files = TimedComplexFeed();
  const NetworkDescription network = Import(files).network;
  const Timetable timetable = ReadComplexTimetable(files);
  const FeedFiles written = ExportFeed(network, &timetable);
  const NetworkDescription backNetwork = Import(written).network;
  const Timetable back = ReadComplexTimetable(written);
  EXPECT_EQ(StationIds(backNetwork), StationIds(network));
  EXPECT_EQ(StationIds(back), StationIds(timetable));
  const auto complexOf = [](const NetworkDescription& n) {
    for (const StationDescription& station : n.stations) {
      if (station.id == "T1") return station.platforms.size();
    }
    return std::size_t{0};
  };
  EXPECT_EQ(complexOf(backNetwork), 2U);
  EXPECT_EQ(back.ChangeSeconds(TimedStopCalled(back, "T3N"), TimedStopCalled(back, "T2N")), 300);
  const timed::TimedAnswer answer = Leaving(back, "C", "B");
  ASSERT_TRUE(answer.byChanges[1].has_value());
  EXPECT_EQ(answer.byChanges[1]->arrival, 8 * 3600 + 10 * 60);
}

// A journey starts and ends at any platform of the complex: to Times Sq it alights at the third
// parent's, and from it boards the 7 at the second parent's, with no walk.
TEST(StationComplex, ATimedJourneyStartsAndEndsAtTheComplexsOtherParents) {
  const Timetable timetable = ReadComplexTimetable(TimedComplexFeed());
  const timed::TimedAnswer in = Leaving(timetable, "C", "T1");
  ASSERT_TRUE(in.byChanges[0].has_value());
  ASSERT_EQ(in.byChanges[0]->legs.size(), 1U);
  EXPECT_EQ(timetable.At(in.byChanges[0]->legs[0].alight).id, "T3N");
  EXPECT_EQ(in.byChanges[0]->arrival, 8 * 3600 + 2 * 60);
  const timed::TimedAnswer out = Leaving(timetable, "T1", "B");
  ASSERT_TRUE(out.byChanges[0].has_value());
  ASSERT_EQ(out.byChanges[0]->legs.size(), 1U);
  EXPECT_FALSE(out.byChanges[0]->legs[0].walk);
  EXPECT_EQ(timetable.At(out.byChanges[0]->legs[0].board).id, "T2N");
  EXPECT_EQ(out.byChanges[0]->arrival, 8 * 3600 + 8 * 60);
}

}  // namespace
}  // namespace velquon::gtfs
