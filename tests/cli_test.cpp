// velquon-route driven as a user drives it: the built program run through the shell, its exit
// status, standard output and standard error checked.

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// What one run left behind. The status stays -1 when popen fails, so a run that never started
// cannot pass for one that exited with 0.
struct Outcome {
  int status = -1;  // the exit status, or 128 + the signal that ended the program
  std::string out;
  std::string err;
};

// Within single quotes the shell takes each byte literally except the quote itself, which is
// closed, written as \' and opened again: it's becomes 'it'\''s'. Without the quoting the
// parentheses of a key such as (310,300) would be shell syntax. An empty text still becomes '' and
// so stays an argument.
std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted.push_back(c);
    }
  }
  return quoted + "'";
}

// Only the 2> is left for the shell to act on; the program path, the arguments and the file name
// are quoted. Standard error goes to a file because popen hands back a single stream, and the
// tests must tell the two outputs apart.
std::string CommandFor(const std::vector<std::string>& args, const std::string& errFile) {
  std::string command = ShellQuoted(VELQUON_ROUTE);
  for (const std::string& arg : args) command += " " + ShellQuoted(arg);
  return command + " 2>" + ShellQuoted(errFile);
}

// Unpacks the wait status that pclose returns, which is not the exit code itself: an exit with 2
// gives 2, an end by signal 11 gives 128 + 11 = 139. A status that is neither gives -1.
int StatusOf(int waited) {
  if (WIFEXITED(waited)) return WEXITSTATUS(waited);
  if (WIFSIGNALED(waited)) return 128 + WTERMSIG(waited);
  return -1;
}

// One file per test process: ctest runs the cases in parallel, each in a process of its own.
std::string ErrFile() {
  return testing::TempDir() + "velquon_route_stderr_" + std::to_string(getpid()) + ".txt";
}

// Copies the bytes with no newline translation. A file that cannot be opened gives an empty
// string, just as an empty file does.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the program and collects what it writes. Each line of output is handed to onLine as it
// arrives when given, so a long output need not be held.
template <typename OnLine>
Outcome RunRouteStreaming(const std::vector<std::string>& args, OnLine onLine) {
  Outcome run;
  // ErrFile gives one path for the whole process, so runs within a test must follow one another: a
  // second run started before this one is read would overwrite its error text.
  FILE* pipe = popen(CommandFor(args, ErrFile()).c_str(), "r");
  if (pipe == nullptr) return run;
  char* line = nullptr;
  std::size_t capacity = 0;
  ssize_t length = 0;
  // getline keeps the newline and returns -1 at the end of the output, which ends the loop. It
  // uses its buffer again for the next line, so onLine gets a string of its own, built from the
  // length rather than up to a zero byte.
  while ((length = getline(&line, &capacity, pipe)) > 0)
    onLine(std::string(line, static_cast<std::size_t>(length)));
  std::free(line);  // getline allocates with malloc
  // pclose waits for the program to end, so the error file is read only after the program has
  // finished writing it, and removed only after it is read.
  run.status = StatusOf(pclose(pipe));
  run.err = ReadFile(ErrFile());
  std::remove(ErrFile().c_str());
  return run;
}

// Joins the streamed lines again, newlines included, so that out holds the output byte for byte.
// RunRouteStreaming leaves out empty, which is why it is filled in here after the run.
Outcome RunRoute(const std::vector<std::string>& args) {
  std::string out;
  Outcome run = RunRouteStreaming(args, [&](const std::string& line) { out += line; });
  run.out = std::move(out);
  return run;
}

// ---- The answer as text ----

