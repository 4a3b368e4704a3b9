// Station complexes: three parent stations of one name joined by transfers.txt rows are one
// station whose platforms keep their lines, a station of that name far away stays apart, and the
// network file and the written feed keep the complex as it is.
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "engine/route_engine.h"
#include "network/gtfs/feed_export.h"
#include "network/gtfs/feed_import.h"
#include "network/gtfs/feed_source.h"
#include "network/network_file.h"
#include "network/network_model.h"
#include "network/station_labels.h"
#include "service/station_names.h"
#include "tests/gtfs_summary.h"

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

}  // namespace
}  // namespace velquon::gtfs
