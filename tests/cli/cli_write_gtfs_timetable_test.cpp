// velquon-route --write-gtfs on a network with a timetable writes that timetable: the feed written
// from a feed, from a network file with its converted timetable, or from one with a timetable
// written by hand answers every timed query as the network it was written from does; a line no
// departure rides is left out of the feed.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "network/gtfs/feed_import.h"
#include "network/gtfs/feed_source.h"
#include "tests/cli/cli_run.h"

namespace velquon::cli {
namespace {

namespace fs = std::filesystem;
using testing::Joined;
using testing::RunRoute;

const std::string kData = VELQUON_TEST_DATA;

class WrittenFeed : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = fs::path(::testing::TempDir()) /
              ("velquon_write_gtfs_" + std::string(test->name()) + "_" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  [[nodiscard]] std::string In(const std::string& name) const { return (folder_ / name).string(); }

  // The network written as a feed, and each query answered alike by both.
  void ExpectSameAnswers(const std::string& network, const std::vector<std::vector<std::string>>& queries) {
    const std::string feed = In("written.zip");
    const auto written = RunRoute({"--network", network, "--write-gtfs", feed});
    ASSERT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.err, "");
    for (const std::vector<std::string>& query : queries) {
      std::vector<std::string> fromNetwork{"--network", network};
      std::vector<std::string> fromFeed{"--network", feed};
      fromNetwork.insert(fromNetwork.end(), query.begin(), query.end());
      fromFeed.insert(fromFeed.end(), query.begin(), query.end());
      const auto expected = RunRoute(fromNetwork);
      const auto got = RunRoute(fromFeed);
      EXPECT_EQ(expected.status, 0) << Joined(query) << ": " << expected.err;
      EXPECT_EQ(got.status, expected.status) << Joined(query) << ": " << got.err;
      EXPECT_EQ(got.out, expected.out) << Joined(query);
      EXPECT_EQ(got.err, expected.err) << Joined(query);
    }
  }

  fs::path folder_;
};

// Every kind of timed query on tests/data/gtfs-timetable: a change, a walk alone, past midnight,
// a removed day, arrive by, the last journey and the next departures.
const std::vector<std::vector<std::string>> kTimetableQueries{
    {"--at", "2027-01-04 08:00", "Alpha", "Charlie"},
    {"--at", "2027-01-04 08:00", "Alpha", "Echo"},
    {"--at", "2027-01-04 08:00", "Echo", "Charlie"},
    {"--at", "2027-01-04 23:55", "Alpha", "Bravo"},
    {"--at", "2027-01-05 23:55", "Alpha", "Bravo"},
    {"--arrive-by", "2027-01-04 09:05", "Alpha", "Charlie"},
    {"--at", "2027-01-04 09:00", "--last", "Alpha", "Bravo"},
    {"--at", "2027-01-04 08:00", "--next", "3", "Alpha", "Charlie"},
};

TEST_F(WrittenFeed, FromAFeedAnswersAsTheFeed) {
  ExpectSameAnswers(kData + "/gtfs-timetable", kTimetableQueries);
}

TEST_F(WrittenFeed, FromAFeedWithAnExpressAnswersAsTheFeed) {
  ExpectSameAnswers(kData + "/gtfs-express", {
                                                 {"--at", "2027-01-04 08:00", "West", "East"},
                                                 {"--at", "2027-01-04 08:00", "Mill", "East"},
                                                 {"--at", "2027-01-04 22:55", "West", "East"},
                                                 {"--at", "2027-01-04 08:00", "--next", "4", "West", "East"},
                                                 {"--at", "2027-01-04 08:00", "--last", "West", "Nook"},
                                                 {"--arrive-by", "2027-01-04 21:30", "West", "East"},
                                             });
}

TEST_F(WrittenFeed, FromAConvertedTimetableAnswersAsTheFile) {
  const std::string file = In("metro.toml");
  const auto converted = RunRoute({"--network", kData + "/gtfs-timetable", "--write-network", file});
  ASSERT_EQ(converted.status, 0) << converted.err;
  ExpectSameAnswers(file, kTimetableQueries);
}

const std::vector<std::vector<std::string>> kWrittenQueries{
    {"--at", "2027-01-04 08:03", "Alpha", "Charlie"},
    {"--at", "2027-01-04 08:03", "Alpha", "Delta"},
    {"--at", "2027-01-06 08:03", "Alpha", "Charlie"},
    {"--at", "2027-01-05 00:15", "Alpha", "Charlie"},
    {"--at", "2027-01-04 23:50", "Alpha", "Delta"},
    {"--at", "2027-01-09 07:10", "Alpha", "Charlie"},
    {"--at", "2027-01-04 08:03", "Charlie", "Alpha"},
    {"--at", "2027-01-04 08:03", "Delta", "Charlie"},
    {"--arrive-by", "2027-01-04 08:30", "Alpha", "Delta"},
    {"--at", "2027-01-04 12:00", "--last", "Alpha", "Delta"},
    {"--at", "2027-01-04 08:03", "--next", "2", "Alpha", "Charlie"},
};

TEST_F(WrittenFeed, FromAWrittenTimetableAnswersAsTheFile) {
  ExpectSameAnswers(kData + "/timetable-written.toml", kWrittenQueries);
}

// A line of the file that no departure rides has no trips in the feed, and no route either.
TEST_F(WrittenFeed, LeavesOutALineNoDepartureRides) {
  std::ifstream in(kData + "/timetable-written.toml", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  text +=
      "\n[[line]]\nid = \"green\"\nname = \"Green\"\ncolour = \"#00aa00\"\nstops = [[\"a\", 9000, 12], "
      "[\"d\"]]\n";
  const std::string network = In("green.toml");
  std::ofstream(network, std::ios::binary) << text;
  ExpectSameAnswers(network, kWrittenQueries);
  auto opened = gtfs::OpenFeed(In("written.zip"));
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<gtfs::FeedSource>>(opened));
  auto read = gtfs::ImportFeed(*std::get<std::unique_ptr<gtfs::FeedSource>>(opened));
  ASSERT_TRUE(std::holds_alternative<gtfs::ImportedNetwork>(read)) << ErrorLine(std::get<LoadError>(read));
  const gtfs::ImportedNetwork& back = std::get<gtfs::ImportedNetwork>(read);
  EXPECT_EQ(back.warning, "");
  std::vector<std::string> lines;
  for (const LineDescription& line : back.network.lines) lines.push_back(line.id);
  EXPECT_EQ(lines, (std::vector<std::string>{"red", "blue"}));
  // Its untimed answer still rides it.
  EXPECT_NE(RunRoute({"--network", network, "--by", "distance", "Alpha", "Delta"}).out.find("Green"),
            std::string::npos);
}

// The built-in network has no timetable: its feed keeps the template trips.
TEST_F(WrittenFeed, TheBuiltInNetworkKeepsItsTemplateTrips) {
  const auto written = RunRoute({"--write-gtfs", In("built-in.zip")});
  ASSERT_EQ(written.status, 0) << written.err;
  auto opened = gtfs::OpenFeed(In("built-in.zip"));
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<gtfs::FeedSource>>(opened));
  EXPECT_TRUE(std::get<std::unique_ptr<gtfs::FeedSource>>(opened)->Has("frequencies.txt"));
}

}  // namespace
}  // namespace velquon::cli
