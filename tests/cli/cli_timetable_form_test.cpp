// velquon-route --write-network on a feed with a timetable (tests/data/gtfs-timetable) writes the
// timetable in its converted form beside the network file, which names it: the file then answers
// every timed query as the feed does, and a timetable it names that is missing, damaged, hostile
// or of another version is one line and exit status 2. A network file may name a GTFS archive
// instead, read as the feed's timetable.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "network/gtfs/feed_source.h"
#include "network/gtfs/timetable_file.h"
#include "network/network_file.h"
#include "tests/cli/cli_run.h"

namespace velquon::cli {
namespace {

namespace fs = std::filesystem;
using testing::RunRoute;

// Converts the timetable feed by running the command itself, then checks the pair of files it
// leaves, metro.toml and metro.timetable.bin, mostly through further runs of the command. The
// fixture's SetUp makes a fresh pair for each of its tests, which use it as written or edit,
// replace or remove one of the two. Pairs that should work go through ExpectAnswersAsTheFeed,
// which compares with live runs on the feed, so no expected journeys are stored here; pairs that
// should be refused go through ExpectOneLine. Tests outside the fixture make their own input, and
// the last only parses text in memory.
const std::string kFeed = std::string(VELQUON_TEST_DATA) + "/gtfs-timetable";

// The feed written as a network file in a folder of its own, removed after the test.
class ConvertedTimetable : public ::testing::Test {
 protected:
  // The ASSERTs stop a test whose conversion failed: after a fatal failure here GoogleTest skips
  // the test's body but still calls TearDown, so the folder goes either way.
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = fs::path(::testing::TempDir()) /
              ("velquon_timetable_form_" + std::string(test->name()) + "_" + std::to_string(getpid()));
    // A process id can come round again, so a folder left by a run that was killed is cleared
    // first; an old archive in it would otherwise hide that none was written.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    const auto written = RunRoute({"--network", kFeed, "--write-network", File()});
    ASSERT_EQ(written.status, 0) << written.err;
    ASSERT_EQ(written.err, "");
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  [[nodiscard]] std::string File() const { return (folder_ / "metro.toml").string(); }
  // The command picks this name, not the test: metro.toml gives metro.timetable.bin, as again.toml
  // gives again.timetable.bin further down.
  [[nodiscard]] std::string Archive() const { return (folder_ / "metro.timetable.bin").string(); }

