// velquon-route's command line driven in-process through RunCommandLine: each case an argument
// list with the status, standard output and standard error it must give.

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/command_line.h"
#include "cli_run.h"
#include "network/shown_text.h"

namespace velquon::cli {
namespace {

using testing::Joined;
using testing::Outcome;
using testing::RunRoute;

// ---- Whole answers: status, standard output and standard error exactly ----

struct WholeCase {
  // The words after the program name, one element per argument, so an element may hold blanks or
  // be empty: {"", "小北"} has an empty start station and must complain as a missing one does.
  std::vector<std::string> args;
  // Stays 0, the status of an answered request, unless a case gives another; Bad sets
  // kExitBadInput.
  int status = 0;
  // Compared byte for byte, final newline included, so a case must hold the whole text and not an
  // excerpt. Bad leaves it empty: a refused request may print nothing here.
  std::string out;
  // Compared whole as well. What it echoes of the input is the escaped and shortened form: both
  // the argument of 100 letters q and the one of 60 appear as 40 of them followed by "…".
  std::string err;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of WholeCase. Without it a failing case would be reported as a dump of the object's bytes
// instead of the arguments that failed. The brackets keep a case with no arguments visible, as
// "[]".
void PrintTo(const WholeCase& c, std::ostream* os) {
  *os << "[" << Joined(c.args) << "]";
}

// Carries no state of its own, because a run is fully described by its parameter. Several suites
// instantiate it, each under its own prefix (Answers, BadInput, Names, SafeMessages, Criteria),
// and a new prefix must differ from those, since the prefix is part of the test's full name.
class CliWhole : public ::testing::TestWithParam<WholeCase> {};

// One body serves answers and complaints alike; what differs is held in the parameter. A case is
// therefore added to a suite's list and needs no new code here.
TEST_P(CliWhole, GivesTheStatusAndTheOutputs) {
  const Outcome run = RunRoute(GetParam().args);
  // The three checks are non-fatal on purpose of use: a wrong status still lets the outputs be
  // compared, and the text on standard error usually tells why the status differs.
  EXPECT_EQ(run.status, GetParam().status);
  EXPECT_EQ(run.out, GetParam().out);
  EXPECT_EQ(run.err, GetParam().err);
}

// The answer shared by the cases that ask for this ride in different ways. It serves every value
// of --by used with it, because the same route is expected for distance, time, transfers and
// stops. The figures agree with the list below them: four stations are printed, the two between
// the ends are the 中途站 count, and one line throughout makes 0 changes. A change of layout in the
// text answer has to be made here once.
constexpr const char* kXichangToXiaobei =
    "票价： 3 元\n"
    "\n"
    "里程： 约 4.6 公里\n"
    "用时： 约 7 分钟（仅供参考）\n"
    "\n"
    "换乘： 0 次\n"
    "中途站： 2 个\n"
    "\n"
    "西场 (310,300)  5号线\n"
    "西村 (340,270)  5号线\n"
    "广州火车站 (390,250)  5号线\n"
    "小北 (440,250)  5号线\n";

// Stations by name, by point key and by a point key written loosely; the options in any order.
INSTANTIATE_TEST_SUITE_P(
    Answers, CliWhole,
    ::testing::Values(WholeCase{{"西场", "小北"}, 0, kXichangToXiaobei, ""},
                      WholeCase{{"(310,300)", "(440,250)"}, 0, kXichangToXiaobei, ""},
                      WholeCase{{"( 310 , 300 )", "440,250"}, 0, kXichangToXiaobei, ""},
                      WholeCase{{"--by", "time", "西场", "小北"}, 0, kXichangToXiaobei, ""},
                      WholeCase{{"西场", "--by=stops", "小北"}, 0, kXichangToXiaobei, ""},
                      WholeCase{{"--", "西场", "小北"}, 0, kXichangToXiaobei, ""}));

// Bad input: one line on standard error, status 2, nothing on standard output.
WholeCase Bad(std::vector<std::string> args, const std::string& complaint) {
  // Adds the program's prefix and the closing newline, so a case states the complaint alone.
  // Bad({"西场"}, "x") expects exactly "velquon-route: x\n" on standard error. The argument list is
  // taken by value and moved into the result, which saves a second copy.
  return {std::move(args), kExitBadInput, "", "velquon-route: " + complaint + "\n"};
}

// The complaints are pinned to the order of their suggestions too. A complete key off the map,
// (999,999), is answered with the nearest points, while the unfinished "(310,30" is answered with
// the closest keys as text. For --routes the cases sit on both sides of the range: 0 and -3 below
// it, 1000000000 just above the limit of 999999999, and "two" for a word. Giving an option twice
// is refused even when both values are the same, as with --by time --by time.
INSTANTIATE_TEST_SUITE_P(
    BadInput, CliWhole,
    ::testing::Values(
        Bad({"西厂", "小北"}, "unknown start station \"西厂\"; closest names: 西朗, 西场, 西村"),
        Bad({"西场", "小被"}, "unknown destination station \"小被\"; closest names: 小北"),
        Bad({"(999,999)", "小北"},
            "unknown start station \"(999,999)\"; nearest on the map: 金洲 (940,660), "
            "蕉门 (910,660), 黄阁 (880,660)"),
        Bad({"西场", "(310,30"},
            "unknown destination station \"(310,30\"; closest keys: (310,300), (300,390), (300,360)"),
        Bad({"西场", "西场"}, "start and destination are the same station: 西场 (310,300)"),
        Bad({"(310,300)", "西场"}, "start and destination are the same station: 西场 (310,300)"),
        Bad({"西场", "小北", "--by", "speed"},
            "unknown criterion \"speed\" for --by (use distance, time, transfers or stops, in any case, or a "
            "caption of the window: 最短里程, 最少用时, 最少换乘, 最少中途站)"),
        Bad({"--json", "西场", "小北", "--by", "Milage"},
            "unknown criterion \"Milage\" for --by (use distance, time, transfers or stops, in any case, or "
            "a "
            "caption of the window: 最短里程, 最少用时, 最少换乘, 最少中途站)"),
        Bad({"西场", "小北", "--fast"}, "The following argument was not expected: --fast (see --help)"),
        Bad({"西场", "小北", "甲"}, "The following argument was not expected: 甲 (see --help)"),
        Bad({},
            "missing the start station (usage: velquon-route FROM TO [--by distance|time|transfers|stops])"),
        Bad({"", "小北"},
            "missing the start station (usage: velquon-route FROM TO [--by distance|time|transfers|stops])"),
        Bad({"西场"},
            "missing the destination station (usage: velquon-route FROM TO [--by "
            "distance|time|transfers|stops])"),
        Bad({"--json", "西场"},
            "missing the destination station (usage: velquon-route FROM TO [--by "
            "distance|time|transfers|stops])"),
        Bad({"西场", "小北", "--by"}, "--by: 1 required CRITERION missing (see --help)"),
        Bad({"--stations", "西场"},
            "--stations takes no stations, --by, --json, --compare or --routes (got FROM)"),
        Bad({"--table", "--json"},
            "--table takes no stations, --by, --json, --compare or --routes (got --json)"),
        Bad({"--table", "--by", "time"},
            "--table takes no stations, --by, --json, --compare or --routes (got --by)"),
        Bad({"--stations", "--table"}, "--stations and --table exclude each other"),
        Bad({"--json", "--compare", "西场", "小北"}, "--json and --compare exclude each other"),
        Bad({"--compare", "--routes", "2", "西场", "小北"}, "--compare and --routes exclude each other"),
        Bad({"--compare", "西场", "小北", "--by", "time"},
            "--compare shows every criterion and takes no --by"),
        Bad({"--routes", "0", "西场", "小北"},
            "--routes takes a whole number from 1 to 999999999 (got \"0\")"),
        Bad({"--routes", "two", "西场", "小北"},
            "--routes takes a whole number from 1 to 999999999 (got \"two\")"),
        Bad({"--routes", "-3", "西场", "小北"},
            "--routes takes a whole number from 1 to 999999999 (got \"-3\")"),
        Bad({"--routes", "1000000000", "西场", "小北"},
            "--routes takes a whole number from 1 to 999999999 (got \"1000000000\")"),
        // Every option and flag once at most, alike.
        Bad({"--by", "time", "--by", "time", "西场", "小北"},
            "--by: At Most 1 required but received 2 (see --help)"),
        Bad({"--routes", "2", "--routes", "2", "西场", "小北"},
            "--routes: At Most 1 required but received 2 (see --help)"),
        Bad({"--json", "--json", "西场", "小北"}, "--json: At Most 1 required but received 2 (see --help)"),
        Bad({"--compare", "西场", "小北", "--compare"},
            "--compare: At Most 1 required but received 2 (see --help)"),
        Bad({"--stations", "--stations"}, "--stations: At Most 1 required but received 2 (see --help)"),
        Bad({"--routes"}, "--routes: 1 required N missing (see --help)")));

// Names as riders type them: unique starts, parts and readings of names, and the complaint that
// lists every station a text names when it names several.
INSTANTIATE_TEST_SUITE_P(
    Names, CliWhole,
    ::testing::Values(
        WholeCase{{" 西场", "小北 "}, 0, kXichangToXiaobei, ""},
        WholeCase{{"\u3000西场\t", "小北"}, 0, kXichangToXiaobei, ""},
        WholeCase{{"xichang", "xiaobei"}, 0, kXichangToXiaobei, ""},
        WholeCase{{"XiChang", "xiao bei"}, 0, kXichangToXiaobei, ""},
        WholeCase{{"西场", "xiaob"}, 0, kXichangToXiaobei, ""},
        WholeCase{{"(310,300)", "xb"}, 0, kXichangToXiaobei, ""},
        Bad({"西", "小北"},
            "ambiguous start station \"西\"; names that begin with it: 西朗, 西门口, 西场, 西村"),
        Bad({"西场", "溪"},
            "ambiguous destination station \"溪\"; names that hold it: 洛溪, 汉溪长隆, 三溪, 京溪南方医院, "
            "龙溪"),
        Bad({"xiaogang", "小北"}, "ambiguous start station \"xiaogang\"; stations read so: 萧岗, 晓港"),
        Bad({"xc", "小北"},
            "ambiguous start station \"xc\"; stations with these pinyin initials: 西场, 西村"),
        Bad({"baiyun", "小北"},
            "ambiguous start station \"baiyun\"; stations whose pinyin begins so: 白云文化广场, "
            "白云公园, 白云大道北"),
        Bad({"京溪站", "西场"}, "unknown start station \"京溪站\"; closest names: 京溪南方医院"),
        Bad({"番禺站", "西场"}, "unknown start station \"番禺站\"; closest names: 番禺广场"),
        Bad({"xichagn", "小北"}, "unknown start station \"xichagn\"; closest names: 西场, 西村, 机场南"),
        Bad({"zzz", "小北"},
            "unknown start station \"zzz\"; no station is named like it (velquon-route --stations lists them "
            "all)"),
        Bad({" ", "小北"},
            "missing the start station (usage: velquon-route FROM TO [--by "
            "distance|time|transfers|stops])")));

// U+202E, which turns the text after it around; made of its bytes so no literal holds it.
const std::string kRightToLeftOverride{'\xe2', '\x80', '\xae'};

// What a complaint echoes of the input stays on its one line, and shows what was typed.
INSTANTIATE_TEST_SUITE_P(
    SafeMessages, CliWhole,
    ::testing::Values(
        Bad({"西场", "小北\nx"}, "unknown destination station \"小北\\nx\"; closest names: 小北"),
        Bad({"\x1b[31m", "西场"},
            "unknown start station \"\\x1b[31m\"; no station is named like it (velquon-route --stations "
            "lists them all)"),
        Bad({"\xff\xfe", "西场"},
            "unknown start station \"\\xff\\xfe\"; no station is named like it (velquon-route --stations "
            "lists them "
            "all)"),
        Bad({"西场" + kRightToLeftOverride, "小北"},
            "unknown start station \"西场\\u202e\"; closest names: 西场"),
        Bad({"西场\u061c", "小北"}, "unknown start station \"西场\\u061c\"; closest names: 西场"),
        Bad({"西场", "小北", "--by", "time\r"},
            "unknown criterion \"time\\r\" for --by (use distance, time, transfers or stops, in any case, or "
            "a "
            "caption of the window: 最短里程, 最少用时, 最少换乘, 最少中途站)"),
        Bad({"西场", "小北", "\x1b]0;title\x07"},
            "The following argument was not expected: \\x1b]0;title\\x07 (see --help)"),
        Bad({std::string(100, 'q'), "小北"},
            "unknown start station \"" + std::string(40, 'q') +
                "…\"; no station is named like it (velquon-route --stations lists them all)"),
        Bad({"西场", "小北", std::string(60, 'q')},
            "The following argument was not expected: " + std::string(40, 'q') + "… (see --help)")));

// Every control, format character and line or paragraph separator is escaped, whatever its plane;
// the characters beside them are shown as typed.
TEST(CliShownInput, EscapesEveryInvisibleCharacter) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"\u0085", "\\u0085"},               // a C1 control (Cc)
      {"\u00ad", "\\u00ad"},               // the soft hyphen (Cf)
      {"\u0600", "\\u0600"},               // the Arabic number sign (Cf)
      {"\u061c", "\\u061c"},               // the Arabic letter mark (Cf)
      {"\u180e", "\\u180e"},               // the Mongolian vowel separator (Cf)
      {"\u200b\u200f", "\\u200b\\u200f"},  // zero width space, right-to-left mark
      {"\u2028\u2029", "\\u2028\\u2029"},  // the line and paragraph separators (Zl, Zp)
      {"\u2060\u2064", "\\u2060\\u2064"},  // word joiner, invisible plus
      {"\u206f", "\\u206f"},               // nominal digit shapes
      {"\ufeff\ufff9", "\\ufeff\\ufff9"},  // byte order mark, interlinear annotation anchor
      {"\U0001d173", "\\U0001d173"},       // a musical format character
      {"\U000e0001\U000e0020\U000e007f", "\\U000e0001\\U000e0020\\U000e007f"},  // tags
      {"\u00ac\u00ae\u2065\u3000西", "\u00ac\u00ae\u2065\u3000西"},             // shown as typed
  };
  // The expected form is printed on failure because the typed one is invisible in a terminal, or
  // would alter the line it is printed on.
  for (const auto& [typed, shown] : cases) EXPECT_EQ(ShownInput(typed), shown) << shown;
}

