// Reading GTFS feeds: each small feed below shows one trait of real feeds, with the network it
// must give. Stations lie 0.01 degrees of longitude apart on the equator, 1112 m on the ground.
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "network/gtfs/feed_import.h"
#include "network/gtfs/feed_source.h"
#include "network/network_model.h"
#include "tests/network/gtfs/gtfs_summary.h"

namespace velquon::gtfs {
namespace {

constexpr std::string_view kAgency =
    "agency_id,agency_name,agency_url,agency_timezone,agency_lang\n"
    "m,Metro,https://m.invalid,Etc/UTC,en\n";
constexpr std::string_view kStops =
    "stop_id,stop_name,stop_lat,stop_lon\n"
    "A,Alpha,0,0.00\nB,Bravo,0,0.01\nC,Charlie,0,0.02\nD,Delta,0,0.03\n"
    "E,Echo,0.01,0.01\n";
constexpr std::string_view kRoutes =
    "route_id,route_short_name,route_long_name,route_type,route_color\n"
    "R,Red,,1,CC0000\n";

FeedFiles Feed(std::string_view trips, std::string_view stopTimes) {
  return FeedFiles{{"agency.txt", std::string(kAgency)},
                   {"stops.txt", std::string(kStops)},
                   {"routes.txt", std::string(kRoutes)},
                   {"trips.txt", "route_id,service_id,trip_id\n" + std::string(trips)},
                   {"stop_times.txt",
                    "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n" + std::string(stopTimes)}};
}

ImportedNetwork Import(FeedFiles files, const ImportOptions& options = {}) {
  const auto feed = MemoryFeed("feed", std::move(files));
  auto imported = ImportFeed(*feed, options);
  if (auto* error = std::get_if<LoadError>(&imported)) {
    ADD_FAILURE() << ErrorLine(*error);
    return {};
  }
  return std::get<ImportedNetwork>(std::move(imported));
}

struct FixtureCase {
  const char* name;
  FeedFiles files;
  std::string expected;
};

class FeedFixture : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(FeedFixture, GivesItsNetwork) {
  EXPECT_EQ(testing::NetworkSummary(Import(GetParam().files).network), GetParam().expected);
}

FeedFiles WithFile(FeedFiles files, const std::string& name, std::string text) {
  files[name] = std::move(text);
  return files;
}

INSTANTIATE_TEST_SUITE_P(
    Traits, FeedFixture,
    ::testing::Values(
        // The smallest feed: no calendar, feed_info, transfers, shapes or fares.
        FixtureCase{"missing_optional_files",
                    Feed("R,d,t1\n", "t1,08:00:00,08:00:00,A,1\nt1,08:02:00,08:02:00,B,2\n"),
                    "line R \"Red\": A 2m/1112 B\nfare unknown\n"},
        // A local and an express on one route are two lines, told apart by their termini.
        FixtureCase{"express_and_local",
                    Feed("R,d,local\nR,d,express\n",
                         "local,08:00:00,08:00:00,A,1\nlocal,08:02:00,08:02:00,B,2\n"
                         "local,08:04:00,08:04:00,C,3\nlocal,08:06:00,08:06:00,D,4\n"
                         "express,09:00:00,09:00:00,A,1\nexpress,09:04:00,09:04:00,D,2\n"),
                    "line R-1 \"Red\" Alpha-Delta: A 2m/1112 B 2m/1112 C 2m/1112 D\n"
                    "line R-2 \"Red\" Alpha-Delta: A 4m/3336 D\nfare unknown\n"},
        // A branch leaves the trunk: two lines sharing A and B.
        FixtureCase{
            "branch",
            Feed("R,d,main\nR,d,branch\n",
                 "main,08:00:00,08:00:00,A,1\nmain,08:02:00,08:02:00,B,2\nmain,08:04:00,08:04:00,C,3\n"
                 "branch,08:00:00,08:00:00,A,1\nbranch,08:02:00,08:02:00,B,2\n"
                 "branch,08:05:00,08:05:00,E,3\n"),
            "line R-1 \"Red\" Alpha-Charlie: A 2m/1112 B 2m/1112 C\n"
            "line R-2 \"Red\" Alpha-Echo: A 2m/1112 B 3m/1112 E\nfare unknown\n"},
        // A short turn and the trips back fold into the full line: the hop B-C is the median of
        // 2, 4 and 4 minutes.
        FixtureCase{"short_turn_and_reverse",
                    Feed("R,d,full\nR,d,short\nR,d,back\n",
                         "full,08:00:00,08:00:00,A,1\nfull,08:02:00,08:02:00,B,2\n"
                         "full,08:04:00,08:04:00,C,3\nfull,08:06:00,08:06:00,D,4\n"
                         "short,08:00:00,08:00:00,B,1\nshort,08:04:00,08:04:00,C,2\n"
                         "back,08:00:00,08:00:00,D,1\nback,08:02:00,08:02:00,C,2\n"
                         "back,08:06:00,08:06:00,B,3\nback,08:08:00,08:08:00,A,4\n"),
                    "line R \"Red\": A 2m/1112 B 4m/1112 C 2m/1112 D\nfare unknown\n"},
        // A night service runs past midnight.
        FixtureCase{"night_service",
                    Feed("R,d,night\n", "night,24:55:00,24:55:00,A,1\nnight,25:03:30,25:03:30,B,2\n"),
                    "line R \"Red\": A 8m/1112 B\nfare unknown\n"},
        // A frequency-based trip: its stop_times give the times relative to each departure.
        FixtureCase{"frequency_based",
                    WithFile(Feed("R,d,f\n",
                                  "f,00:00:00,00:00:00,A,1\nf,00:03:00,00:03:20,B,2\n"
                                  "f,00:05:00,00:05:00,C,3\n"),
                             "frequencies.txt",
                             "trip_id,start_time,end_time,headway_secs\nf,06:00:00,23:00:00,300\n"),
                    "line R \"Red\": A 3m/1112 B 2m/1112 C\nfare unknown\n"},
        // A separate line with no link to the rest loads beside it.
        FixtureCase{"separate_line",
                    WithFile(Feed("R,d,t1\nG,d,t2\n",
                                  "t1,08:00:00,08:00:00,A,1\nt1,08:02:00,08:02:00,B,2\n"
                                  "t2,08:00:00,08:00:00,D,1\nt2,08:03:00,08:03:00,E,2\n"),
                             "routes.txt",
                             "route_id,route_short_name,route_long_name,route_type,route_color\n"
                             "R,Red,,1,CC0000\nG,,Green Line,2,00AA00\n"),
                    "line R \"Red\": A 2m/1112 B\nline G \"Green Line\": D 3m/2486 E\nfare unknown\n"},
        // Metres from shape_dist_traveled, here in kilometres, where the feed gives it.
        FixtureCase{"shape_distances_in_kilometres",
                    WithFile(Feed("R,d,t1\n", ""), "stop_times.txt",
                             "trip_id,arrival_time,departure_time,stop_id,stop_sequence,shape_dist_traveled\n"
                             "t1,08:00:00,08:00:00,A,1,0\nt1,08:02:00,08:02:00,B,2,1.3\n"
                             "t1,08:04:00,08:04:00,C,3,2.5\n"),
                    "line R \"Red\": A 2m/1300 B 2m/1200 C\nfare unknown\n"},
        // Metres along the shape where the trips give no shape_dist_traveled: the shape bends
        // 0.005 degrees north between A and B (sqrt(0.005^2 + 0.005^2) * 2 degrees), runs
        // straight on to C.
        FixtureCase{"metres_along_the_shape",
                    WithFile(WithFile(Feed("",
                                           "t1,08:00:00,08:00:00,A,1\nt1,08:02:00,08:02:00,B,2\n"
                                           "t1,08:04:00,08:04:00,C,3\n"),
                                      "trips.txt", "route_id,service_id,trip_id,shape_id\nR,d,t1,s\n"),
                             "shapes.txt",
                             "shape_id,shape_pt_lat,shape_pt_lon,shape_pt_sequence\n"
                             "s,0,0,1\ns,0.005,0.005,2\ns,0,0.01,3\ns,0,0.02,4\n"),
                    "line R \"Red\": A 2m/1573 B 2m/1112 C\nfare unknown\n"},
        // One flat fare applies to every trip.
        FixtureCase{"flat_fare",
                    WithFile(Feed("R,d,t1\n", "t1,08:00:00,08:00:00,A,1\nt1,08:02:00,08:02:00,B,2\n"),
                             "fare_attributes.txt",
                             "fare_id,price,currency_type,payment_method,transfers\nf,2.00,USD,0,\n"),
                    "line R \"Red\": A 2m/1112 B\nfare flat 2 USD\n"},
        // A flat fare with cents, in the currency the feed names.
        FixtureCase{"decimal_fare_in_dollars",
                    WithFile(Feed("R,d,t1\n", "t1,08:00:00,08:00:00,A,1\nt1,08:02:00,08:02:00,B,2\n"),
                             "fare_attributes.txt",
                             "fare_id,price,currency_type,payment_method,transfers\n"
                             "single,2.90,USD,0,\nmetrocard,2.90,USD,1,\n"),
                    "line R \"Red\": A 2m/1112 B\nfare flat 2.90 USD\n"},
        // Fares v2: one product, its leg rule tied to no areas, is the flat fare.
        FixtureCase{
            "fares_v2_flat_product",
            WithFile(
                WithFile(Feed("R,d,t1\n", "t1,08:00:00,08:00:00,A,1\nt1,08:02:00,08:02:00,B,2\n"),
                         "fare_products.txt",
                         "fare_product_id,fare_product_name,amount,currency\nride,Single ride,2.5,EUR\n"),
                "fare_leg_rules.txt", "leg_group_id,network_id,fare_product_id\nall,,ride\n"),
            "line R \"Red\": A 2m/1112 B\nfare flat 2.50 EUR\n"},
        // Fares v2 priced by area is no one flat fare.
        FixtureCase{
            "fares_v2_by_area",
            WithFile(WithFile(Feed("R,d,t1\n", "t1,08:00:00,08:00:00,A,1\nt1,08:02:00,08:02:00,B,2\n"),
                              "fare_products.txt",
                              "fare_product_id,amount,currency\nin,2.5,EUR\nout,3,EUR\n"),
                     "fare_leg_rules.txt", "fare_product_id,from_area_id,to_area_id\nin,z1,z1\nout,z1,z2\n"),
            "line R \"Red\": A 2m/1112 B\nfare unknown\n"}),
    [](const ::testing::TestParamInfo<FixtureCase>& info) { return std::string(info.param.name); });

TEST(FeedImport, QuotedFieldsByteOrderMarkAndCrlf) {
  FeedFiles files = Feed("R,d,t1\r\n", "t1,08:00:00,08:00:00,A,1\r\nt1,08:02:00,08:02:00,B,2\r\n");
  files["stops.txt"] =
      "\xEF\xBB\xBFstop_id,stop_name,stop_lat,stop_lon\r\n"
      "A,\"Times Sq, 42 St\",0,0.00\r\nB,\"The \"\"Loop\"\"\",0,0.01\r\n";
  const ImportedNetwork imported = Import(files);
  const NetworkDescription& network = imported.network;
  ASSERT_EQ(network.stations.size(), 2U);
  EXPECT_EQ(network.stations[0].id, "A");
  EXPECT_EQ(network.stations[0].name, "Times Sq, 42 St");
  EXPECT_EQ(network.stations[1].name, "The \"Loop\"");
  EXPECT_EQ(imported.warning, "");
  // A name with the marks of a point key or a list keeps them in the model too.
  const NetworkModel model(network);
  EXPECT_EQ(model.FindByKey(model.Stations()[0].key)->name, "Times Sq, 42 St");
}

TEST(FeedImport, StationComplexJoinedByTransfers) {
  FeedFiles files = Feed("R,d,t1\nR2,d,t2\n",
                         "t1,08:00:00,08:00:00,A1,1\nt1,08:02:00,08:02:00,B,2\n"
                         "t2,08:00:00,08:00:00,C,1\nt2,08:02:00,08:02:00,D,2\n");
  // A and its platform A1 are one station; C stands 0.001 degrees (111 m) from it.
  files["stops.txt"] =
      "stop_id,stop_name,stop_lat,stop_lon,location_type,parent_station\n"
      "A,Alpha,0,0,1,\nA1,Alpha platform "
      "1,0,0,0,A\nB,Bravo,0,0.01,,\nC,Charlie,0,0.001,,\nD,Delta,0,0.011,,\n";
  files["routes.txt"] = "route_id,route_short_name,route_type\nR,Red,1\nR2,Blue,1\n";
  files["transfers.txt"] =
      "from_stop_id,to_stop_id,transfer_type,min_transfer_time\n"
      "A1,C,2,240\nC,A,2,180\n"  // the quicker way counts, either way round
      "A1,A,2,60\n"              // within one station: no walk
      "B,D,3,\n";                // no transfer possible
  EXPECT_EQ(testing::NetworkSummary(Import(files).network),
            "line R \"Red\": A 2m/1112 B\nline R2 \"Blue\": C 2m/1112 D\nwalk A-C 3m/111\nfare unknown\n");
}

TEST(FeedImport, PlatformsOfOneNameAreOneStationWhereTheFeedGivesNoParentStations) {
  // A tram feed without parent stations: each direction calls at a platform of its own, A1 one
  // way and A2 (55 m away) the other; another stop named Alpha 5.5 km away is another station.
  FeedFiles files = Feed("R,d,out\nR,d,back\nG,d,far\n",
                         "out,08:00:00,08:00:00,A1,1\nout,08:02:00,08:02:00,B1,2\n"
                         "back,09:00:00,09:00:00,B2,1\nback,09:02:00,09:02:00,A2,2\n"
                         "far,08:00:00,08:00:00,A9,1\nfar,08:03:00,08:03:00,B1,2\n");
  files["stops.txt"] =
      "stop_id,stop_name,stop_lat,stop_lon\n"
      "A1,Alpha,0,0\nA2,Alpha,0,0.0005\nB1,Bravo,0,0.01\nB2,Bravo,0.0005,0.01\nA9,Alpha,0,-0.05\n";
  files["routes.txt"] = "route_id,route_short_name,route_type\nR,Red,0\nG,Green,0\n";
  EXPECT_EQ(testing::NetworkSummary(Import(files).network),
            "line R \"Red\": A1 2m/1112 B1\nline G \"Green\": A9 3m/6672 B1\nfare unknown\n");
  // Where the feed gives parent stations, stops of one name are what the feed says they are.
  files["stops.txt"] =
      "stop_id,stop_name,stop_lat,stop_lon,parent_station\n"
      "A1,Alpha,0,0,\nA2,Alpha,0,0.0005,\nB1,Bravo,0,0.01,\nB2,Bravo,0.0005,0.01,B1\nA9,Alpha,0,-0.05,\n";
  EXPECT_EQ(testing::NetworkSummary(Import(files).network),
            "line R-1 \"Red\" Alpha-Bravo: A1 2m/1112 B1\nline R-2 \"Red\" Bravo-Alpha: B1 2m/1056 A2\n"
            "line G \"Green\": A9 3m/6672 B1\nfare unknown\n");
}

TEST(FeedImport, RouteTypesChooseTheModes) {
  FeedFiles files = Feed("R,d,t1\nBUS,d,t2\n",
                         "t1,08:00:00,08:00:00,A,1\nt1,08:02:00,08:02:00,B,2\n"
                         "t2,08:00:00,08:00:00,C,1\nt2,08:09:00,08:09:00,D,2\n");
  files["routes.txt"] = "route_id,route_short_name,route_type\nR,Red,1\nBUS,7,3\n";
  const ImportedNetwork metro = Import(files);
  EXPECT_EQ(testing::NetworkSummary(metro.network), "line R \"Red\": A 2m/1112 B\nfare unknown\n");
  EXPECT_EQ(metro.warning, "feed: left out 1 route of another mode and 1 station no trip calls at");
  ImportOptions buses;
  buses.routeTypes = {3};
  EXPECT_EQ(testing::NetworkSummary(Import(files, buses).network),
            "line BUS \"7\": C 9m/1112 D\nfare unknown\n");
}

TEST(FeedImport, LeftOutRoutesAndStationsAreCountedInOneWarning) {
  FeedFiles files = Feed("R,d,t1\nX,d,t2\n", "t1,08:00:00,08:00:00,A,1\nt1,08:02:00,08:02:00,B,2\n");
  files["routes.txt"] = "route_id,route_short_name,route_type\nR,Red,1\nX,Empty,1\nY,Empty too,1\n";
  // Two prices: no one flat fare.
  files["fare_attributes.txt"] =
      "fare_id,price,currency_type,payment_method,transfers\nf,2.90,USD,0,\ng,1.45,USD,0,\n";
  const ImportedNetwork imported = Import(files);
  EXPECT_EQ(imported.warning,
            "feed: left out 2 routes with no trips and 3 stations no trip calls at; the fare is not one flat "
            "fare, so no fare is known");
  EXPECT_EQ(imported.network.stations.size(), 2U);
}

TEST(FeedImport, ReadingsAndLatinNamesFromTranslations) {
  FeedFiles files = Feed("R,d,t1\n", "t1,08:00:00,08:00:00,A,1\nt1,08:02:00,08:02:00,B,2\n");
  files["stops.txt"] = "stop_id,stop_name,stop_lat,stop_lon\nA,西朗,0,0\nB,坑口,0,0.01\n";
  files["feed_info.txt"] = "feed_publisher_name,feed_publisher_url,feed_lang\nM,https://m.invalid,zh-CN\n";
  files["translations.txt"] =
      "table_name,field_name,language,translation,record_id,field_value\n"
      "stops,stop_name,zh-Latn-pinyin,xi lang,A,\n"
      "stops,stop_name,en,Xilang,A,\n"
      "stops,stop_name,zh-Latn-pinyin,Keng Kou,,坑口\n";
  const NetworkDescription network = Import(files).network;
  EXPECT_EQ(network.language, "zh-CN");
  ASSERT_EQ(network.stations.size(), 2U);
  EXPECT_EQ(network.stations[0].reading, "xi lang");
  EXPECT_EQ(network.stations[0].latinName, "Xilang");
  EXPECT_EQ(network.stations[1].reading, "keng kou");
  EXPECT_EQ(network.stations[1].latinName, "");
}

TEST(FeedImport, PositionsKeepTheProportionsInsideTheMap) {
  FeedFiles files = Feed("R,d,t1\n",
                         "t1,08:00:00,08:00:00,A,1\nt1,08:02:00,08:02:00,B,2\n"
                         "t1,08:04:00,08:04:00,C,3\n");
  // A square of 0.01 degrees a side, at the equator; the map is wider than high.
  files["stops.txt"] =
      "stop_id,stop_name,stop_lat,stop_lon\nA,Alpha,0,0\nB,Bravo,0,0.01\nC,Charlie,0.01,0.01\n";
  ImportOptions options;
  options.mapWidth = 200;
  options.mapHeight = 100;
  const NetworkDescription network = Import(files, options).network;
  ASSERT_EQ(network.stations.size(), 3U);
  // Height 100 less two margins of 30 leaves 39 pixels for 0.01 degrees, both ways; centred.
  EXPECT_EQ(network.stations[0].x, network.stations[1].x - 39);
  EXPECT_EQ(network.stations[0].y, network.stations[1].y);
  EXPECT_EQ(network.stations[1].x, network.stations[2].x);
  EXPECT_EQ(network.stations[1].y, network.stations[2].y + 39);
  EXPECT_EQ(network.stations[2].y, 30);
  EXPECT_EQ(network.stations[0].x + network.stations[1].x, 199);
}

}  // namespace
}  // namespace velquon::gtfs