  fs::path folder_;
};

// One line on the error stream, exit status 2 and nothing on the answer's stream.
void ExpectOneLine(const std::vector<std::string>& args, const std::string& begins) {
  const auto run = RunRoute(args);
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_EQ(run.out, "");
  // Only the start is compared, so a caller may pass just the path at fault and leave the rest of
  // the wording open.
  EXPECT_TRUE(run.err.starts_with("velquon-route: " + begins)) << run.err;
  // The first newline must also be the last character, which allows exactly one line. On an empty
  // stream both sides would be npos and equal, so it is the check above that catches silence.
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

TEST_F(ConvertedTimetable, TheFileNamesTheArchiveBesideIt) {
  EXPECT_TRUE(fs::is_regular_file(Archive()));
  const auto read = ReadNetworkFile(File());
  ASSERT_TRUE(std::holds_alternative<NetworkDescription>(read)) << ErrorLine(std::get<LoadError>(read));
  // The name is kept without its folder, since the archive is looked for beside the network file.
  EXPECT_EQ(std::get<NetworkDescription>(read).timetableFile, "metro.timetable.bin");
  EXPECT_EQ(std::get<NetworkDescription>(read).timetableRouteTypes, (std::vector<std::int32_t>{0, 1, 2, 12}));
}

// Every kind of timed query, and the calendar's bounds and a journey that does not run.
const std::vector<std::vector<std::string>>& TimedQueries() {
  // Built once, on the first call, and handed out by reference. The query for 2100-01-01 lies one
  // day past the calendar's end, 2099-12-31, so it compares error lines rather than journeys.
  static const std::vector<std::vector<std::string>> queries{
      {"--at", "2027-01-04 08:00", "Alpha", "Charlie"},
      {"--at", "2027-01-04 08:00", "Alpha", "Echo"},
      {"--at", "2027-01-04 23:55", "Alpha", "Bravo"},
      {"--at", "2027-01-05 23:55", "Alpha", "Bravo"},
      {"--arrive-by", "2027-01-04 06:05", "Alpha", "Charlie"},
      {"--at", "2027-01-04 09:00", "--last", "Alpha", "Bravo"},
      {"--at", "2027-01-04 08:00", "--next", "3", "Alpha", "Charlie"},
      {"--compare", "--at", "2027-01-04 08:00", "Alpha", "Charlie"},
      {"--lang", "zh", "--at", "2027-01-04 22:55", "Alpha", "Bravo"},
      {"--json", "--at", "2027-01-04 08:00", "Alpha", "Charlie"},
      {"--json", "--arrive-by", "2027-01-04 08:30", "Alpha", "Charlie"},
      {"--json", "--at", "2027-01-04 08:00", "--next", "3", "Alpha", "Charlie"},
      {"--json", "--at", "2027-01-04 09:00", "--last", "Alpha", "Bravo"},
      {"--at", "2100-01-01 08:00", "Alpha", "Charlie"},
      {"--at", "2027-01-04 08:00", "Echo", "Alpha"}};
  return queries;
}

// The same query runs on the feed and on the file, and the two runs must agree in status, answer
// and errors. Status 0 is not asked for, as the queries include one outside the calendar; a caller
// that needs a success has to check it itself.
void ExpectAnswersAsTheFeed(const std::string& file) {
  for (const auto& query : TimedQueries()) {
    std::vector<std::string> onFeed{"--network", kFeed};
    std::vector<std::string> onFile{"--network", file};
    onFeed.insert(onFeed.end(), query.begin(), query.end());
    onFile.insert(onFile.end(), query.begin(), query.end());
    const auto feed = RunRoute(onFeed);
    const auto fromFile = RunRoute(onFile);
    EXPECT_EQ(fromFile.status, feed.status) << testing::Joined(query);
    EXPECT_EQ(fromFile.out, feed.out) << testing::Joined(query);
    // A date outside the calendar is the timetable's, not a feed's, where a network file reads it.
    std::string err = feed.err;
    if (const std::size_t at = err.find("the feed's calendar"); at != std::string::npos)
      err.replace(at, std::string("the feed's calendar").size(), "the timetable's calendar");
    EXPECT_EQ(fromFile.err, err) << testing::Joined(query);
  }
}

// Binary mode keeps the archive's bytes as they are. A file that cannot be opened reads as an
// empty string, so callers notice it only through what they check next.
std::string TextOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

TEST_F(ConvertedTimetable, AnswersEveryTimedQueryAsTheFeed) {
  // Without this check a plain GTFS archive under the same name would pass too, since a network
  // file may name either.
  EXPECT_TRUE(gtfs::HasTimetableFileMark(TextOf(Archive())));
  ExpectAnswersAsTheFeed(File());
}

// A maintainer may point the key at a feed's own GTFS archive: it is read as the feed's timetable.
TEST_F(ConvertedTimetable, ANetworkFileNamingAGtfsArchiveAnswersAsTheFeed) {
  gtfs::FeedFiles files;
  for (const auto& entry : fs::directory_iterator(kFeed))
    files[entry.path().filename().string()] = TextOf(entry.path().string());
  ASSERT_TRUE(
      std::holds_alternative<std::monostate>(gtfs::WriteFeedZip((folder_ / "feed.zip").string(), files)));
  std::string text = TextOf(File());
  const std::size_t at = text.find("\"metro.timetable.bin\"");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, std::string("\"metro.timetable.bin\"").size(), "\"feed.zip\"");
  WriteText(File(), text);
  // With the converted archive gone, the answers can come only from feed.zip.
  fs::remove(Archive());
  ExpectAnswersAsTheFeed(File());
  // Written again, the network takes the timetable along in the converted form.
  const std::string again = (folder_ / "again.toml").string();
  ASSERT_EQ(RunRoute({"--network", File(), "--write-network", again}).status, 0);
  EXPECT_TRUE(gtfs::HasTimetableFileMark(TextOf((folder_ / "again.timetable.bin").string())));
  ExpectAnswersAsTheFeed(again);
}

// The calendar and the time zone are named as what the network file holds: its timetable, whose
// zone is the agency_timezone of the feed it was converted from.
TEST_F(ConvertedTimetable, ItsCalendarAndZoneAreTheTimetables) {
  ExpectOneLine({"--network", File(), "--at", "2026-12-31 08:00", "Alpha", "Charlie"},
                "2026-12-31 is outside the timetable's calendar, which runs from 2027-01-01 to 2099-12-31");
  fs::create_directories(folder_ / "feed");
  for (const auto& entry : fs::directory_iterator(kFeed)) {
    std::string text = TextOf(entry.path().string());
    // Both zone names are 12 characters long. If agency.txt did not name Europe/Paris, find would
    // give npos and replace would throw, so the test cannot go on with an unchanged feed.
    if (entry.path().filename() == "agency.txt") text.replace(text.find("Europe/Paris"), 12, "Mars/Olympus");
    WriteText((folder_ / "feed" / entry.path().filename()).string(), text);
  }
  const std::string mars = (folder_ / "mars.toml").string();
  // An unknown zone does not stop the conversion; it is reported by the queries that need the
  // zone, here --at now and the times of --json.
  ASSERT_EQ(RunRoute({"--network", (folder_ / "feed").string(), "--write-network", mars}).status, 0);
  const std::string zone =
      "the timetable's time zone, and \"Mars/Olympus\", the agency_timezone of the feed it "
      "comes from, is not one this system knows";
  ExpectOneLine({"--network", mars, "--at", "now", "Alpha", "Charlie"}, "--at now needs " + zone);
  ExpectOneLine({"--network", mars, "--json", "--at", "2027-01-04 08:00", "Alpha", "Charlie"},
                "--json writes times in " + zone);
  // The feed itself says it as a feed does.
  ExpectOneLine(
      {"--network", (folder_ / "feed").string(), "--at", "now", "Alpha", "Charlie"},
      "--at now needs the feed's time zone, and agency.txt's agency_timezone \"Mars/Olympus\" is not "
      "one this system knows");
}

TEST_F(ConvertedTimetable, AConvertedTimetableDamagedOrOfAnotherVersionIsOneLine) {
  const std::string good = TextOf(Archive());
  const std::vector<std::string> query{"--network", File(), "--at", "2027-01-04 08:00", "Alpha", "Charlie"};
  std::string bytes = good;
  // Flipping the lowest bit of one byte in the middle leaves the length and the version as they
  // were, so the digest is what gives it away.
  bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 1);
  WriteText(Archive(), bytes);
  ExpectOneLine(query, Archive() + ": does not match its digest: the file is damaged");
  bytes = good;
  // The byte at offset 8 belongs to the format version: set to 9, it is reported as version 9, and
  // not as a digest that fails to match.
  bytes[8] = 9;
  WriteText(Archive(), bytes);
  ExpectOneLine(
      query, Archive() + ": is a converted timetable of format version 9, and this program reads version 2");
  WriteText(Archive(), good.substr(0, good.size() / 3));
  ExpectOneLine(query, Archive() + ": is not as long as its header says");
}

TEST_F(ConvertedTimetable, OtherRouteTypesThanItHoldsAreOneLine) {
  std::string text = TextOf(File());
  const std::size_t at = text.find("route-types = [0, 1, 2, 12]");
  ASSERT_NE(at, std::string::npos);
  // Type 1 is among the types the archive holds, and it is still refused: being covered by the
  // archive's list is not enough.
  text.replace(at, std::string("route-types = [0, 1, 2, 12]").size(), "route-types = [1]");
  WriteText(File(), text);
  ExpectOneLine({"--network", File(), "--at", "2027-01-04 08:00", "Alpha", "Charlie"},
                Archive() + ": holds the trips of route types 0, 1, 2, 12, and the network file names 1");
}

TEST_F(ConvertedTimetable, WrittenAgainElsewhereTakesItsArchiveAlong) {
  fs::create_directories(folder_ / "elsewhere");
  const std::string again = (folder_ / "elsewhere" / "again.toml").string();
  const auto written = RunRoute({"--network", File(), "--write-network", again});
  ASSERT_EQ(written.status, 0) << written.err;
  const auto read = ReadNetworkFile(again);
  ASSERT_TRUE(std::holds_alternative<NetworkDescription>(read));
  // The archive is named after the new network file, not after the one it was copied from.
  EXPECT_EQ(std::get<NetworkDescription>(read).timetableFile, "again.timetable.bin");
  const std::vector<std::string> query{"--at", "2027-01-04 08:00", "--next", "3", "Alpha", "Charlie"};
  std::vector<std::string> onFeed{"--network", kFeed};
  std::vector<std::string> onAgain{"--network", again};
  onFeed.insert(onFeed.end(), query.begin(), query.end());
  onAgain.insert(onAgain.end(), query.begin(), query.end());
  const auto fromAgain = RunRoute(onAgain);
  // Here the answer must exist: status 0 is checked first, as two failing runs could also have
  // equal, empty output.
  EXPECT_EQ(fromAgain.status, 0) << fromAgain.err;
  EXPECT_EQ(fromAgain.out, RunRoute(onFeed).out);
}

TEST_F(ConvertedTimetable, WrittenFromTheFileWithoutItsArchiveIsOneLine) {
  fs::remove(Archive());
  const std::string again = (folder_ / "again.toml").string();
  ExpectOneLine({"--network", File(), "--write-network", again}, Archive());
  // The failed run must not leave a network file that names an archive which was not written.
  EXPECT_FALSE(fs::exists(again));
}

TEST_F(ConvertedTimetable, AMissingArchiveIsOneLine) {
  fs::remove(Archive());
  ExpectOneLine({"--network", File(), "--at", "2027-01-04 08:00", "Alpha", "Charlie"}, Archive());
}

TEST_F(ConvertedTimetable, ADamagedArchiveIsOneLine) {
  std::ofstream(Archive(), std::ios::trunc) << "not an archive";
  ExpectOneLine({"--network", File(), "--at", "2027-01-04 08:00", "Alpha", "Charlie"}, Archive());
}

TEST_F(ConvertedTimetable, AFolderInPlaceOfTheArchiveIsOneLine) {
  fs::remove(Archive());
  fs::create_directories(Archive());
  ExpectOneLine({"--network", File(), "--at", "2027-01-04 08:00", "Alpha", "Charlie"}, Archive());
}

TEST_F(ConvertedTimetable, AnArchiveWithABadRowIsThatRowsLine) {
  gtfs::FeedFiles files;
  for (const char* table : {"agency.txt", "stops.txt", "routes.txt", "calendar.txt", "trips.txt"}) {
    std::ifstream in(kFeed + "/" + table);
    files[table] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  files["stop_times.txt"] = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\nnone,8:00,8:00,A,1\n";
  // A GTFS archive written under the converted form's name is read as GTFS: the error names a
  // table inside it, so the content decides and not the ending .bin.
  ASSERT_TRUE(std::holds_alternative<std::monostate>(gtfs::WriteFeedZip(Archive(), files)));
  ExpectOneLine({"--network", File(), "--at", "2027-01-04 08:00", "Alpha", "Charlie"},
                Archive() + "/stop_times.txt:2");
}

// Converting a feed whose timetable cannot be read keeps its network, without a timetable, and says so.
TEST(CliTimetableForm, AFeedWhoseTimetableCannotBeReadIsWrittenWithoutOne) {
  const fs::path folder =
      fs::path(::testing::TempDir()) / ("velquon_timetable_form_no_calendar_" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder / "feed");
  for (const auto& entry : fs::directory_iterator(kFeed)) {
    const std::string name = entry.path().filename().string();
    // Both are left out because either one is enough for a timetable.
    if (name != "calendar.txt" && name != "calendar_dates.txt")
      fs::copy_file(entry.path(), folder / "feed" / name);
  }
  const std::string file = (folder / "metro.toml").string();
  const auto written = RunRoute({"--network", (folder / "feed").string(), "--write-network", file});
  EXPECT_EQ(written.status, 0);
  EXPECT_EQ(written.err,
            "velquon-route: the timetable is left out: " + (folder / "feed").string() +
                "/calendar.txt: is missing, and so is calendar_dates.txt: a timetable needs one of "
                "them\n");
  const auto read = ReadNetworkFile(file);
  ASSERT_TRUE(std::holds_alternative<NetworkDescription>(read));
  EXPECT_EQ(std::get<NetworkDescription>(read).timetableFile, "");
  EXPECT_FALSE(fs::exists(folder / "metro.timetable.bin"));
  fs::remove_all(folder);
}

TEST(CliTimetableForm, ANetworkFileWithoutATimetableIsOneLine) {
  const std::string file = (fs::path(::testing::TempDir()) /
                            ("velquon_timetable_form_built_in_" + std::to_string(getpid()) + ".toml"))
                               .string();
  ASSERT_EQ(RunRoute({"--write-network", file}).status, 0);
  ExpectOneLine({"--network", file, "--at", "2027-01-04 08:00", "西场", "小北"},
                file + " names no timetable");
  fs::remove(file);
}

TEST(CliTimetableForm, TheArchiveMustLieBesideTheFile) {
  // A path upward, a path downward, no name at all, and the parent folder, which holds no slash
  // and so would pass a check that looks for slashes alone.
  for (const char* name : {"../other.zip", "sub/t.zip", "", ".."}) {
    const std::string text = "format = 1\nname = \"n\"\ntimetable = { file = \"" + std::string(name) +
                             "\", route-types = [1] }\n[map]\nwidth = 10\nheight = 10\n";
    const auto read = ParseNetworkFile(text, "n.toml");
    ASSERT_TRUE(std::holds_alternative<LoadError>(read)) << name;
    EXPECT_EQ(std::get<LoadError>(read).message,
              "timetable's file must be a file name in the network file's folder")
        << name;
  }
}

}  // namespace
}  // namespace velquon::cli