// --by takes its words in any case and the window's captions.
INSTANTIATE_TEST_SUITE_P(
    Criteria, CliWhole,
    ::testing::Values(WholeCase{{"西场", "小北", "--by", "TIME"}, 0, kXichangToXiaobei, ""},
                      WholeCase{{"西场", "小北", "--by", "Transfers"}, 0, kXichangToXiaobei, ""},
                      WholeCase{{"西场", "小北", "--by", "最少换乘"}, 0, kXichangToXiaobei, ""},
                      WholeCase{{"西场", "小北", "--by", "最少用时(参考值)"}, 0, kXichangToXiaobei, ""},
                      WholeCase{{"西场", "小北", "--by", " 最少中途站 "}, 0, kXichangToXiaobei, ""},
                      WholeCase{{"西场", "小北", "--by", "最短里程"}, 0, kXichangToXiaobei, ""}));

// Names found by their start, a part or their reading answer as the full name does.
TEST(CliNames, AnswerAsTheFullNamesDo) {
  // Both sides are run, so the expected text is the program's own answer to the full names and
  // needs no upkeep when a route or its layout changes. Here each short form is the beginning of
  // its station's name.
  EXPECT_EQ(RunRoute({"天河客运", "番禺"}).out, RunRoute({"天河客运站", "番禺广场"}).out);
  // A part of the name and the start of its reading both lead to one station, so the request
  // becomes a ride from a station to itself and is refused, as 西场 to 西场 is.
  EXPECT_EQ(RunRoute({"客运", "tianhe"}).status, kExitBadInput);  // both name 天河客运站
  // Initials of the pinyin, one letter a syllable: ti yu xi lu gives tyxl, and pan yu guang chang
  // gives pygc. The option --by goes to both runs, otherwise they could rightly choose different
  // routes.
  EXPECT_EQ(RunRoute({"tyxl", "pygc", "--by", "time"}).out,
            RunRoute({"体育西路", "番禺广场", "--by", "time"}).out);
  // A part from inside the name, and a full reading with capitals and a blank. With --json the
  // comparison also covers the names and keys the stations were resolved to.
  EXPECT_EQ(RunRoute({"--json", "南方医院", "Panyu Guangchang"}).out,
            RunRoute({"--json", "京溪南方医院", "番禺广场"}).out);
}