TEST(CliText, AnswersWithTheResultTextAndTheRouteStationByStation) {
  // Four stations are listed but two stops counted, since the ends are not stops on the way. The
  // table test gives 4650 m for this pair: shown as 4.6 km, and charged 3 yuan as a distance from
  // 4000 m to below 8000 m.
  const Outcome run = RunRoute({"西场", "小北"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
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
            "小北 (440,250)  5号线\n");
}

TEST(CliText, PointKeysNameTheSameStationsAsTheirNames) {
  // The answer by name is the yardstick. A key may carry spaces inside its parentheses or come
  // without them, and each spelling must lead to the same text down to the last byte.
  const std::string byName = RunRoute({"魁奇路", "金洲", "--by", "transfers"}).out;
  EXPECT_EQ(RunRoute({"(30,660)", "(940,660)", "--by", "transfers"}).out, byName);
  EXPECT_EQ(RunRoute({"( 30 , 660 )", "940,660", "--by", "transfers"}).out, byName);
}

// For reading in test listings and messages only: nothing is quoted, so the result is not a
// command to run. No arguments give an empty string.
std::string Joined(const std::vector<std::string>& args) {
  std::string joined;
  for (const std::string& arg : args) joined += (joined.empty() ? "" : " ") + arg;
  return joined;
}

// Each entry of shown is matched as one piece, so the lines within an entry must stand next to
// each other in the output, while separate entries may be found in any order.
struct RouteCase {
  std::vector<std::string> args;
  std::vector<std::string> shown;  // runs of lines the output must hold
};

// Names the case by its command line in test listings.
void PrintTo(const RouteCase& c, std::ostream* os) {
  *os << Joined(c.args);
}

// Holds no state; it ties the RouteCase parameter to the tests below, and the cases are supplied
// by INSTANTIATE_TEST_SUITE_P.
class CliRoute : public testing::TestWithParam<RouteCase> {};

TEST_P(CliRoute, NamesTheLineRiddenAndEveryChange) {
  const Outcome run = RunRoute(GetParam().args);
  EXPECT_EQ(run.status, 0) << run.err;
  for (const std::string& lines : GetParam().shown) {
    EXPECT_NE(run.out.find(lines), std::string::npos) << "missing:\n" << lines << "in:\n" << run.out;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CliRoute,
    testing::Values(
        // The intercity line has a word for a name; the criterion decides the changes.
        RouteCase{{"魁奇路", "金洲", "--by", "transfers"},
                  {"菊树 (270,510)  城际线\n西朗 (300,510)  城际线\n  换乘 1号线\n坑口 (300,480)  1号线\n",
                   "车陂南 (770,380)  5号线\n  换乘 4号线\n万胜围 (770,460)  4号线\n",
                   "换乘： 3 次\n中途站： 44 个\n"}},
        RouteCase{{"魁奇路", "金洲"},
                  {"换乘： 4 次\n中途站： 45 个\n",
                   "公园前 (390,340)  1号线\n  换乘 2号线\n海珠广场 (390,370)  2号线\n"}},
        // Both branches are line 3; a change between them says which branch is taken.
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

TEST(CliJson, HoldsTheWholeAnswerAsOneObject) {
  const Outcome run = RunRoute({"--json", "机场南", "(580,340)", "--by", "time"});
  // Stops the test here on a failed run: with no JSON on standard output the parse below would
  // throw and hide the error text.
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json answer = nlohmann::json::parse(run.out);
  // The extra parentheses keep the macro from splitting its arguments at the commas inside the
  // braces. Objects are compared by their members, so the order in which the program writes them
  // does not matter.
  EXPECT_EQ(answer["start"], (nlohmann::json{{"name", "机场南"}, {"key", "(500,20)"}}));
  EXPECT_EQ(answer["destination"], (nlohmann::json{{"name", "体育西路"}, {"key", "(580,340)"}}));
  EXPECT_EQ(answer["criterion"], "Minute");
  EXPECT_GT(answer["routeCount"].get<int>(), 0);
  EXPECT_EQ(answer["shortestMetres"], 32050);
  // 32050 m falls in the band from 32000 m, which costs 8 yuan, and the airport surcharge of 5
  // makes 13. The note that explains the surcharge is also part of resultText.
  EXPECT_EQ(answer["fare"], 13);
  EXPECT_EQ(answer["fareNote"], "（含进出机场加收的 5 元）");
  EXPECT_EQ(answer["chosenMetres"], 32050);
  EXPECT_EQ(answer["chosenMinutes"], 34);
  EXPECT_EQ(answer["chosenTransfers"], 0);
  EXPECT_EQ(answer["chosenStops"], 11);
  EXPECT_EQ(
      answer["resultText"],
      "票价： 13 元（含进出机场加收的 5 元）\r\n\r\n里程： 约 32.0 公里\r\n用时： 约 34 分钟（仅供参考）"
      "\r\n\r\n换乘： 0 次\r\n中途站： 11 个");
  const nlohmann::json& route = answer["route"];
  // 11 stops on the way and the two ends make 13 points; with no change of line no station is
  // listed twice.
  ASSERT_EQ(route.size(), 13U);
  EXPECT_EQ(
      route.front(),
      (nlohmann::json{{"station", "机场南"}, {"key", "(500,20)"}, {"line", "3号线"}, {"lineKey", 3000}}));
  EXPECT_EQ(route.back()["station"], "体育西路");
  for (const nlohmann::json& point : route) EXPECT_EQ(point["lineKey"], 3000) << point;
}

TEST(CliJson, AChangeOfLineShowsTheStationWithBothLines) {
  const Outcome run = RunRoute({"--json", "西朗", "广州东站"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json answer = nlohmann::json::parse(run.out);
  EXPECT_EQ(answer["criterion"], "Milage");
  EXPECT_EQ(answer["routeCount"], 452);
  EXPECT_EQ(answer["shortestMetres"], 17482);
  EXPECT_EQ(answer["fare"], 5);
  EXPECT_EQ(answer["fareNote"], "");
  EXPECT_EQ(answer["chosenTransfers"], 1);
  const nlohmann::json& route = answer["route"];
  // 14 stops on the way, two ends and one change make 17 points: the station of the change stands
  // twice in a row, first with the line left (index 13), then with the line taken (index 14).
  ASSERT_EQ(route.size(), 17U);
  EXPECT_EQ(
      route[13],
      (nlohmann::json{{"station", "体育西路"}, {"key", "(580,340)"}, {"line", "1号线"}, {"lineKey", 1}}));
  EXPECT_EQ(
      route[14],
      (nlohmann::json{{"station", "体育西路"}, {"key", "(580,340)"}, {"line", "3号线"}, {"lineKey", 3000}}));
  EXPECT_EQ(route[16]["station"], "广州东站");
}

// ---- The station list ----

TEST(CliStations, ListsEveryStationOnceWithItsKeyAndLines) {
  const Outcome run = RunRoute({"--stations"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::istringstream lines(run.out);
  std::map<std::string, std::string> byKey;
  std::set<std::string> names;
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t tab1 = line.find('\t');
    const std::size_t tab2 = line.find('\t', tab1 + 1);
    // This also catches a line with no tab at all: tab1 is then npos, tab1 + 1 wraps to 0, and the
    // second search fails too. With the next check it requires exactly three fields.
    ASSERT_NE(tab2, std::string::npos) << line;
    ASSERT_EQ(line.find('\t', tab2 + 1), std::string::npos) << line;
    names.insert(line.substr(0, tab1));
    // emplace refuses a key it already holds, so second is false for a station listed twice under
    // one key.
    EXPECT_TRUE(byKey.emplace(line.substr(tab1 + 1, tab2 - tab1 - 1), line).second) << line;
  }
  EXPECT_EQ(byKey.size(), 123U);
  EXPECT_EQ(names.size(), 123U);
  EXPECT_EQ(byKey["(300,510)"], "西朗\t(300,510)\t1号线,城际线");
  EXPECT_EQ(byKey["(580,340)"], "体育西路\t(580,340)\t1号线,3号线");
  EXPECT_EQ(byKey["(500,110)"], "嘉禾望岗\t(500,110)\t2号线,3号线");
  EXPECT_EQ(byKey["(440,250)"], "小北\t(440,250)\t5号线");
}

TEST(CliHelp, PrintsTheUsageAndSucceeds) {
  const Outcome run = RunRoute({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find("Usage: velquon-route FROM TO [--by distance|time|transfers|stops]\n"),
            std::string::npos);
  EXPECT_NE(run.out.find("velquon-route --table\n"), std::string::npos);
}

// ---- Bad input: one line on standard error, exit status 2, nothing on standard output ----

struct BadInputCase {
  std::vector<std::string> args;
  std::string complaint;  // what the one line must say
};

// The brackets keep the case without arguments visible, as [].
void PrintTo(const BadInputCase& c, std::ostream* os) {
  *os << "[" << Joined(c.args) << "]";
}

class CliBadInput : public testing::TestWithParam<BadInputCase> {};

TEST_P(CliBadInput, GetsOneLineAndStatusTwo) {
  const Outcome run = RunRoute(GetParam().args);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(run.err.starts_with("velquon-route: ")) << run.err;
  EXPECT_TRUE(run.err.ends_with("\n")) << run.err;
  // The first newline must be the last character, so the complaint is one line. For an empty text
  // both sides would be npos and agree; the check of the prefix above rules that out.
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  EXPECT_NE(run.err.find(GetParam().complaint), std::string::npos) << run.err;
}

// The suggestions depend on what was typed: a name gets the closest names, a complete key such as
// (999,999) the nearest station on the map, and a broken key such as (310,30 the closest keys.
// Sameness is judged by station and not by spelling, so (310,300) and 西场 are refused as a pair.
// Milage is the name the output uses for a criterion, but --by does not take it.
INSTANTIATE_TEST_SUITE_P(
    Classes, CliBadInput,
    testing::Values(
        BadInputCase{{"西厂", "小北"}, "unknown start station \"西厂\"; closest names: 西朗, 西场"},
        BadInputCase{{"西场", "小被"}, "unknown destination station \"小被\"; closest names: 小北"},
        BadInputCase{{"(999,999)", "小北"},
                     "unknown start station \"(999,999)\"; nearest on the map: 金洲 (940,660)"},
        BadInputCase{{"西场", "(310,30"}, "unknown destination station \"(310,30\"; closest keys: (310,300)"},
        BadInputCase{{"西场", "西场"}, "start and destination are the same station: 西场 (310,300)"},
        BadInputCase{{"(310,300)", "西场"}, "start and destination are the same station"},
        BadInputCase{{"西场", "小北", "--by", "speed"}, "unknown criterion \"speed\""},
        BadInputCase{{"--json", "西场", "小北", "--by", "Milage"}, "unknown criterion \"Milage\""},
        BadInputCase{{"西场", "小北", "--fast"}, "--fast"}, BadInputCase{{"西场", "小北", "甲"}, "甲"},
        BadInputCase{{}, "missing the start station"},
        BadInputCase{{"西场"}, "missing the destination station"},
        BadInputCase{{"--json", "西场"}, "missing the destination station"},
        BadInputCase{{"西场", "小北", "--by"}, "--by"},
        BadInputCase{{"--stations", "西场"}, "--stations takes no stations"},
        BadInputCase{{"--table", "--json"}, "--table takes no stations, --by or --json"},
        BadInputCase{{"--stations", "--table"}, "exclude each other"}));

// ---- The whole table ----

std::vector<std::string> Fields(const std::string& row) {
  // Splits at each tab and keeps empty fields, so n tabs give n + 1 fields and a missing value
  // cannot shift the columns after it: "a", tab, tab, "b" gives "a", "" and "b".
  std::vector<std::string> fields;
  std::size_t begin = 0;
  for (std::size_t tab = row.find('\t'); tab != std::string::npos; tab = row.find('\t', begin)) {
    fields.push_back(row.substr(begin, tab - begin));
    begin = tab + 1;
  }
  fields.push_back(row.substr(begin));
  return fields;
}

// FNV-1a over the bytes.
struct Digest {
  std::uint64_t value = 0xcbf29ce484222325ULL;
  void Add(const std::string& bytes) {
    for (const char c : bytes) {
      // Without the cast a byte above 127 would be sign-extended where char is signed, and the
      // digest would differ between platforms. The multiplication wraps modulo 2^64, as unsigned
      // arithmetic defines.
      value ^= static_cast<unsigned char>(c);
      value *= 0x100000001b3ULL;
    }
  }
};

std::string Hex(std::uint64_t value) {
  std::ostringstream text;
  // setw holds for the next output only, so the padding goes to the number and not to the 0x. The
  // fixed 16 digits make two digests easy to compare in a failure message.
  text << "0x" << std::hex << std::setw(16) << std::setfill('0') << value;
  return text.str();
}

const std::string kTableHeader =
    "start\tdest\tcriterion\troutes\tshortest_metres\tmetres\tminutes\ttransfers\tstops\tfare\tpath";

// The whole table as the reference engine printed it, held one column at a time: for each column,
// the digest of its values in row order (each followed by a newline) over the rows of each
// criterion. A change names the column and the criterion it shows under.
struct ColumnDigests {
  const char* column;
  // The order must be that of criteria in the table test, which indexes both with the same k.
  std::array<std::uint64_t, 4> byCriterion;  // Milage, Minute, Interchange, Station
};
// start, dest, routes, shortest_metres and fare do not depend on the criterion, so their four
// digests are equal. metres under Milage has the digest of shortest_metres, as the route chosen by
// distance is a shortest one. The criterion column has no entry because the test checks it row by
// row.
constexpr std::array<ColumnDigests, 10> kTableDigests{{
    {"start", {0xa27fa18648e35f7b, 0xa27fa18648e35f7b, 0xa27fa18648e35f7b, 0xa27fa18648e35f7b}},
    {"dest", {0xf9cd0a645aca41e1, 0xf9cd0a645aca41e1, 0xf9cd0a645aca41e1, 0xf9cd0a645aca41e1}},
    {"routes", {0x1a2d12539cdc0ec2, 0x1a2d12539cdc0ec2, 0x1a2d12539cdc0ec2, 0x1a2d12539cdc0ec2}},
    {"shortest_metres", {0xe302a90895a98367, 0xe302a90895a98367, 0xe302a90895a98367, 0xe302a90895a98367}},
    {"metres", {0xe302a90895a98367, 0x3efbbdcf2e561d57, 0xcfd593e6adb9abf1, 0xc6ce6efc91945e95}},
    {"minutes", {0x57b9bc1c751cad0b, 0x8fd9d34bba3b1955, 0xad8ae9c25e9803c3, 0xe208937ac846d855}},
    {"transfers", {0x75dcf4746498e43d, 0x74c6ae66396d7529, 0x311d72d0c97a3599, 0xe51479273420b54d}},
    {"stops", {0x479c663f46f23cf9, 0xc919baac37a775c3, 0xe00bcd1beae2cab9, 0x6c1e966a97a8d4ab}},
    {"fare", {0x79a51ad0c22bcbf3, 0x79a51ad0c22bcbf3, 0x79a51ad0c22bcbf3, 0x79a51ad0c22bcbf3}},
    {"path", {0xa5436098a8878f2b, 0x5b046c515b0ad6ef, 0x8ed190d48c935f2b, 0x233b6a4d6f2b2877}},
}};

TEST(CliTable, HasOneRowPerOrderedPairAndCriterion) {
  const std::vector<std::string> criteria{"Milage", "Minute", "Interchange", "Station"};
  // start, dest, criterion -> routes .. fare, as far as the tariff and choice examples fix them.
  const std::map<std::string, std::string> known{
      {"(310,300)\t(440,250)\tMilage", "165\t4650\t4650\t7\t0\t2\t3\t(310,300)(340,270)(390,250)(440,250)"},
      {"(500,20)\t(580,340)\tMilage", "32050\t32050\t34\t0\t11\t13"},
      {"(300,510)\t(530,110)\tMilage", "24653\t24653\t43\t2\t19\t6"},
      {"(530,110)\t(300,510)\tMilage", "24653\t24653\t43\t2\t19\t6"},
      {"(300,510)\t(580,260)\tMilage", "452\t17482\t17482\t33\t1\t14\t5"},
      {"(300,510)\t(580,260)\tInterchange", "452\t17482\t18030\t34\t0\t14\t5"},
      {"(30,660)\t(940,660)\tMilage", "31\t85485\t85485\t123\t4\t45\t14"},
      {"(30,660)\t(940,660)\tMinute", "31\t85485\t85485\t123\t4\t45\t14"},
      {"(30,660)\t(940,660)\tInterchange", "31\t85485\t86042\t123\t3\t44\t14"},
      {"(30,660)\t(940,660)\tStation", "31\t85485\t86042\t123\t3\t44\t14"},
  };
  std::size_t rows = 0;
  bool headerSeen = false;
  std::set<std::string> pairs;
  std::string lastPair;
  std::size_t criterionIndex = 0;
  int fewestRoutes = 1 << 30;
  int mostRoutes = 0;
  std::size_t knownSeen = 0;
  const std::vector<std::string> columns = Fields(kTableHeader);
  // One digest for each criterion and column, fed while the rows stream past, so the table is
  // never held in memory.
  std::vector<std::vector<Digest>> digests(criteria.size(), std::vector<Digest>(columns.size()));
  const Outcome run = RunRouteStreaming({"--table"}, [&](const std::string& line) {
    const std::string row = line.substr(0, line.size() - 1);
    if (!headerSeen) {
      headerSeen = true;
      EXPECT_EQ(row, kTableHeader);
      return;
    }
    ++rows;
    const std::vector<std::string> f = Fields(row);
    // A failed ASSERT inside the lambda leaves only the lambda: this row is skipped, and the
    // following rows are still read.
    ASSERT_EQ(f.size(), 11U) << row;
    const std::string pair = f[0] + "\t" + f[1];
    if (pair != lastPair) {
      // A new pair may begin only after a full round of four criteria. Since a pair must also be
      // new to the set, its rows stand together and do not come back later in the table.
      EXPECT_EQ(criterionIndex % criteria.size(), 0U) << row;
      EXPECT_NE(f[0], f[1]) << row;
      EXPECT_TRUE(pairs.insert(pair).second) << row;
      lastPair = pair;
    }
    EXPECT_EQ(f[2], criteria[criterionIndex++ % criteria.size()]) << row;
    const auto criterion = std::find(criteria.begin(), criteria.end(), f[2]);
    if (criterion != criteria.end()) {
      std::vector<Digest>& byColumn = digests[static_cast<std::size_t>(criterion - criteria.begin())];
      // The newline marks where a value ends: without it "12" then "3" would give the same digest
      // as "1" then "23".
      for (std::size_t c = 0; c < f.size(); ++c) byColumn[c].Add(f[c] + "\n");
    }
    const int routes = std::stoi(f[3]);
    fewestRoutes = std::min(fewestRoutes, routes);
    mostRoutes = std::max(mostRoutes, routes);
    const auto expected = known.find(f[0] + "\t" + f[1] + "\t" + f[2]);
    if (expected != known.end()) {
      ++knownSeen;
      // An expected text may cover just some of the columns: those without a route count begin at
      // shortest_metres, and most leave out the path.
      EXPECT_TRUE(row.find(expected->second) != std::string::npos)
          << row << "\nexpected " << expected->second;
    }
  });
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // 123 stations give 123 * 122 = 15006 ordered pairs, and four criteria for each give 60024 rows,
  // the header not counted.
  EXPECT_EQ(rows, 60024U);
  EXPECT_EQ(pairs.size(), 15006U);
  // Shows that each known row did turn up; a key absent from the table would otherwise go
  // unchecked.
  EXPECT_EQ(knownSeen, known.size());
  EXPECT_EQ(fewestRoutes, 5);
  EXPECT_EQ(mostRoutes, 1258);
  for (const ColumnDigests& expected : kTableDigests) {
    const auto column = std::find(columns.begin(), columns.end(), expected.column);
    ASSERT_NE(column, columns.end()) << expected.column;
    for (std::size_t k = 0; k < criteria.size(); ++k) {
      EXPECT_EQ(Hex(digests[k][static_cast<std::size_t>(column - columns.begin())].value),
                Hex(expected.byCriterion[k]))
          << "column " << expected.column << " of the " << criteria[k] << " rows";
    }
  }
}

}  // namespace
