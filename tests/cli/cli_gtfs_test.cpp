// velquon-route with GTFS feeds: --network reads a feed folder or archive, --write-network
// converts one, --write-gtfs writes the network in use, --route-types chooses the modes, and a bad
// feed gets one line and exit status 2.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/cli/cli_run.h"

namespace velquon::cli {
namespace {

using testing::RunRoute;

// A feed folder of two lines meeting at B, a bus route and a stop nobody calls at.
std::string WriteFeedFolder(const std::string& name, const std::string& stopTimesTail = "") {
  // The folder is not cleared first, so a file added to it by one test stays there. Each test
  // therefore passes a folder name of its own, and a rerun simply overwrites the five files
  // written below.
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / name;
  std::filesystem::create_directories(dir);
  // The stream is a temporary, closed and flushed at the end of the statement, so each file is
  // complete on disk before the program is started on the folder.
  const auto write = [&](const char* file, const std::string& text) { std::ofstream(dir / file) << text; };
  write("agency.txt",
        "agency_name,agency_url,agency_timezone,agency_lang\nMetro,https://m.invalid,Etc/UTC,en\n");
  // X is the stop that no row of stop_times.txt names. A and C are served by the bus but also by R
  // and G, so dropping the bus route takes no further station away.
  write("stops.txt",
        "stop_id,stop_name,stop_lat,stop_lon\nA,Alpha,0,0\nB,Bravo,0,0.01\nC,Charlie,0.01,0.01\n"
        "D,Delta,0,0.02\nX,Unused,0.02,0.02\n");
  // In GTFS, route_type 1 is a metro and 3 a bus.
  write("routes.txt", "route_id,route_short_name,route_type\nR,Red,1\nG,Green,1\nBUS,7,3\n");
  write("trips.txt", "route_id,service_id,trip_id\nR,d,r1\nG,d,g1\nBUS,d,b1\n");
  write("stop_times.txt",
        "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
        "r1,08:00:00,08:00:00,A,1\nr1,08:02:00,08:02:00,B,2\nr1,08:04:00,08:04:00,D,3\n"
        "g1,08:00:00,08:00:00,B,1\ng1,08:03:00,08:03:00,C,2\n"
        "b1,08:00:00,08:00:00,A,1\nb1,08:09:00,08:09:00,C,2\n" +
            stopTimesTail);
  return dir.string();
}

// The bus runs straight from Alpha to Charlie, but it is left out by default, so the answer has to
// change at Bravo and name Green. What was left out is told on stderr and does not make the run
// fail: the status stays 0.
TEST(CliGtfs, AnswersOnAFeedAndSaysWhatWasLeftOut) {
  const std::string feed = WriteFeedFolder("cli-feed");
  const auto run = RunRoute({"--network", feed, "Alpha", "Charlie"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err,
            "velquon-route: " + feed + ": left out 1 route of another mode and 1 station no trip calls at\n");
  EXPECT_NE(run.out.find("Alpha"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Green"), std::string::npos) << run.out;
}

TEST(CliGtfs, RouteTypesChooseTheModes) {
  const std::string feed = WriteFeedFolder("cli-feed-buses");
  // With type 3 alone the bus trip b1 remains, calling at A and C. Bravo is served by r1 and g1
  // only, so it must be gone from the list.
  const auto buses = RunRoute({"--network", feed, "--route-types", "3", "--stations"});
  EXPECT_EQ(buses.status, 0) << buses.err;
  EXPECT_NE(buses.out.find("Alpha"), std::string::npos);
  EXPECT_EQ(buses.out.find("Bravo"), std::string::npos) << buses.out;
  // One entry that is no number refuses the whole list, even though the 1 before it is valid.
  const auto bad = RunRoute({"--network", feed, "--route-types", "1,x", "--stations"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(
      bad.err,
      "velquon-route: --route-types takes route_type numbers between commas, such as 1,2 (got \"1,x\")\n");
  const auto noFeed = RunRoute({"--route-types", "1", "--stations"});
  EXPECT_EQ(noFeed.status, 2);
  EXPECT_EQ(noFeed.err,
            "velquon-route: --route-types chooses the modes of a GTFS feed given with --network\n");
}

TEST(CliGtfs, AFeedConvertedToANetworkFileAnswersAlike) {
  const std::string feed = WriteFeedFolder("cli-feed-convert");
  const std::string file = (std::filesystem::path(::testing::TempDir()) / "converted.toml").string();
  ASSERT_EQ(RunRoute({"--network", feed, "--write-network", file}).status, 0);
  const auto fromFeed = RunRoute({"--network", feed, "--stations"});
  const auto fromFile = RunRoute({"--network", file, "--stations"});
  EXPECT_EQ(fromFile.status, 0) << fromFile.err;
  EXPECT_EQ(fromFile.out, fromFeed.out);
  // The bus route and the unused stop were dropped during the conversion, so reading the file back
  // leaves nothing to report.
  EXPECT_EQ(fromFile.err, "");
}

TEST(CliGtfs, TheBuiltInNetworkWrittenAsAFeedLoadsAgain) {
  const std::string zip = (std::filesystem::path(::testing::TempDir()) / "built-in-feed.zip").string();
  const auto written = RunRoute({"--write-gtfs", zip});
  ASSERT_EQ(written.status, 0) << written.err;
  // Writing a feed without asking for a route prints no answer.
  EXPECT_EQ(written.out, "");
  const auto stations = RunRoute({"--network", zip, "--stations"});
  EXPECT_EQ(stations.status, 0) << stations.err;
  EXPECT_NE(stations.out.find("白云大道北"), std::string::npos);
}

// A fare in dollars and cents, answered in both languages and in JSON, and kept through a network
// file into the feed written from it.
TEST(CliGtfs, AFareInDollarsReadsInEitherLanguageAndIsKept) {
  const std::string feed = WriteFeedFolder("cli-feed-dollars");
  // The empty transfers field means unlimited transfers in GTFS, so one ride fare of 2.90 covers
  // the change from Red to Green.
  std::ofstream(std::filesystem::path(feed) / "fare_attributes.txt")
      << "fare_id,price,currency_type,payment_method,transfers\nride,2.90,USD,1,\n";
  const auto english = RunRoute({"--network", feed, "--lang", "en", "Alpha", "Charlie"});
  EXPECT_EQ(english.status, 0) << english.err;
  EXPECT_TRUE(english.out.starts_with("Fare: $2.90\n")) << english.out;
  const auto chinese = RunRoute({"--network", feed, "--lang", "zh", "Alpha", "Charlie"});
  EXPECT_TRUE(chinese.out.starts_with("票价： US$2.90\n")) << chinese.out;
  const auto json = RunRoute({"--network", feed, "--json", "Alpha", "Charlie"});
  // JSON carries the fare as a number, hence 2.9 without the trailing zero, and the currency
  // follows as its own key.
  EXPECT_NE(json.out.find("\"fare\": 2.9,\n  \"currency\": \"USD\",\n"), std::string::npos) << json.out;

  const std::string file = (std::filesystem::path(::testing::TempDir()) / "dollars.toml").string();
  ASSERT_EQ(RunRoute({"--network", feed, "--write-network", file}).status, 0);
  const auto fromFile = RunRoute({"--network", file, "--lang", "en", "Alpha", "Charlie"});
  EXPECT_EQ(fromFile.out, english.out);
  const std::string zip = (std::filesystem::path(::testing::TempDir()) / "dollars.zip").string();
  // This run reads the converted network file, not the first feed, so the dollar fare reaches the
  // archive only if the network file kept it. Comparing whole answers also catches a changed
  // route, distance or time.
  ASSERT_EQ(RunRoute({"--network", file, "--write-gtfs", zip}).status, 0);
  const auto fromZip = RunRoute({"--network", zip, "--lang", "en", "Alpha", "Charlie"});
  EXPECT_EQ(fromZip.out, english.out);
}

TEST(CliGtfs, ABadFeedGetsOneLine) {
  // The extra row names trip r9, which trips.txt lacks. Comparing stderr as a whole proves that
  // one line is printed and nothing after it.
  const std::string feed = WriteFeedFolder("cli-feed-bad", "r9,08:00:00,08:00:00,A,1\n");
  const auto run = RunRoute({"--network", feed, "Alpha", "Charlie"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "velquon-route: " + feed + "/stop_times.txt:9: trip \"r9\" is not in trips.txt\n");
  const std::string notZip = (std::filesystem::path(::testing::TempDir()) / "broken.zip").string();
  std::ofstream(notZip) << "no archive";
  const auto broken = RunRoute({"--network", notZip, "--stations"});
  EXPECT_EQ(broken.status, 2);
  EXPECT_EQ(broken.err,
            "velquon-route: " + notZip + ": cannot be read as a .zip archive: Not a zip archive\n");
}

}  // namespace
}  // namespace velquon::cli