// ---- The route told station by station: runs of lines the output must hold ----

struct RouteCase {
  // Without --by the route is chosen by distance, so the same two stations can need two cases: 魁奇路
  // to 金洲 has 3 changes and 44 stops by transfers, but 4 changes and 45 stops by default.
  std::vector<std::string> args;
  // Each element is searched for on its own, so the order of the elements says nothing. Lines that
  // must follow one another have to be in a single element: "西朗 … 城际线\n  换乘 1号线\n坑口 … 1号线\n"
  // proves that the change is printed directly between these two stations.
  std::vector<std::string> shown;
};

// Needed beside the overload for WholeCase, since GoogleTest picks the printer by the parameter's
// type.
void PrintTo(const RouteCase& c, std::ostream* os) {
  *os << Joined(c.args);
}

// For rides too long to pin whole. In the text an interchange station is printed once, with the
// line it was reached by, and the change follows as an indented line. That line adds the service
// in brackets when both lines are 3号线, as between 石牌桥 and 林和西; coming from 1号线 it says 3号线 alone.
class CliRoute : public ::testing::TestWithParam<RouteCase> {};

TEST_P(CliRoute, NamesTheLineRiddenAndEveryChange) {
  const Outcome run = RunRoute(GetParam().args);
  // Prints the complaint with a wrong status, which explains at once why the searches below then
  // fail as well.
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  for (const std::string& lines : GetParam().shown) {
    // Shows the wanted lines and the whole output together, because a failed search alone would
    // report no more than two equal positions.
    EXPECT_NE(run.out.find(lines), std::string::npos) << "missing:\n" << lines << "in:\n" << run.out;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CliRoute,
    ::testing::Values(
        // The intercity line has a word for a name; the criterion decides the changes.
        RouteCase{{"魁奇路", "金洲", "--by", "transfers"},
                  {"菊树 (270,510)  城际线\n西朗 (300,510)  城际线\n  换乘 1号线\n坑口 (300,480)  1号线\n",
                   "车陂南 (770,380)  5号线\n  换乘 4号线\n万胜围 (770,460)  4号线\n",
                   "换乘： 3 次\n中途站： 44 个\n"}},
        RouteCase{{"魁奇路", "金洲"},
                  {"换乘： 4 次\n中途站： 45 个\n",
                   "公园前 (390,340)  1号线\n  换乘 2号线\n海珠广场 (390,370)  2号线\n"}},
        // Both services are line 3; a change between them says which one is taken.
        RouteCase{{"石牌桥", "林和西"},
                  {"石牌桥 (640,340)  3号线\n体育西路 (580,340)  3号线\n  换乘 3号线（机场南—体育西路）\n"
                   "林和西 (580,300)  3号线\n"}},
        RouteCase{{"林和西", "石牌桥"}, {"  换乘 3号线（天河客运站—番禺广场）\n石牌桥 (640,340)  3号线\n"}},
        RouteCase{{"西朗", "广州东站"},
                  {"体育西路 (580,340)  1号线\n  换乘 3号线\n林和西 (580,300)  3号线\n"}},
        // The fare follows the shortest distance, the distance shown the chosen route.
        RouteCase{{"西朗", "广州东站", "--by", "transfers"},
                  {"票价： 5 元\n\n里程： 约 18.0 公里\n用时： 约 34 分钟（仅供参考）\n\n换乘： 0 次\n"}},
        RouteCase{{"西朗", "白云大道北"}, {"票价： 6 元\n\n里程： 约 24.7 公里\n"}}));

// ---- The answer as JSON ----

nlohmann::json JsonOf(const std::vector<std::string>& args) {
  // Runs a request that must succeed and gives back its parsed output. The checks are EXPECT and
  // not ASSERT, since a fatal assertion returns without a value and does not compile in a function
  // that has one to return. Output that is no JSON makes parse throw, which GoogleTest reports as
  // a failure of the calling test.
  const Outcome run = RunRoute(args);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  return nlohmann::json::parse(run.out);
}

// A ride without changes, from the airport, so that the surcharge appears and the totals can be
// compared with a single leg.
TEST(CliJson, HoldsTheWholeAnswerAsOneObject) {
  // The start is given by name and the destination by point key; the answer must hold name and key
  // for both, however they were typed.
  const nlohmann::json answer = JsonOf({"--json", "机场南", "(580,340)", "--by", "time"});
  // The expected object stands in parentheses because the preprocessor would otherwise split the
  // macro's arguments at the commas inside the braces. Objects compare equal whatever the order of
  // their members.
  EXPECT_EQ(answer["start"], (nlohmann::json{{"name", "机场南"}, {"key", "(500,20)"}}));
  EXPECT_EQ(answer["destination"], (nlohmann::json{{"name", "体育西路"}, {"key", "(580,340)"}}));
  EXPECT_EQ(answer["criterion"], "time");
  EXPECT_EQ(answer["routeCount"], 515);
  EXPECT_EQ(answer["shortestMetres"], 32050);
  EXPECT_EQ(answer["fare"], 13);
  EXPECT_EQ(answer["fareNote"], "（含进出机场加收的 5 元）");
  // The parts must add up to the fare above: 8 for the band, plus 5 for the airport, less a
  // discount of 0, is 13.
  EXPECT_EQ(
      answer["fareParts"],
      (nlohmann::json{{"bandYuan", 8}, {"airportSurchargeYuan", 5}, {"discountYuan", 0}, {"totalYuan", 13}}));
  EXPECT_EQ(answer["chosenMetres"], 32050);
  EXPECT_EQ(answer["chosenMinutes"], 34);
  EXPECT_EQ(answer["chosenTransfers"], 0);
  EXPECT_EQ(answer["chosenStops"], 11);
  // The same figures as the numeric fields, worded for a reader: 32050 metres become 32.0 公里. The
  // list of stations is not part of this text, nor is a final newline.
  EXPECT_EQ(answer["resultText"],
            "票价： 13 元（含进出机场加收的 5 元）\n\n里程： 约 32.0 公里\n用时： 约 34 分钟（仅供参考）"
            "\n\n换乘： 0 次\n中途站： 11 个");
  const nlohmann::json& route = answer["route"];
  // Thirteen entries are the two ends and the 11 stops between them, with none added for a change.
  // The check is fatal because front and back must not be called on an empty array.
  ASSERT_EQ(route.size(), 13U);
  EXPECT_EQ(
      route.front(),
      (nlohmann::json{{"station", "机场南"}, {"key", "(500,20)"}, {"line", "3号线"}, {"change", false}}));
  EXPECT_EQ(route.back()["station"], "体育西路");
  // With no change the one leg covers the whole ride, so its metres and minutes equal the chosen
  // totals. Its stops are counted differently from chosenStops: 12 includes the station where the
  // rider gets off, while 11 counts the stations between the ends.
  EXPECT_EQ(answer["legs"], nlohmann::json::parse(R"json([{"line": "3号线", "service": "机场南—体育西路",
      "terminus": "体育西路", "direction": "往体育西路", "board": {"name": "机场南", "key": "(500,20)"},
      "alight": {"name": "体育西路", "key": "(580,340)"}, "stops": 12, "metres": 32050, "minutes": 34}])json"));
}

