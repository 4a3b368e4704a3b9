// Bad feeds: each gets one line naming the file, the line and what is wrong, and no network.
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "network/gtfs/feed_export.h"
#include "network/gtfs/feed_import.h"
#include "network/gtfs/feed_source.h"

namespace velquon::gtfs {
namespace {

// Gives the importer a small feed with one file replaced, added or dropped, and checks the exact
// error line that comes back. GoodFeed is the base: one route, one trip and two stops. Each row of
// the two tables below runs the same parameterised test, which changes a fresh copy of that base
// and compares the whole message, so new wording in the importer needs new wording here. The
// remaining tests take the opposite side: a feed at the allowed limits, and feeds read from real
// zip archives, must import, while a file that is no archive must be named in the error.
FeedFiles GoodFeed() {
  return FeedFiles{
      {"agency.txt", "agency_name,agency_url,agency_timezone\nMetro,https://m.invalid,Etc/UTC\n"},
      {"stops.txt", "stop_id,stop_name,stop_lat,stop_lon\nA,Alpha,0,0\nB,Bravo,0,0.01\n"},
      {"routes.txt", "route_id,route_short_name,route_type\nR,Red,1\n"},
      {"trips.txt", "route_id,service_id,trip_id\nR,d,t1\n"},
      {"stop_times.txt",
       "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
       "t1,08:00:00,08:00:00,A,1\nt1,08:02:00,08:02:00,B,2\n"}};
}

// One row of the tables: a single change to the good feed and the message it must cause. Since
// empty text means dropping the file, a row cannot stand for a file that is present but empty.
struct BadFeed {
  // Becomes the end of the test's name, so it may hold letters, digits and underscores and must be
  // unique within its table.
  const char* name;
  std::string file;  // replaced, or dropped when text is empty
  std::string text;
  // Compared whole. It starts with "feed", the name the test gives its in-memory feed.
  std::string error;
};

// Both tables instantiate this one fixture, under the prefixes Faults and Values, so a single row
// can be run by a filter such as Faults/BadFeedTable.GetsOneLineAndNoNetwork/missing_file.
class BadFeedTable : public ::testing::TestWithParam<BadFeed> {};

// The good feed is built anew for each row, so no row sees another's change. The one change must
// be the first fault the importer meets, or the message would be about something else.
TEST_P(BadFeedTable, GetsOneLineAndNoNetwork) {
  FeedFiles files = GoodFeed();
  if (GetParam().text.empty()) {
    files.erase(GetParam().file);
  } else {
    // Indexing adds the file when the good feed has none of that name, which the rows for
    // transfers.txt, shapes.txt, fare_attributes.txt and fare_products.txt rely on.
    files[GetParam().file] = GetParam().text;
  }
  const auto feed = MemoryFeed("feed", std::move(files));
  const auto imported = ImportFeed(*feed);
  // A fatal assertion, because taking the error from a variant that holds a network would throw.
  ASSERT_TRUE(std::holds_alternative<LoadError>(imported));
  EXPECT_EQ(ErrorLine(std::get<LoadError>(imported)), GetParam().error);
}

constexpr std::string_view kTimesHeader = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n";

INSTANTIATE_TEST_SUITE_P(
    Faults, BadFeedTable,
    ::testing::Values(
        BadFeed{"missing_file", "stop_times.txt", "", "feed/stop_times.txt: is missing, and a feed needs it"},
        BadFeed{"missing_column", "stops.txt", "stop_id,stop_name,stop_lon\nA,Alpha,0\n",
                "feed/stops.txt:1: has no column \"stop_lat\""},
        BadFeed{"unknown_trip", "stop_times.txt",
                std::string(kTimesHeader) + "t1,08:00:00,08:00:00,A,1\nt9,08:02:00,08:02:00,B,2\n",
                "feed/stop_times.txt:3: trip \"t9\" is not in trips.txt"},
        BadFeed{"unknown_stop", "stop_times.txt",
                std::string(kTimesHeader) + "t1,08:00:00,08:00:00,A,1\nt1,08:02:00,08:02:00,Z,2\n",
                "feed/stop_times.txt:3: stop \"Z\" is not in stops.txt"},
        BadFeed{"not_a_time", "stop_times.txt",
                std::string(kTimesHeader) + "t1,08:00:00,08:00:00,A,1\nt1,8h02,08:02:00,B,2\n",
                "feed/stop_times.txt:3: arrival_time \"8h02\" is not a time"},
        BadFeed{"minutes_past_59", "stop_times.txt",
                std::string(kTimesHeader) + "t1,08:00:00,08:00:00,A,1\nt1,08:02:00,08:60:00,B,2\n",
                "feed/stop_times.txt:3: departure_time \"08:60:00\" is not a time"},
        BadFeed{"a_quoted_line_break_counts", "stop_times.txt",
                std::string(kTimesHeader) + "t1,08:00:00,08:00:00,\"A\",1\n\"t\n1\",08:02:00,08:02:00,B,2\n",
                "feed/stop_times.txt:3: trip \"t\\n1\" is not in trips.txt"},
        BadFeed{"sequence_not_a_number", "stop_times.txt",
                std::string(kTimesHeader) + "t1,08:00:00,08:00:00,A,one\n",
                "feed/stop_times.txt:2: stop_sequence \"one\" is not a whole number"},
        BadFeed{"unknown_route", "trips.txt", "route_id,service_id,trip_id\nQ,d,t1\n",
                "feed/trips.txt:2: route \"Q\" is not in routes.txt"},
        BadFeed{"unknown_parent", "stops.txt",
                "stop_id,stop_name,stop_lat,stop_lon,parent_station\nA,Alpha,0,0,\nB,Bravo,0,0.01,S\n",
                "feed/stops.txt:3: parent_station \"S\" is not in stops.txt"},
        BadFeed{"latitude_not_a_number", "stops.txt",
                "stop_id,stop_name,stop_lat,stop_lon\nA,Alpha,north,0\n",
                "feed/stops.txt:2: stop_lat \"north\" is not a number"},
        // Prices are checked at their row, with the reason that holds.
        BadFeed{"price_too_large", "fare_attributes.txt", "fare_id,price,currency_type\nf,1e30,USD\n",
                "feed/fare_attributes.txt:2: price \"1e30\" must not be more than 10000000"},
        BadFeed{"price_below_zero", "fare_attributes.txt", "fare_id,price,currency_type\nf,-2.90,USD\n",
                "feed/fare_attributes.txt:2: price \"-2.90\" must not be less than 0"},
        BadFeed{"price_not_a_number", "fare_attributes.txt", "fare_id,price,currency_type\nf,nan,USD\n",
                "feed/fare_attributes.txt:2: price \"nan\" is not a number"},
        BadFeed{"price_with_a_fraction_of_a_cent", "fare_attributes.txt",
                "fare_id,price,currency_type\nf,2.905,USD\n",
                "feed/fare_attributes.txt:2: price \"2.905\" has more than 2 decimals"},
        BadFeed{"price_without_currency", "fare_attributes.txt", "fare_id,price,currency_type\nf,2.90,\n",
                "feed/fare_attributes.txt:2: no currency_type"},
        BadFeed{"unknown_currency", "fare_attributes.txt", "fare_id,price,currency_type\nf,2.90,usd\n",
                "feed/fare_attributes.txt:2: currency_type \"usd\" is not an ISO 4217 currency code"},
        BadFeed{"product_amount_in_yen_with_decimals", "fare_products.txt",
                "fare_product_id,amount,currency\nride,170.5,JPY\n",
                "feed/fare_products.txt:2: amount \"170.5\" must be whole in this currency"},
        BadFeed{"no_metro", "routes.txt", "route_id,route_short_name,route_type\nR,Red,3\n",
                "feed: has no trip of the modes read (route_type 0, 1, 2, 12)"}),
    [](const ::testing::TestParamInfo<BadFeed>& info) { return std::string(info.param.name); });

// NaN and infinity are refused as not being numbers, while 91 and 1e308 are read as numbers and
// fail the range. Text is judged by code point, not by byte: C2 85 is valid UTF-8 for the control
// character U+0085 and is refused as such, while a lone E9 is refused as not being UTF-8.
constexpr std::string_view kStopsHeader = "stop_id,stop_name,stop_lat,stop_lon\n";
// With types given, the child's type decides what its parent must be: a platform needs a station,
// a boarding area needs a platform, and a station may have no parent. An empty type on a stop with
// a parent is held to the platform's rule. Two stations that name each other are reported as a
// cycle rather than as stations with parents.
constexpr std::string_view kTypedStopsHeader =
    "stop_id,stop_name,stop_lat,stop_lon,location_type,parent_station\n";
constexpr std::string_view kUntypedStopsHeader = "stop_id,stop_name,stop_lat,stop_lon,parent_station\n";
// min_transfer_time is in seconds, and the most allowed is 30000, which is 500 minutes. 2147483647
// is the largest signed 32-bit value, so the range has to hold for the number as read, before any
// sum that could overflow.
constexpr std::string_view kTransfersHeader = "from_stop_id,to_stop_id,transfer_type,min_transfer_time\n";

// Joins a header and its rows into one file's text. The header must end in a line break, as the
// ones above do, or the first row would run into it.
std::string Text(std::string_view header, std::string_view rows) {
  return std::string(header) + std::string(rows);
}

// Values that would make an answer wrong, hang the import or break a line of output: each refused at
// its row, with the real reason.
INSTANTIATE_TEST_SUITE_P(
    Values, BadFeedTable,
    ::testing::Values(
        BadFeed{"latitude_nan", "stops.txt", Text(kStopsHeader, "A,Alpha,nan,0\nB,Bravo,0,0.01\n"),
                "feed/stops.txt:2: stop_lat \"nan\" is not a number"},
        BadFeed{"longitude_minus_inf", "stops.txt", Text(kStopsHeader, "A,Alpha,0,0\nB,Bravo,0,-inf\n"),
                "feed/stops.txt:3: stop_lon \"-inf\" is not a number"},
        BadFeed{"latitude_91", "stops.txt", Text(kStopsHeader, "A,Alpha,91,0\nB,Bravo,0,0.01\n"),
                "feed/stops.txt:2: stop_lat \"91\" is not between -90 and 90 degrees"},
        BadFeed{"latitude_1e308", "stops.txt", Text(kStopsHeader, "A,Alpha,1e308,0\nB,Bravo,0,0.01\n"),
                "feed/stops.txt:2: stop_lat \"1e308\" is not between -90 and 90 degrees"},
        BadFeed{"longitude_540", "stops.txt", Text(kStopsHeader, "A,Alpha,0,0\nB,Bravo,0,540\n"),
                "feed/stops.txt:3: stop_lon \"540\" is not between -180 and 180 degrees"},
        BadFeed{"shape_latitude_95", "shapes.txt",
                "shape_id,shape_pt_lat,shape_pt_lon,shape_pt_sequence\ns,95,0,1\n",
                "feed/shapes.txt:2: shape_pt_lat \"95\" is not between -90 and 90 degrees"},
        BadFeed{"distance_nan", "stop_times.txt",
                "trip_id,arrival_time,departure_time,stop_id,stop_sequence,shape_dist_traveled\n"
                "t1,08:00:00,08:00:00,A,1,0\nt1,08:02:00,08:02:00,B,2,nan\n",
                "feed/stop_times.txt:3: shape_dist_traveled \"nan\" is not a number"},
        BadFeed{
            "distance_past_any_line", "stop_times.txt",
            "trip_id,arrival_time,departure_time,stop_id,stop_sequence,shape_dist_traveled\n"
            "t1,08:00:00,08:00:00,A,1,0\nt1,08:02:00,08:02:00,B,2,1e300\n",
            "feed: makes no network: line.0.stop.0: line \"R\" runs more than 10000000 metres from its first "
            "stop to \"B\", the most a line may"},
        BadFeed{
            "hop_of_days", "stop_times.txt",
            std::string(kTimesHeader) + "t1,08:00:00,08:00:00,A,1\nt1,999:00:00,999:00:00,B,2\n",
            "feed: makes no network: line.0.stop.0: line \"R\" runs more than 5000 minutes from its first "
            "stop to \"B\", the most a line may"},
        BadFeed{"transfer_time_2_31", "transfers.txt", Text(kTransfersHeader, "A,B,2,2147483647\n"),
                "feed/transfers.txt:2: min_transfer_time \"2147483647\" is not from 0 to 30000 seconds (500 "
                "minutes, the longest walk)"},
        BadFeed{
            "transfer_time_negative", "transfers.txt", Text(kTransfersHeader, "A,B,2,-60\n"),
            "feed/transfers.txt:2: min_transfer_time \"-60\" is not from 0 to 30000 seconds (500 minutes, "
            "the longest walk)"},
        BadFeed{"parent_is_a_platform", "stops.txt",
                Text(kTypedStopsHeader, "A,Alpha,0,0,0,\nB,Bravo,0,0.01,0,A\n"),
                "feed/stops.txt:3: parent_station \"A\" is a platform (location_type 0), not a station"},
        BadFeed{"parent_is_an_entrance", "stops.txt",
                Text(kTypedStopsHeader, "A,Alpha,0,0,2,\nB,Bravo,0,0.01,,A\n"),
                "feed/stops.txt:3: parent_station \"A\" is an entrance (location_type 2), not a station"},
        BadFeed{
            "a_station_with_a_parent", "stops.txt",
            Text(kTypedStopsHeader, "S,Sierra,0,0,1,\nA,Alpha,0,0,1,S\nB,Bravo,0,0.01,,\n"),
            "feed/stops.txt:3: stop \"A\" is a station (location_type 1), which has no parent_station, but "
            "names \"S\""},
        BadFeed{
            "a_boarding_area_of_a_station", "stops.txt",
            Text(kTypedStopsHeader, "S,Sierra,0,0,1,\nA,Alpha,0,0,0,S\nX,Board,0,0,4,S\nB,Bravo,0,0.01,,\n"),
            "feed/stops.txt:4: parent_station \"S\" of a boarding area is a station (location_type 1), not "
            "a platform"},
        BadFeed{"location_type_9", "stops.txt", Text(kTypedStopsHeader, "A,Alpha,0,0,9,\nB,Bravo,0,0.01,,\n"),
                "feed/stops.txt:2: location_type \"9\" is not one of 0 to 4"},
        BadFeed{
            "parents_in_a_cycle", "stops.txt", Text(kUntypedStopsHeader, "A,Alpha,0,0,B\nB,Bravo,0,0.01,A\n"),
            "feed/stops.txt:3: parent_station \"A\" leads back to \"B\": the parent stations form a cycle"},
        BadFeed{
            "typed_parents_in_a_cycle", "stops.txt",
            Text(kTypedStopsHeader, "A,Alpha,0,0,1,B\nB,Bravo,0,0.01,1,A\n"),
            "feed/stops.txt:3: parent_station \"A\" leads back to \"B\": the parent stations form a cycle"},
        BadFeed{
            "its_own_parent", "stops.txt", Text(kUntypedStopsHeader, "A,Alpha,0,0,A\nB,Bravo,0,0.01,\n"),
            "feed/stops.txt:2: parent_station \"A\" leads back to \"A\": the parent stations form a cycle"},
        BadFeed{
            "untyped_parent_with_a_parent", "stops.txt",
            Text(kUntypedStopsHeader, "A,Alpha,0,0,\nB,Bravo,0,0.01,A\nC,Charlie,0,0.02,B\n"),
            "feed/stops.txt:4: parent_station \"B\" has a parent_station of its own, so it is no station"},
        BadFeed{"name_not_utf8", "stops.txt", Text(kStopsHeader, "A,Alph\xe9,0,0\nB,Bravo,0,0.01\n"),
                "feed/stops.txt:2: stop_name is not UTF-8 (byte 0xE9)"},
        BadFeed{"name_with_escape", "stops.txt", Text(kStopsHeader, "A,\x1b[31mAlpha,0,0\nB,Bravo,0,0.01\n"),
                "feed/stops.txt:2: stop_name holds a control character (U+001B)"},
        BadFeed{"name_with_a_line_break", "stops.txt",
                Text(kStopsHeader, "A,\"Al\npha\",0,0\nB,Bravo,0,0.01\n"),
                "feed/stops.txt:2: stop_name holds a control character (U+000A)"},
        BadFeed{"id_with_a_c1_control", "stops.txt",
                Text(kStopsHeader, "A,Alpha,0,0\nB\xc2\x85,Bravo,0,0.01\n"),
                "feed/stops.txt:3: stop_id holds a control character (U+0085)"},
        BadFeed{"route_name_with_a_tab", "routes.txt",
                "route_id,route_short_name,route_type\nR,\"Re\td\",1\n",
                "feed/routes.txt:2: route_short_name holds a control character (U+0009)"},
        BadFeed{"agency_not_utf8", "agency.txt", "agency_name,agency_url,agency_timezone\nM\xff,u,Etc/UTC\n",
                "feed/agency.txt:2: agency_name is not UTF-8 (byte 0xFF)"}),
    [](const ::testing::TestParamInfo<BadFeed>& info) { return std::string(info.param.name); });

// A feed at the edges of what is allowed converts to a network file that loads again as it was, and
// to a feed that imports again.
TEST(BadFeed, AFeedAtTheLimitsConvertsToFilesThatLoadAgain) {
  FeedFiles files = GoodFeed();
  // Stop A's name needs escaping in both formats: it holds quotes, a comma and two backslashes.
  // B's holds U+200C and U+200F, which are format characters and not control characters, so they
  // must pass. C's mixes accented Latin, Chinese and an emoji of four UTF-8 bytes. A's longitude
  // of -180 is the very edge of the range.
  files["stops.txt"] = Text(kStopsHeader,
                            "A,\"The \"\"Loop\"\", east \\\\\",0,-180\nB,می\u200cرود\u200f,0,-179.99\n"
                            "C,Café 西朗 🚇,0,-179.98\n");
  // From 08:00 to 91:20 is 83 hours and 20 minutes, exactly the 5000 minutes a line may run from
  // its first stop. Hours past 24 count on from the service day.
  files["stop_times.txt"] = std::string(kTimesHeader) +
                            "t1,08:00:00,08:00:00,A,1\nt1,08:02:00,08:02:00,B,2\nt1,91:20:00,91:20:00,C,3\n";
  // The longest walk allowed: 30000 / 60 gives the 500 minutes expected below.
  files["transfers.txt"] = Text(kTransfersHeader, "A,C,2,30000\n");
  const auto imported = ImportFeed(*MemoryFeed("feed", files));
  ASSERT_TRUE(std::holds_alternative<ImportedNetwork>(imported)) << ErrorLine(std::get<LoadError>(imported));
  const NetworkDescription& network = std::get<ImportedNetwork>(imported).network;
  // Fatal, since the next line indexes the vector and an empty one has no element 0.
  ASSERT_EQ(network.walks.size(), 1U);
  EXPECT_EQ(network.walks[0].minutes, 500);
  const auto read = ParseNetworkFile(WriteNetworkFile(network), "converted.toml");
  ASSERT_TRUE(std::holds_alternative<NetworkDescription>(read)) << ErrorLine(std::get<LoadError>(read));
  // The network file has to give back an equal description, names and limits included. The path
  // through an exported feed below is held to less: it must import and keep its three stations.
  EXPECT_EQ(std::get<NetworkDescription>(read), network);
  const auto again = ImportFeed(*MemoryFeed("written", ExportFeed(network)));
  ASSERT_TRUE(std::holds_alternative<ImportedNetwork>(again)) << ErrorLine(std::get<LoadError>(again));
  EXPECT_EQ(std::get<ImportedNetwork>(again).network.stations.size(), 3U);
}

TEST(BadFeed, AnUnreadableZipIsNamed) {
  const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "not-a-feed.zip";
  // The stream is a temporary that is destroyed at the end of this statement, which flushes and
  // closes the file before OpenFeed reads it.
  std::ofstream(path) << "this is no archive";
  const auto opened = OpenFeed(path.string());
  ASSERT_TRUE(std::holds_alternative<LoadError>(opened));
  EXPECT_EQ(ErrorLine(std::get<LoadError>(opened)),
            path.string() + ": cannot be read as a .zip archive: Not a zip archive");
}

TEST(BadFeed, AFeedInAZipReadsAsInAFolder) {
  // The three zip tests share one temporary folder, so each writes under a file name of its own
  // and they can run side by side.
  const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "good-feed.zip";
  // WriteFeedZip answers with a monostate when the archive was written; any other alternative ends
  // the test before the file is opened.
  ASSERT_TRUE(std::holds_alternative<std::monostate>(WriteFeedZip(path.string(), GoodFeed())));
  auto opened = OpenFeed(path.string());
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<FeedSource>>(opened));
  const auto imported = ImportFeed(*std::get<std::unique_ptr<FeedSource>>(opened));
  ASSERT_TRUE(std::holds_alternative<ImportedNetwork>(imported)) << ErrorLine(std::get<LoadError>(imported));
  // The one trip of route R makes one line. This also shows that the unchanged base imports, so
  // the rows above fail through their own change.
  EXPECT_EQ(std::get<ImportedNetwork>(imported).network.lines.size(), 1U);
}

TEST(BadFeed, AFeedPackedInOneFolderOfTheZipReads) {
  const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "packed-feed.zip";
  FeedFiles packed;
  // The temporary map lives until the loop ends, so the references into it hold. stops.txt, for
  // one, is packed as metro-gtfs/stops.txt, and the reader must still find it by its plain name.
  for (auto& [name, text] : GoodFeed()) packed.emplace("metro-gtfs/" + name, text);
  ASSERT_TRUE(std::holds_alternative<std::monostate>(WriteFeedZip(path.string(), packed)));
  auto opened = OpenFeed(path.string());
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<FeedSource>>(opened));
  const auto imported = ImportFeed(*std::get<std::unique_ptr<FeedSource>>(opened));
  ASSERT_TRUE(std::holds_alternative<ImportedNetwork>(imported)) << ErrorLine(std::get<LoadError>(imported));
}

}  // namespace
}  // namespace velquon::gtfs
