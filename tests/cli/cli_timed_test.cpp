// velquon-route --at: the timed answer as text on a feed with a timetable (tests/data/gtfs-timetable:
// line 1 from Alpha by Bravo to Charlie every 10 minutes, line 2 from Bravo to Charlie every 15
// with 3 minutes to change at Bravo, a walk from Alpha to Echo, a trip after midnight on a day
// calendar_dates removes), and its errors, one line each with exit status 2.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/cli/cli_run.h"

namespace velquon::cli {
namespace {

using testing::RunRoute;

// VELQUON_TEST_DATA is a macro the build has to define as the path of the test data. Making a
// std::string of it first is what allows the + to join the two parts.
const std::string kFeed = std::string(VELQUON_TEST_DATA) + "/gtfs-timetable";

struct TimedCase {
  // Becomes the last part of the test's name through the lambda at the end of the suite, so it
  // must be unique within the suite and hold nothing but letters, digits and underscores.
  const char* name;
  // What follows the feed on the command line; the test puts --network in front, so a case must
  // not give it again.
  std::vector<std::string> args;
  // The whole output. A wait is counted from the moment the rider is at the stop: asked for 23:55,
  // the train at 00:30 gives a wait of 35 minutes, and with 10 minutes of riding the journey takes
  // 45. Times on the day after the one in the heading carry "(next day)".
  std::string out;
};

// The dates of the cases matter. The train at 00:30 on 5 January belongs to the service of the
// 4th, so it answers 23:55 on the 4th, and --last for the 4th finds it too. Asked at 23:55 on the
// 5th, a day without service, the next train is the one at 06:00: 365 minutes of waiting and 10 of
// riding make 375.
class TimedAnswerText : public ::testing::TestWithParam<TimedCase> {};

TEST_P(TimedAnswerText, IsTheJourneysLeavingThen) {
  // The feed comes first and the options of the case after it, so the cases themselves stay short
  // and cannot read another network by mistake.
  std::vector<std::string> args{"--network", kFeed};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  const auto run = RunRoute(args);
  // The complaint is printed with a wrong status, since a refused request leaves standard output
  // empty and the comparison below would not say why.
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Journeys, TimedAnswerText,
    ::testing::Values(TimedCase{"quickest_and_no_change",
                                {"--at", "2027-01-04 08:00", "Alpha", "Charlie"},
                                "Leave 2027-01-04 08:00, arrive 08:27, 27 min, changes: 1\n"
                                "  08:00  board at Alpha: 1 towards Charlie (wait 0 min)\n"
                                "  08:10  alight at Bravo\n"
                                "  08:15  board at Bravo: 2 towards Charlie (wait 5 min)\n"
                                "  08:27  alight at Charlie\n"
                                "\n"
                                "Leave 2027-01-04 08:00, arrive 08:40, 40 min, changes: 0\n"
                                "  08:00  board at Alpha: 1 towards Charlie (wait 0 min)\n"
                                "  08:40  alight at Charlie\n"},
                      TimedCase{"walk_alone",
                                {"--at", "2027-01-04 08:00", "Alpha", "Echo"},
                                "Leave 2027-01-04 08:00, arrive 08:01, 1 min, changes: 0\n"
                                "  08:00  walk to Echo, 1 min\n"},
                      TimedCase{"after_midnight",
                                {"--at", "2027-01-04 23:55", "Alpha", "Bravo"},
                                "Leave 2027-01-04 23:55, arrive 00:40 (next day), 45 min, changes: 0\n"
                                "  00:30 (next day)  board at Alpha: 1 towards Bravo (wait 35 min)\n"
                                "  00:40 (next day)  alight at Bravo\n"},
                      TimedCase{"removed_day_waits_for_the_next",
                                {"--at", "2027-01-05 23:55", "Alpha", "Bravo"},
                                "Leave 2027-01-05 23:55, arrive 06:10 (next day), 375 min, changes: 0\n"
                                "  06:00 (next day)  board at Alpha: 1 towards Charlie (wait 365 min)\n"
                                "  06:10 (next day)  alight at Bravo\n"},
                      TimedCase{"arrive_by_leaves_last",
                                {"--arrive-by", "2027-01-04 08:30", "Alpha", "Charlie"},
                                "Leave 2027-01-04 08:00, arrive 08:27, 27 min, changes: 1\n"
                                "  08:00  board at Alpha: 1 towards Charlie (wait 0 min)\n"
                                "  08:10  alight at Bravo\n"
                                "  08:15  board at Bravo: 2 towards Charlie (wait 5 min)\n"
                                "  08:27  alight at Charlie\n"},
                      TimedCase{"arrive_by_early_leaves_the_day_before",
                                {"--arrive-by", "2027-01-04 06:05", "Alpha", "Charlie"},
                                "Leave 2027-01-03 22:50, arrive 23:30, 40 min, changes: 0\n"
                                "  22:50  board at Alpha: 1 towards Charlie (wait 0 min)\n"
                                "  23:30  alight at Charlie\n"},
                      TimedCase{"last_runs_past_midnight",
                                {"--at", "2027-01-04 09:00", "--last", "Alpha", "Bravo"},
                                "Leave 2027-01-05 00:30, arrive 00:40, 10 min, changes: 0\n"
                                "  00:30  board at Alpha: 1 towards Bravo (wait 0 min)\n"
                                "  00:40  alight at Bravo\n"},
                      TimedCase{"next_leaves_out_a_later_arrival",
                                {"--at", "2027-01-04 08:00", "--next", "3", "Alpha", "Charlie"},
                                "Leave 2027-01-04 08:00, arrive 08:27, 27 min, changes: 1\n"
                                "  08:00  board at Alpha: 1 towards Charlie (wait 0 min)\n"
                                "  08:10  alight at Bravo\n"
                                "  08:15  board at Bravo: 2 towards Charlie (wait 5 min)\n"
                                "  08:27  alight at Charlie\n"
                                "\n"
                                "Leave 2027-01-04 08:10, arrive 08:42, 32 min, changes: 1\n"
                                "  08:10  board at Alpha: 1 towards Charlie (wait 0 min)\n"
                                "  08:20  alight at Bravo\n"
                                "  08:30  board at Bravo: 2 towards Charlie (wait 10 min)\n"
                                "  08:42  alight at Charlie\n"
                                "\n"
                                "Leave 2027-01-04 08:30, arrive 08:57, 27 min, changes: 1\n"
                                "  08:30  board at Alpha: 1 towards Charlie (wait 0 min)\n"
                                "  08:40  alight at Bravo\n"
                                "  08:45  board at Bravo: 2 towards Charlie (wait 5 min)\n"
                                "  08:57  alight at Charlie\n"},
                      TimedCase{"next_walk_alone",
                                {"--at", "2027-01-04 08:00", "--next", "2", "Alpha", "Echo"},
                                "Leave 2027-01-04 08:00, arrive 08:01, 1 min, changes: 0\n"
                                "  08:00  walk to Echo, 1 min\n"},
                      TimedCase{"compare_gains_the_timed_rows",
                                {"--compare", "--at", "2027-01-04 08:00", "Alpha", "Charlie"},
                                "Alpha (30,368) → Charlie (957,368), 171 routes\n"
                                "Fare: not known\n"
                                "\n"
                                "criterion    km  minutes  transfers  stops  ride\n"
                                "distance    2.9       40          0      1  1\n"
                                "time        2.9       25          1      1  1 → Bravo → 2\n"
                                "transfers   2.9       40          0      1  1\n"
                                "stops       2.9       40          0      1  1\n"
                                "\n"
                                "leaving 2027-01-04 08:00  first  arrive  minutes  changes  ride\n"
                                "quickest                  08:00   08:27       27        1  1 → Bravo → 2\n"
                                "fewer changes             08:00   08:40       40        0  1\n"},
                      TimedCase{"in_chinese",
                                {"--lang", "zh", "--at", "2027-01-04 22:55", "Alpha", "Bravo"},
                                "2027-01-04 22:55 出发，00:40（次日） 到达，用时 105 分钟，换乘 0 次\n"
                                "  00:30（次日）  Alpha 上车：1 往Bravo（候车 95 分钟）\n"
                                "  00:40（次日）  Bravo 下车\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The answer depends on the clock, so no full text can be expected. The walk from Alpha to Echo is
// asked for because it waits for no train and has an answer at night as well as by day.
TEST(CliTimed, NowLeavesAtThePresentTimeInTheFeedsZone) {
  const auto run = RunRoute({"--network", kFeed, "--at", "now", "Alpha", "Echo"});
  EXPECT_EQ(run.status, 0) << run.err;
  // Searching backwards from position 0 can match at the very start and nowhere else, so this asks
  // whether the output begins with "Leave ".
  EXPECT_EQ(run.out.rfind("Leave ", 0), 0U) << run.out;
}

// The opposite direction of the walk that answers Alpha to Echo. The feed has it one way, so
// nothing leads back, and the request must fail instead of walking the link in reverse.
TEST(CliTimed, NoJourneyThenIsOneLineAndStatusTwo) {
  const auto run = RunRoute({"--network", kFeed, "--at", "2027-01-04 08:00", "Echo", "Alpha"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  // The message is checked in two pieces, each ending at an opening bracket, so the point keys of
  // the stations are not pinned.
  EXPECT_TRUE(run.err.starts_with("velquon-route: no journey of at most 5 changes leaves Echo (")) << run.err;
  EXPECT_NE(run.err.find(" at or after 2027-01-04 08:00 for Alpha ("), std::string::npos) << run.err;
  // The first newline is also the last character, which means the complaint is a single finished
  // line.
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1);
}

// Kept apart from TimedCase because its arguments are complete: the cases no_feed and last_no_feed
// have to run without --network, so the test cannot add the feed for them.
struct TimedError {
  const char* name;
  std::vector<std::string> args;
  // The complaint without the program's prefix and the final newline, which the test adds.
  std::string err;
};

// Expects the literal status 2 for each case, whether the request is malformed, combines options
// that exclude each other, or is well formed and finds no journey.
class TimedErrorLine : public ::testing::TestWithParam<TimedError> {};

TEST_P(TimedErrorLine, IsOneLineAndStatusTwo) {
  // The arguments go in unchanged, so a case that needs the feed names it itself.
  const auto run = RunRoute(GetParam().args);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "velquon-route: " + GetParam().err + "\n");
}

// A date that does not exist, 2027-02-30, is refused as badly written, whereas 2026-12-31 is a
// real date and is refused by the feed's calendar. The hour needs two digits and stops at 23, so
// 8:00 and 24:00 both fail. --arrive-by does not offer "now" in its message. On 5 January --last
// finds nothing, since the train at 00:30 that night counts for the 4th. --next looks one hour
// ahead: from 23:30 it reports no journey to Charlie and does not go on to a later morning, as
// --at alone would.
INSTANTIATE_TEST_SUITE_P(
    Errors, TimedErrorLine,
    ::testing::Values(
        TimedError{"outside_calendar",
                   {"--network", kFeed, "--at", "2026-12-31 08:00", "Alpha", "Charlie"},
                   "2026-12-31 is outside the feed's calendar, which runs from 2027-01-01 to 2099-12-31"},
        TimedError{"no_such_date",
                   {"--network", kFeed, "--at", "2027-02-30 08:00", "Alpha", "Charlie"},
                   "--at takes a date and a time, \"YYYY-MM-DD HH:MM\", or now (got \"2027-02-30 08:00\")"},
        TimedError{"no_such_time",
                   {"--network", kFeed, "--at", "2027-01-04 24:00", "Alpha", "Charlie"},
                   "--at takes a date and a time, \"YYYY-MM-DD HH:MM\", or now (got \"2027-01-04 24:00\")"},
        TimedError{"time_alone",
                   {"--network", kFeed, "--at", "08:00", "Alpha", "Charlie"},
                   "--at takes a date and a time, \"YYYY-MM-DD HH:MM\", or now (got \"08:00\")"},
        TimedError{"no_feed",
                   {"--at", "2027-01-04 08:00", "西场", "小北"},
                   "--at asks the timetable of a GTFS feed given with --network"},
        TimedError{"with_routes",
                   {"--network", kFeed, "--routes", "2", "--at", "2027-01-04 08:00", "Alpha", "Charlie"},
                   "--at takes no --routes"},
        TimedError{"compare_with_a_malformed_time",
                   {"--network", kFeed, "--compare", "--at", "2027-01-04 8:00", "Alpha", "Charlie"},
                   "--at takes a date and a time, \"YYYY-MM-DD HH:MM\", or now (got \"2027-01-04 8:00\")"},
        TimedError{"compare_with_next",
                   {"--network", kFeed, "--compare", "--next", "2", "Alpha", "Charlie"},
                   "--next takes no --compare"},
        TimedError{"arrive_by_malformed",
                   {"--network", kFeed, "--arrive-by", "2027-01-04 8:30", "Alpha", "Charlie"},
                   "--arrive-by takes a date and a time, \"YYYY-MM-DD HH:MM\" (got \"2027-01-04 8:30\")"},
        TimedError{"arrive_by_outside_calendar",
                   {"--network", kFeed, "--arrive-by", "2100-01-01 08:00", "Alpha", "Charlie"},
                   "2100-01-01 is outside the feed's calendar, which runs from 2027-01-01 to 2099-12-31"},
        TimedError{"arrive_by_with_at",
                   {"--network", kFeed, "--arrive-by", "2027-01-04 08:30", "--at", "2027-01-04 08:00",
                    "Alpha", "Charlie"},
                   "--arrive-by takes no --at"},
        TimedError{
            "last_on_a_day_nothing_runs",
            {"--network", kFeed, "--at", "2027-01-05 08:00", "--last", "Alpha", "Bravo"},
            "no journey of at most 5 changes from Alpha (30,368) to Bravo (493,368) runs on 2027-01-05"},
        TimedError{"last_and_next",
                   {"--network", kFeed, "--last", "--next", "2", "Alpha", "Charlie"},
                   "--last and --next exclude each other"},
        TimedError{"last_no_feed",
                   {"--last", "西场", "小北"},
                   "--last asks the timetable of a GTFS feed given with --network"},
        TimedError{"next_not_a_number",
                   {"--network", kFeed, "--next", "two", "Alpha", "Charlie"},
                   "--next takes a number of departures from 1 to 99 (got \"two\")"},
        TimedError{
            "next_none_within_the_hour",
            {"--network", kFeed, "--at", "2027-01-04 23:30", "--next", "3", "Alpha", "Charlie"},
            "no journey of at most 5 changes from Alpha (30,368) to Charlie (957,368) leaves within the "
            "hour from 2027-01-04 23:30"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velquon::cli