// Between the two line-3 services: the change is marked in the route, and each leg names its
// service and the terminus it runs towards.
TEST(CliJson, AChangeBetweenTheLineThreeServicesHasALegEach) {
  const nlohmann::json answer = JsonOf({"--json", "石牌桥", "林和西"});
  EXPECT_EQ(
      answer["fareParts"],
      (nlohmann::json{{"bandYuan", 2}, {"airportSurchargeYuan", 0}, {"discountYuan", 0}, {"totalYuan", 2}}));
  const nlohmann::json& route = answer["route"];
  // Three stations make four entries, because the interchange is listed twice. The size is
  // asserted before indexing, since reading past the end of a const array is undefined in this
  // library.
  ASSERT_EQ(route.size(), 4U);
  // This entry and the next agree in station, key and line; the change flag alone separates
  // arriving at 体育西路 from leaving it on the other service.
  EXPECT_EQ(
      route[1],
      (nlohmann::json{{"station", "体育西路"}, {"key", "(580,340)"}, {"line", "3号线"}, {"change", false}}));
  EXPECT_EQ(
      route[2],
      (nlohmann::json{{"station", "体育西路"}, {"key", "(580,340)"}, {"line", "3号线"}, {"change", true}}));
  const nlohmann::json& legs = answer["legs"];
  ASSERT_EQ(legs.size(), 2U);
  EXPECT_EQ(legs[0]["service"], "天河客运站—番禺广场");
  EXPECT_EQ(legs[0]["direction"], "往番禺广场");
  EXPECT_EQ(legs[0]["board"]["name"], "石牌桥");
  EXPECT_EQ(legs[0]["alight"]["name"], "体育西路");
  EXPECT_EQ(legs[1]["service"], "机场南—体育西路");
  // The terminus depends on the direction ridden, not on the order in the service's name: the
  // service is called 机场南—体育西路, yet this leg runs towards 机场南, the end named first.
  EXPECT_EQ(legs[1]["terminus"], "机场南");
  EXPECT_EQ(legs[1]["direction"], "往机场南");
  // The legs divide the route without gap or overlap, and changing trains adds no metres. The sum
  // is compared, so the test does not depend on the length of either leg.
  EXPECT_EQ(legs[0]["metres"].get<int>() + legs[1]["metres"].get<int>(), answer["chosenMetres"]);
}

