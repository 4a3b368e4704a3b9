// A timetable written by hand in the network file (tests/data/timetable-written.toml): the timed
// queries answer from its headway bands, explicit trips, services and dates, past midnight too;
// a file at fault gets one line naming the file, the line and the fault, and loads nothing; and
// --write-network writes it back as it was read.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "network/network_file.h"
#include "network/network_limits.h"
#include "network/written_timetable.h"
#include "tests/cli/cli_run.h"

namespace velquon::cli {
namespace {

namespace fs = std::filesystem;
using testing::Joined;
using testing::RunRoute;

// Works mainly on one hand-written network file, timetable-written.toml, and checks it at several
// depths. Whole runs of the command compare answers with text that follows from the file's
// headways and trips. ParseNetworkFile is given the same text with one piece changed in memory, to
// pin each error's position and wording, and CheckWrittenTimetable gets a parsed description
// filled up to its limit. Expected times, positions and replaced pieces depend on the data file's
// exact content and layout, so an edit there has to be matched here. The last test takes its
// network from the documentation page instead.
const std::string kNetwork = std::string(VELQUON_TEST_DATA) + "/timetable-written.toml";

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Query {
  std::vector<std::string> args;
  std::string answer;
};

TEST(WrittenTimetable, TimedQueriesAnswerFromIt) {
  // With --at alone the first line counts from the moment asked: 08:03 to 08:21 is 18 min, 7 of
  // them waiting for the 08:10. With --arrive-by, --last and --next it counts from the boarding,
  // so the first wait is 0. A change takes 2 minutes: Charlie at 08:21 is ready by 08:23 and
  // catches the 08:25, while 06:41 is ready at 06:43 and misses the 06:42. Times past midnight are
  // printed as clock times, marked (next day) when they fall after the date on the Leave line.
  const Query queries[] = {
      // A headway band: every 10 minutes from 06:00, the trip standing a minute at Bravo.
      {{"--at", "2027-01-04 08:03", "Alpha", "Charlie"},
       "Leave 2027-01-04 08:03, arrive 08:21, 18 min, changes: 0\n"
       "  08:10  board at Alpha: Red towards Charlie (wait 7 min)\n"
       "  08:21  alight at Charlie\n"},
      // An explicit trip of Blue, after a change at Charlie of the network's 2 minutes.
      {{"--at", "2027-01-04 08:03", "Alpha", "Delta"},
       "Leave 2027-01-04 08:03, arrive 08:32, 29 min, changes: 1\n"
       "  08:10  board at Alpha: Red towards Charlie (wait 7 min)\n"
       "  08:21  alight at Charlie\n"
       "  08:25  board at Charlie: Blue towards Delta (wait 4 min)\n"
       "  08:32  alight at Delta\n"},
      // The weekday service's removed Wednesday: only the holiday's trip added that day runs.
      {{"--at", "2027-01-06 08:03", "Alpha", "Charlie"},
       "Leave 2027-01-06 08:03, arrive 10:11, 128 min, changes: 0\n"
       "  10:00  board at Alpha: Red towards Charlie (wait 117 min)\n"
       "  10:11  alight at Charlie\n"},
      // Past midnight: Monday's band to 25:00 leaves at 24:20, Tuesday 00:20.
      {{"--at", "2027-01-05 00:15", "Alpha", "Charlie"},
       "Leave 2027-01-05 00:15, arrive 00:31, 16 min, changes: 0\n"
       "  00:20  board at Alpha: Red towards Charlie (wait 5 min)\n"
       "  00:31  alight at Charlie\n"},
      {{"--at", "2027-01-04 23:50", "Alpha", "Delta"},
       "Leave 2027-01-04 23:50, arrive 00:57 (next day), 67 min, changes: 1\n"
       "  00:00 (next day)  board at Alpha: Red towards Charlie (wait 10 min)\n"
       "  00:11 (next day)  alight at Charlie\n"
       "  00:50 (next day)  board at Charlie: Blue towards Delta (wait 39 min)\n"
       "  00:57 (next day)  alight at Delta\n"},
      // The weekend's explicit trips; Saturday has no weekday band.
      {{"--at", "2027-01-09 07:10", "Alpha", "Charlie"},
       "Leave 2027-01-09 07:10, arrive 07:56, 46 min, changes: 0\n"
       "  07:45  board at Alpha: Red towards Charlie (wait 35 min)\n"
       "  07:56  alight at Charlie\n"},
      // Backward, from the line's last stop, without the forward entry's dwell.
      {{"--at", "2027-01-04 08:03", "Charlie", "Alpha"},
       "Leave 2027-01-04 08:03, arrive 08:25, 22 min, changes: 0\n"
       "  08:15  board at Charlie: Red towards Alpha (wait 12 min)\n"
       "  08:25  alight at Alpha\n"},
      // Blue both ways: from Delta at the times it leaves Charlie.
      {{"--at", "2027-01-04 08:03", "Delta", "Charlie"},
       "Leave 2027-01-04 08:03, arrive 08:32, 29 min, changes: 0\n"
       "  08:25  board at Delta: Blue towards Charlie (wait 22 min)\n"
       "  08:32  alight at Charlie\n"},
      // The 06:30 from Alpha reaches Charlie at 06:41 and misses Blue's 06:42 by the change's minutes.
      {{"--arrive-by", "2027-01-04 08:30", "Alpha", "Delta"},
       "Leave 2027-01-04 06:20, arrive 06:49, 29 min, changes: 1\n"
       "  06:20  board at Alpha: Red towards Charlie (wait 0 min)\n"
       "  06:31  alight at Charlie\n"
       "  06:42  board at Charlie: Blue towards Delta (wait 11 min)\n"
       "  06:49  alight at Delta\n"},
      {{"--at", "2027-01-04 12:00", "--last", "Alpha", "Delta"},
       "Leave 2027-01-05 00:20, arrive 00:57, 37 min, changes: 1\n"
       "  00:20  board at Alpha: Red towards Charlie (wait 0 min)\n"
       "  00:31  alight at Charlie\n"
       "  00:50  board at Charlie: Blue towards Delta (wait 19 min)\n"
       "  00:57  alight at Delta\n"},
      {{"--at", "2027-01-04 08:03", "--next", "2", "Alpha", "Charlie"},
       "Leave 2027-01-04 08:10, arrive 08:21, 11 min, changes: 0\n"
       "  08:10  board at Alpha: Red towards Charlie (wait 0 min)\n"
       "  08:21  alight at Charlie\n"
       "\n"
       "Leave 2027-01-04 08:20, arrive 08:31, 11 min, changes: 0\n"
       "  08:20  board at Alpha: Red towards Charlie (wait 0 min)\n"
       "  08:31  alight at Charlie\n"},
  };
  // Each answer is compared whole, and the error stream must stay empty, so a warning fails the
  // test as well.
  for (const Query& query : queries) {
    std::vector<std::string> args{"--network", kNetwork};
    args.insert(args.end(), query.args.begin(), query.args.end());
    const auto run = RunRoute(args);
    EXPECT_EQ(run.status, 0) << Joined(query.args) << ": " << run.err;
    EXPECT_EQ(run.out, query.answer) << Joined(query.args);
    EXPECT_EQ(run.err, "") << Joined(query.args);
  }
  // This is the day right after the calendar's last, 2027-01-31, so an end set even one day too
  // late would show. The error speaks of the timetable's calendar, as no feed is involved.
  const auto outside = RunRoute({"--network", kNetwork, "--at", "2027-02-01 08:00", "Alpha", "Charlie"});
  EXPECT_EQ(outside.status, 2);
  EXPECT_EQ(outside.err,
            "velquon-route: 2027-02-01 is outside the timetable's calendar, which runs from 2027-01-04 to "
            "2027-01-31\n");
}

// The untimed answers of a network with a written timetable are its lines' as ever.
TEST(WrittenTimetable, TheUntimedAnswerIsTheLinesOwn) {
  const auto run = RunRoute({"--network", kNetwork, "Alpha", "Delta"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Red"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Blue"), std::string::npos) << run.out;
}

struct BadTimetable {
  const char* what;
  // The text is searched from the top and its first match replaced, so this piece has to be long
  // enough to reach the intended place: the date cases take the following key, removed, along to
  // single out the service with removed days.
  std::string from;
  std::string to;
  // Starts with line and column, and the column is that of the value, not of its key: a bad value
  // for every is reported at 74:64, and the key misspelt evry, one letter shorter, at 74:63. A
  // fault of a whole band points at its opening brace, 74:3. Adding a line to the data file above
  // these places shifts the numbers.
  std::string error;  // after "timetable-written.toml:"
};

TEST(WrittenTimetable, AFaultIsOneLineNamingTheFileTheLineAndWhatIsWrong) {
  const std::string text = FileText(kNetwork);
  // The unchanged text must load, otherwise a case could be refused for a reason it does not name.
  ASSERT_TRUE(std::holds_alternative<NetworkDescription>(ParseNetworkFile(text, "timetable-written.toml")));
  // A band may end at 48:00, but a trip at 48:00 is refused, and a band from 09:00 to 09:00 is
  // empty. Removed wins over added, so a service with its one date in both runs on no day.
  // 2027-02-30 fails while the date is being parsed, hence column 16, just past its ten
  // characters, where other faults of that date point at column 6. In the long trip, 4 minutes to
  // b, 60 seconds of dwell and 1200 minutes make 1205, printed as 20:05, above 18:12:15, which is
  // 65535 seconds.
  const BadTimetable cases[] = {
      {"a malformed time", "from = \"06:00\", to = \"09:00\"", "from = \"6h00\", to = \"09:00\"",
       "74:33: from must be a time of day in quotes, \"HH:MM\" (\"25:10\" past midnight) (got \"6h00\")"},
      {"minutes past 59", "\"08:25\"", "\"08:60\"",
       "93:36: a trip's time must be a time of day in quotes, \"HH:MM\" (\"25:10\" past midnight) (got "
       "\"08:60\")"},
      {"a time not in quotes", "from = \"06:00\", to = \"09:00\"", "from = 06:00:00, to = \"09:00\"",
       "74:33: from must be a time of day in quotes, \"HH:MM\" (\"25:10\" past midnight)"},
      {"a malformed date", "to = 2027-01-31\nremoved", "to = \"2027-01-32\"\nremoved",
       "56:6: to must be a date, YYYY-MM-DD (got \"2027-01-32\")"},
      {"a date that does not exist", "to = 2027-01-31\nremoved", "to = 2027-02-30\nremoved",
       "56:16: Error while parsing date: expected day between 1 and 28 (inclusive), saw 30"},
      {"a headway not in whole minutes", "every = 10", "every = 2.5",
       "74:64: every (whole minutes) must be a whole number"},
      {"a date that is a number", "to = 2027-01-31\nremoved", "to = 20270131\nremoved",
       "56:6: to must be a date, YYYY-MM-DD"},
      {"a zero headway", "every = 10", "every = 0", "74:64: every 0 must be from 1 to 1440 minutes"},
      {"a negative headway", "every = 10", "every = -5", "74:64: every -5 must be from 1 to 1440 minutes"},
      {"a headway above a day", "every = 10", "every = 1441",
       "74:64: every 1441 must be from 1 to 1440 minutes"},
      {"an empty band", "to = \"25:00\"", "to = \"09:00\"",
       "75:3: the band is empty: from 09:00 is not before to 09:00"},
      {"a band's end out of range", "to = \"25:00\"", "to = \"49:00\"",
       "75:47: to 49:00 is after 48:00: a trip leaves within the two days that start on its service day"},
      {"a departure out of range", "\"24:50\"", "\"48:00\"",
       "93:45: a trip at 48:00 is not before 48:00: a trip leaves within the two days that start on its "
       "service day"},
      {"a service with no days", "added = [2027-01-06]", "added = []",
       "65:1: service \"holiday\" runs on no day"},
      {"a service whose only day is removed", "added = [2027-01-06]",
       "added = [2027-01-06]\nremoved = [2027-01-06]", "65:1: service \"holiday\" runs on no day"},
      {"a range that ends before it starts", "to = 2027-01-31\nremoved", "to = 2027-01-01\nremoved",
       "56:6: service \"weekday\": to 2027-01-01 comes before from 2027-01-04"},
      {"an unknown day", "\"sat\", \"sun\"", "\"sat\", \"sunday\"",
       "61:16: a day is one of \"mon\", \"tue\", \"wed\", \"thu\", \"fri\", \"sat\", \"sun\" (got "
       "\"sunday\")"},
      {"no day in days", "[\"sat\", \"sun\"]", "[]",
       "61:8: days names no day: leave it out for a service of added days only"},
      {"a day twice", "\"sat\", \"sun\"", "\"sat\", \"sat\"", "61:16: day \"sat\" is there twice"},
      {"days without a range", "days = [\"sat\", \"sun\"]\nfrom = 2027-01-04\n",
       "days = [\"sat\", \"sun\"]\n", "59:1: a service with days needs \"from\""},
      {"a service named twice", "id = \"weekend\"", "id = \"weekday\"",
       "60:6: service \"weekday\" is there twice"},
      {"an unknown line", "line = \"blue\"", "line = \"green\"",
       "90:8: line \"green\" is not one of the network's lines"},
      {"an unknown service", "service = \"weekend\", at", "service = \"weekends\", at",
       "78:3: service \"weekends\" is not one of the timetable's services"},
      {"a band without a service", "{ service = \"weekday\", from = \"06:00\"", "{ from = \"06:00\"",
       "74:3: a band needs \"service\", or the line's timetable one for all its departures"},
      {"a line's timetable without departures",
       "trips = [{ at = [\"06:12\", \"06:42\", \"08:25\", \"24:50\"] }]", "",
       "89:1: a line's timetable needs its departures: \"bands\" of a headway, or \"trips\" at given times"},
      {"trips with no time", "at = [\"06:12\", \"06:42\", \"08:25\", \"24:50\"]", "at = []",
       "93:17: the trips name no time to leave at"},
      {"an unknown direction", "direction = \"backward\"", "direction = \"back\"",
       "85:13: direction must be \"forward\" (from the line's first stop), \"backward\" (from its last) or "
       "\"both\""},
      {"a dwell out of range", "dwell = 60", "dwell = 4000",
       "72:9: dwell 4000 must be from 0 to 3600 seconds"},
      {"a trip longer than the timetable holds", "[\"b\", 4000, 6]", "[\"b\", 4000, 1200]",
       "70:1: a trip of line \"red\" takes 20:05 from its first stop to its last, more than a timetable "
       "holds "
       "(18:12:15)"},
      {"no time zone", "time-zone = \"Europe/Paris\"\n", "",
       "51:1: a timetable needs the network's time-zone (such as time-zone = \"Europe/Paris\"): its times "
       "are "
       "that zone's"},
      {"a misspelt key", "every = 10 }", "evry = 10 }", "74:63: unknown key \"evry\" in a band"},
      {"a file and a written timetable", "[[timetable.service]]\nid = \"weekday\"",
       "[timetable]\nfile = \"x.timetable.zip\"\n\n[[timetable.service]]\nid = \"weekday\"",
       "53:8: the timetable is a file or written here, not both: give \"file\" or its services and lines"},
  };
  for (const BadTimetable& bad : cases) {
    std::string changed = text;
    const std::size_t at = changed.find(bad.from);
    // A piece that is no longer in the data file stops the whole test here with the case's name,
    // where replace would throw on npos without naming it.
    ASSERT_NE(at, std::string::npos) << bad.what;
    changed.replace(at, bad.from.size(), bad.to);
    const auto read = ParseNetworkFile(changed, "timetable-written.toml");
    ASSERT_TRUE(std::holds_alternative<LoadError>(read)) << bad.what;
    EXPECT_EQ(ErrorLine(std::get<LoadError>(read)), "timetable-written.toml:" + bad.error) << bad.what;
  }
}

// The command line says it in one line and answers nothing.
TEST(WrittenTimetable, AFileAtFaultIsOneLineAndExitStatus2) {
  const fs::path file =
      fs::path(::testing::TempDir()) / ("velquon_written_bad_" + std::to_string(getpid()) + ".toml");
  std::string text = FileText(kNetwork);
  // The 10 passed to replace is the length of the text "every = 10", not the headway.
  text.replace(text.find("every = 10"), 10, "every = 0");
  std::ofstream(file) << text;
  const auto run = RunRoute({"--network", file.string(), "--at", "2027-01-04 08:03", "Alpha", "Charlie"});
  fs::remove(file);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "velquon-route: " + file.string() + ":74:64: every 0 must be from 1 to 1440 minutes\n");
}

// Departures and calls beyond the limits are refused before any is made.
TEST(WrittenTimetable, MoreDeparturesThanATimetableHoldsAreRefused) {
  auto read = ParseNetworkFile(FileText(kNetwork), "timetable-written.toml");
  ASSERT_TRUE(std::holds_alternative<NetworkDescription>(read));
  NetworkDescription network = std::get<NetworkDescription>(read);
  LineTimetableDescription& red = network.writtenTimetable->lines[0];
  const TimetableBandDescription everyMinute{"weekday", 0, kMostTimetableSeconds, 1};
  // Counts a departure at minute 0 and then each minute up to, but not at, the end: a band of 48
  // hours, 172800 seconds, would give 2880.
  const std::int64_t perBand = kMostTimetableSeconds / 60;
  // The division rounds down, so these bands hold at most the limit, and one more is sure to pass
  // it. With 2880 to a band and a limit of 10000, say, 3 bands would hold 8640 and a fourth would
  // make 11520.
  red.bands.assign(static_cast<std::size_t>(kMostTimetableDepartures / perBand), everyMinute);
  EXPECT_FALSE(CheckWrittenTimetable(network).has_value());
  red.bands.push_back(everyMinute);
  const auto fault = CheckWrittenTimetable(network);
  ASSERT_TRUE(fault.has_value());
  // A description changed in memory has no line and column to point at, so the fault names its
  // place by key and index, 0 being the first line's timetable.
  EXPECT_EQ(fault->where, "timetable.line.0");
  EXPECT_NE(fault->message.find("more than it may hold"), std::string::npos) << fault->message;
}

TEST(WrittenTimetable, WriteNetworkWritesItBackAsItWasRead) {
  const auto read = ParseNetworkFile(FileText(kNetwork), "timetable-written.toml");
  ASSERT_TRUE(std::holds_alternative<NetworkDescription>(read)) << ErrorLine(std::get<LoadError>(read));
  const NetworkDescription& network = std::get<NetworkDescription>(read);
  ASSERT_TRUE(network.writtenTimetable.has_value());
  const std::string written = WriteNetworkFile(network);
  // Parsed under another file name, which must not find its way into the description, as the two
  // are compared whole below.
  const auto again = ParseNetworkFile(written, "written.toml");
  ASSERT_TRUE(std::holds_alternative<NetworkDescription>(again)) << ErrorLine(std::get<LoadError>(again));
  EXPECT_EQ(std::get<NetworkDescription>(again), network);
  // Equal descriptions show that nothing they hold was lost; equal text shows that writing is
  // stable, so a file written again and again does not drift.
  EXPECT_EQ(WriteNetworkFile(std::get<NetworkDescription>(again)), written);

  // And through the command line: the written file answers as the one it came from.
  const fs::path file =
      fs::path(::testing::TempDir()) / ("velquon_written_" + std::to_string(getpid()) + ".toml");
  const auto write = RunRoute({"--network", kNetwork, "--write-network", file.string()});
  ASSERT_EQ(write.status, 0) << write.err;
  EXPECT_EQ(FileText(file.string()), written);
  // Chosen to cover what the copy could lose: departures past midnight with a change, a date with
  // one service removed and another added, in JSON, and the backward direction.
  for (const std::vector<std::string>& query :
       {std::vector<std::string>{"--at", "2027-01-04 23:50", "Alpha", "Delta"},
        std::vector<std::string>{"--json", "--at", "2027-01-06 08:03", "Alpha", "Charlie"},
        std::vector<std::string>{"--at", "2027-01-04 08:03", "--next", "3", "Charlie", "Alpha"}}) {
    std::vector<std::string> original{"--network", kNetwork};
    std::vector<std::string> copy{"--network", file.string()};
    original.insert(original.end(), query.begin(), query.end());
    copy.insert(copy.end(), query.begin(), query.end());
    const auto a = RunRoute(original);
    const auto b = RunRoute(copy);
    // Status 0 is asked of the original first, as two runs failing alike would otherwise compare
    // equal.
    EXPECT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(b.status, a.status) << Joined(query);
    EXPECT_EQ(b.out, a.out) << Joined(query);
  }
  fs::remove(file);
}

// The example of docs/network-format.md, its timetable put into its network, answers as the page
// says.
TEST(WrittenTimetable, TheDocumentedExampleAnswersAsThePageSays) {
  const std::string page = FileText(std::string(VELQUON_SOURCE_DIR) + "/docs/network-format.md");
  // Gives the first toml block at or after the given position, without its fences, and where it
  // starts; the 8 is the length of the opening fence with its newline.
  const auto block = [&](std::size_t from) {
    const std::size_t start = page.find("```toml\n", from) + 8;
    return std::pair{page.substr(start, page.find("```\n", start) - start), start};
  };
  const auto [example, afterExample] = block(0);
  // The timetable's block is found by its first key, so other blocks may be put before it in the
  // page, but time-zone has to stay its first line.
  std::size_t at = page.find("```toml\ntime-zone = ");
  ASSERT_NE(at, std::string::npos);
  const std::string timetable = block(at).first;
  const std::size_t zoneEnd = timetable.find('\n') + 1;
  std::string network = example;
  // In TOML a key belongs to the table header above it, so time-zone has to go in before [map];
  // appended at the end with the rest, it would land in whichever table comes last.
  network.insert(network.find("[map]"), timetable.substr(0, zoneEnd) + "\n");
  network += "\n" + timetable.substr(zoneEnd);
  const fs::path file =
      fs::path(::testing::TempDir()) / ("velquon_three_" + std::to_string(getpid()) + ".toml");
  std::ofstream(file) << network;
  const auto run = RunRoute({"--network", file.string(), "--at", "2027-01-04 08:03", "North", "East"});
  fs::remove(file);
  EXPECT_EQ(run.status, 0) << run.err;
  // Red's 08:10 reaches Hub at 08:12 and Green leaves at 08:15, so the 14 min are 7 of waiting, 2
  // of riding, 3 of waiting and 2 of riding.
  EXPECT_EQ(run.out,
            "Leave 2027-01-04 08:03, arrive 08:17, 14 min, changes: 1\n"
            "  08:10  board at North: Red towards Hub (wait 7 min)\n"
            "  08:12  alight at Hub\n"
            "  08:15  board at Hub: Green towards East (wait 3 min)\n"
            "  08:17  alight at East\n");
}

}  // namespace
}  // namespace velquon::cli
