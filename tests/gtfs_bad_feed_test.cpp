// Bad feeds: each gets one line naming the file, the line and what is wrong, and no network.
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "network/gtfs/feed_import.h"
#include "network/gtfs/feed_source.h"

namespace velquon::gtfs {
namespace {

// The smallest feed these tests import: one route of type 1 with one trip over two stops, two
// minutes apart. Each call returns a new map, so a test can change its copy freely. It has to stay
// valid, because every bad case swaps a single file and expects the error to come from that file's
// change.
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

// One row of the table. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits and underscores.
struct BadFeed {
  const char* name;
  std::string file;  // replaced, or dropped when text is empty
  std::string text;
  std::string error;
};

class BadFeedTable : public ::testing::TestWithParam<BadFeed> {};

// Starts from the good feed, spoils one file and compares the whole error line, so a change of
// wording, file name or line number fails the row.
TEST_P(BadFeedTable, GetsOneLineAndNoNetwork) {
  FeedFiles files = GoodFeed();
  // Empty text means that the file is absent, so a row cannot describe a file that is present but
  // has no content.
  if (GetParam().text.empty()) {
    files.erase(GetParam().file);
  } else {
    files[GetParam().file] = GetParam().text;
  }
  // The name given here is the prefix of every expected error, as in "feed/stops.txt:1".
  const auto feed = MemoryFeed("feed", std::move(files));
  const auto imported = ImportFeed(*feed);
  // This has to stop the test on failure, since std::get on the other alternative would throw.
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
        BadFeed{"no_metro", "routes.txt", "route_id,route_short_name,route_type\nR,Red,3\n",
                "feed: has no trip of the modes read (route_type 0, 1, 2, 12)"}),
    [](const ::testing::TestParamInfo<BadFeed>& info) { return std::string(info.param.name); });

TEST(BadFeed, AnUnreadableZipIsNamed) {
  const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "not-a-feed.zip";
  // The stream is a temporary, so the text is flushed and the file closed at the end of this
  // statement, before OpenFeed reads it.
  std::ofstream(path) << "this is no archive";
  const auto opened = OpenFeed(path.string());
  ASSERT_TRUE(std::holds_alternative<LoadError>(opened));
  EXPECT_EQ(ErrorLine(std::get<LoadError>(opened)),
            path.string() + ": cannot be read as a .zip archive: Not a zip archive");
}

// Writes the good feed to an archive and imports it from there, covering the writer and the reader
// together.
TEST(BadFeed, AFeedInAZipReadsAsInAFolder) {
  const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "good-feed.zip";
  // The monostate alternative is the writer's success result.
  ASSERT_TRUE(std::holds_alternative<std::monostate>(WriteFeedZip(path.string(), GoodFeed())));
  auto opened = OpenFeed(path.string());
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<FeedSource>>(opened));
  // The variant keeps ownership of the source, so it must outlive this call.
  const auto imported = ImportFeed(*std::get<std::unique_ptr<FeedSource>>(opened));
  // The streamed message is evaluated only when the assertion fails, so std::get does not throw on
  // a successful import.
  ASSERT_TRUE(std::holds_alternative<ImportedNetwork>(imported)) << ErrorLine(std::get<LoadError>(imported));
  // The feed's single route becomes a single line.
  EXPECT_EQ(std::get<ImportedNetwork>(imported).network.lines.size(), 1U);
}

// Archive members may sit under one top folder, here "metro-gtfs/stops.txt" in place of
// "stops.txt".
TEST(BadFeed, AFeedPackedInOneFolderOfTheZipReads) {
  const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "packed-feed.zip";
  FeedFiles packed;
  for (auto& [name, text] : GoodFeed()) packed.emplace("metro-gtfs/" + name, text);
  ASSERT_TRUE(std::holds_alternative<std::monostate>(WriteFeedZip(path.string(), packed)));
  auto opened = OpenFeed(path.string());
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<FeedSource>>(opened));
  const auto imported = ImportFeed(*std::get<std::unique_ptr<FeedSource>>(opened));
  ASSERT_TRUE(std::holds_alternative<ImportedNetwork>(imported)) << ErrorLine(std::get<LoadError>(imported));
}

}  // namespace
}  // namespace velquon::gtfs