TEST(CliJson, AChangeOfLineShowsTheStationWithBothLines) {
  // No --by is given, so this also pins distance as the default criterion.
  const nlohmann::json answer = JsonOf({"--json", "西朗", "广州东站"});
  EXPECT_EQ(answer["criterion"], "distance");
  EXPECT_EQ(answer["routeCount"], 452);
  EXPECT_EQ(answer["shortestMetres"], 17482);
  EXPECT_EQ(answer["fare"], 5);
  EXPECT_EQ(answer["fareNote"], "");
  EXPECT_EQ(answer["chosenTransfers"], 1);
  const nlohmann::json& route = answer["route"];
  // Sixteen stations and one change make 17 entries. The first leg ends at index 13 and the second
  // starts at index 14, both at 体育西路.
  ASSERT_EQ(route.size(), 17U);
  EXPECT_EQ(
      route[13],
      (nlohmann::json{{"station", "体育西路"}, {"key", "(580,340)"}, {"line", "1号线"}, {"change", false}}));
  EXPECT_EQ(
      route[14],
      (nlohmann::json{{"station", "体育西路"}, {"key", "(580,340)"}, {"line", "3号线"}, {"change", true}}));
  EXPECT_EQ(route[16]["station"], "广州东站");
  const nlohmann::json& legs = answer["legs"];
  ASSERT_EQ(legs.size(), 2U);
  // The direction names the terminus of the train and not the place where the rider leaves it:
  // this leg ends at 体育西路, 13 stations on, although its line also runs to the destination 广州东站.
  EXPECT_EQ(legs[0]["direction"], "往广州东站");
  EXPECT_EQ(legs[0]["stops"], 13);
  EXPECT_EQ(legs[1]["line"], "3号线");
  EXPECT_EQ(legs[1]["service"], "机场南—体育西路");
  EXPECT_EQ(legs[1]["direction"], "往机场南");
  EXPECT_EQ(legs[1]["alight"], (nlohmann::json{{"name", "广州东站"}, {"key", "(580,260)"}}));
}

// ---- The station list and the help ----

TEST(CliStations, ListsEveryStationOnceWithItsKeyAndLines) {
  const Outcome run = RunRoute({"--stations"});
  // Fatal, because the rows read below mean nothing if the listing failed.
  ASSERT_EQ(run.status, 0) << run.err;
  std::istringstream lines(run.out);
  std::vector<std::string> rows;
  // getline drops the newline, so one at the end of the output makes no extra row, while a blank
  // line in the middle would be counted as one.
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  // The heading and 123 stations. It also guards front and the indexing below.
  ASSERT_EQ(rows.size(), 124U);
  EXPECT_EQ(rows.front(), "name\tkey\tlines");
  // With the heading gone, index 0 is the first station and rows[1] the second.
  rows.erase(rows.begin());
  // In station order: the first entries of line 1 first, the intercity and line 8 last.
  EXPECT_EQ(rows.front(), "西朗\t(300,510)\t1号线,城际线");
  EXPECT_EQ(rows[1], "坑口\t(300,480)\t1号线");
  EXPECT_EQ(rows.back(), "琶洲\t(740,460)\t8号线");
  // Samples from the middle of the list, two of them interchanges. Whole rows are compared, so the
  // tabs and the order of the lines, joined by a comma, are pinned too.
  for (const char* row :
       {"体育西路\t(580,340)\t1号线,3号线", "嘉禾望岗\t(500,110)\t2号线,3号线", "小北\t(440,250)\t5号线"}) {
    EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << row;
  }
}

TEST(CliHelp, PrintsTheUsageAndSucceeds) {
  const Outcome run = RunRoute({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // The beginning alone is pinned, down to the note on --network, so the option list after it can
  // grow without touching this test. A new usage form does have to be added here.
  EXPECT_TRUE(run.out.starts_with(
      "Fares, distances, times and routes between two stations of the metro network.\n"
      "Usage: velquon-route FROM TO [--by distance|time|transfers|stops]\n"
      "       velquon-route --json FROM TO [--by distance|time|transfers|stops]\n"
      "       velquon-route --compare FROM TO\n"
      "       velquon-route --routes N FROM TO [--by distance|time|transfers|stops]\n"
      "       velquon-route --at WHEN FROM TO --network FEED\n"
      "       velquon-route --arrive-by WHEN FROM TO --network FEED\n"
      "       velquon-route [--at WHEN] --last FROM TO --network FEED\n"
      "       velquon-route [--at WHEN] --next N FROM TO --network FEED\n"
      "       velquon-route --stations\n"
      "       velquon-route --table\n"
      "       velquon-route --write-network FILE\n"
      "       velquon-route --write-gtfs FILE.zip\n"
      "       velquon-route --version\n"
      "Any form takes --network FILE to read another network: a network file, or a GTFS feed\n"
      "(a .zip or a folder) with --route-types LIST to choose its modes.\n"))
      << run.out;
  EXPECT_NE(
      run.out.find("Exit status: 0 answered, 1 the output could not be written, 2 a request that cannot be "
                   "answered.\n"),
      std::string::npos)
      << run.out;
  // Includes the column the description starts in, so a change to the width of the option column
  // shows up here.
  EXPECT_NE(
      run.out.find("  --by CRITERION              choose the route by distance (default), time, transfers or "
                   "stops\n"),
      std::string::npos)
      << run.out;
}

}  // namespace
}  // namespace velquon::cli
