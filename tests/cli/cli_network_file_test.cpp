// velquon-route on a network read from a file: the same loader as the built-in network, the whole
// file or nothing, and a written network that answers as the built-in one does.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "cli_run.h"

namespace velquon::cli {
namespace {

using testing::Outcome;
using testing::RunRoute;

// Binary mode writes the text's bytes as they are, so the line and column numbers the loader
// reports match the string in the test. The stream is a temporary: it is flushed and closed at the
// end of its statement, before the program opens the path. Each test passes a file name of its
// own, since the directory is shared and the cases may run in parallel, and each removes the file
// itself.
std::string WriteTemp(const std::string& name, const std::string& text) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / name;
  std::ofstream(path, std::ios::binary) << text;
  return path.string();
}

// Three lines that meet at one station, and a fourth line no ride joins to them.
constexpr const char* kThreeLines = R"(format = 1
name = "Three"
[map]
width = 200
height = 200
[fare]
kind = "flat"
flat-yuan = 2
[[station]]
id = "hub"
name = "Hub"
reading = "hub"
position = [100, 100]
[[station]]
id = "n"
name = "North"
position = [100, 10]
[[station]]
id = "e"
name = "East"
position = [190, 100]
[[station]]
id = "s"
name = "South"
position = [100, 190]
[[station]]
id = "i1"
name = "Isle"
position = [10, 10]
[[station]]
id = "i2"
name = "Islet"
position = [10, 40]
[[line]]
id = "red"
name = "Red"
colour = "#ff0000"
stops = [["n", 900, 2], ["hub"]]
[[line]]
id = "green"
name = "Green"
colour = "#00ff00"
stops = [["hub", 900, 2], ["e"]]
[[line]]
id = "blue"
name = "Blue"
colour = "#0000ff"
stops = [["s", 900, 2], ["hub"]]
[[line]]
id = "isle"
name = "Isle"
colour = "#888888"
stops = [["i1", 500, 1], ["i2"]]
)";

TEST(CliNetworkFile, ANameSeveralStationsShareNamesThemAllAndTheirLinesOrKeysTellThemApart) {
  std::string text = kThreeLines;
  const std::string islet = "name = \"Islet\"";
  // Only the displayed name changes. The id stays "i2", so the stops of line "isle" still resolve
  // and the file still loads.
  text.replace(text.find(islet), islet.size(), "name = \"Isle\"");
  const std::string file = WriteTemp("velquon-two-named.toml", text);
  const Outcome run = RunRoute({"--network", file, "Isle", "North"});
  EXPECT_EQ(run.status, 2);
  // Both stations lie on the one line, so the bracketed line name is the same for both and only
  // the keys (10,10) and (10,40) tell them apart.
  EXPECT_EQ(
      run.err,
      "velquon-route: ambiguous start station \"Isle\"; stations of that name: Isle [Isle] (10,10), Isle "
      "[Isle] (10,40)\n");
  // A name may be narrowed by line and key together or by key alone; the next query leaves the
  // name out altogether.
  EXPECT_EQ(RunRoute({"--network", file, "Isle [Isle] (10,40)", "Isle (10,10)"}).status, 0);
  EXPECT_EQ(RunRoute({"--network", file, "(10,40)", "(10,10)"}).status, 0);
  std::remove(file.c_str());
}

TEST(CliNetworkFile, ThreeLinesMeetingAtOneStationAnswer) {
  const std::string file = WriteTemp("velquon-three-lines.toml", kThreeLines);
  const Outcome run = RunRoute({"--network", file, "North", "East"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("换乘： 1 次"), std::string::npos) << run.out;
  // The change stands under the station where it is made: Hub's row shows the line ridden in on,
  // Red, and the indented row below it the line ridden out on, Green.
  EXPECT_NE(run.out.find("North (100,10)  Red\nHub (100,100)  Red\n  换乘 Green\nEast (190,100)  Green\n"),
            std::string::npos)
      << run.out;
  // A second pair of the three lines, Blue to Green, must change at Hub just as Red to Green does.
  const Outcome south = RunRoute({"--network", file, "South", "East"});
  EXPECT_EQ(south.status, 0) << south.err;
  EXPECT_NE(south.out.find("换乘： 1 次"), std::string::npos) << south.out;
  const Outcome stations = RunRoute({"--network", file, "--stations"});
  EXPECT_EQ(stations.status, 0);
  // Hub is the last stop of Red and Blue but the first of Green; all three are listed, in the
  // order the file gives the lines.
  EXPECT_NE(stations.out.find("Hub\t(100,100)\tRed,Green,Blue"), std::string::npos) << stations.out;
  std::remove(file.c_str());
}

// A split network is not a load error. The failure belongs to the query, so each output form must
// refuse it with the same message and leave standard output empty, --json included.
TEST(CliNetworkFile, PartsNoRideJoinsLoadAndSaySo) {
  const std::string file = WriteTemp("velquon-split.toml", kThreeLines);
  // The first element spells out its type because the bare braced lists beside it have none to
  // deduce; they are converted to it.
  for (const std::vector<std::string>& form :
       {std::vector<std::string>{}, {"--json"}, {"--compare"}, {"--routes", "2"}}) {
    std::vector<std::string> args{"--network", file};
    args.insert(args.end(), form.begin(), form.end());
    args.insert(args.end(), {"North", "Isle"});
    const Outcome run = RunRoute(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "velquon-route: no route joins North (100,10) and Isle (10,10): no ride joins the parts of the "
              "network "
              "they are in\n");
  }
  // The same file still answers a query that stays within one part, here along line "isle".
  EXPECT_EQ(RunRoute({"--network", file, "Isle", "Islet"}).status, 0);
  std::remove(file.c_str());
}

TEST(CliNetworkFile, NoFareKnownAndNamesWithMarksAreSaidAsTheyAre) {
  std::string text = kThreeLines;
  const std::string flat = "kind = \"flat\"\nflat-yuan = 2\n";
  // The replaced text spans two lines, so flat-yuan goes together with the kind it belongs to.
  text.replace(text.find(flat), flat.size(), "kind = \"unknown\"\n");
  const std::string east = "name = \"East\"";
  // The new name holds something shaped like a key, "(1,2)", besides a bar, a comma and braces.
  // The station must still be found by the whole name, and the name printed unchanged.
  text.replace(text.find(east), east.size(), "name = \"East {Hall}(1,2)|x, y\"");
  const std::string file = WriteTemp("velquon-no-fare.toml", text);
  const Outcome plain = RunRoute({"--network", file, "North", "East {Hall}(1,2)|x, y"});
  EXPECT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.out.substr(0, plain.out.find('\n')), "票价： 未知") << plain.out;
  EXPECT_NE(plain.out.find("East {Hall}(1,2)|x, y (190,100)  Green\n"), std::string::npos) << plain.out;
  const Outcome json = RunRoute({"--network", file, "--json", "North", "East {Hall}(1,2)|x, y"});
  EXPECT_EQ(json.status, 0) << json.err;
  EXPECT_NE(json.out.find("\"fare\": null,"), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"fareParts\": null,"), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"name\": \"East {Hall}(1,2)|x, y\""), std::string::npos) << json.out;
  // The table's fare column (the tenth) is empty, not a price of 0.
  const Outcome table = RunRoute({"--network", file, "--table"});
  ASSERT_EQ(table.status, 0) << table.err;
  // Skips the header; what remains starts at the first data row.
  const std::string row = table.out.substr(table.out.find('\n') + 1);
  std::size_t at = 0;
  // Each pass moves to the character after the next tab, so nine passes end at the start of the
  // tenth field. If that field is empty, the character there is the tab that closes it.
  for (int field = 0; field < 9; ++field) at = row.find('\t', at) + 1;
  EXPECT_EQ(row.substr(at, 1), "\t") << row.substr(0, row.find('\n'));
  std::remove(file.c_str());
}

// A walk is a change of line on foot between two rides: the shortest way from Aston to Firth
// walks from Cross to Dale; a journey may also begin or end with it. The fare leaves the walk out.
TEST(CliNetworkFile, RoutesTakeWalkingLinksBetweenTwoRidesAndAtEitherEnd) {
  const std::string file = std::string(VELQUON_TEST_DATA) + "/walk-between-lines.toml";
  // The arguments follow "--network file"; each text in shown must occur somewhere in the output,
  // in no particular order.
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> shown;
  };
  // The figures fit together: Aston to Dale and Cross to Firth are each about 2.3 km, a 2000 m
  // ride and the 300 m walk. The whole way is 2000 + 300 + 2000 = 4300 m, while shortestMetres
  // counts the rides alone, 4000. Its path has six stations, hence four stops between the ends.
  const std::vector<Case> cases = {
      {{"Aston", "Firth"},
       {"票价： 2 元\n", "里程： 约 4.3 公里\n", "用时： 约 13 分钟", "换乘： 1 次\n", "中途站： 4 个\n",
        "Cross (110,10)  1号线\n  步行 300 米，5 分钟\nDale (130,30)  2号线\n"}},
      {{"--by", "time", "Aston", "Firth"}, {"换乘： 0 次\n", "Exton (120,150)  3号线\n"}},
      // A journey may begin or end with the walk, which is no change.
      {{"Cross", "Firth"},
       {"里程： 约 2.3 公里\n", "换乘： 0 次\n",
        "Cross (110,10)\n  步行 300 米，5 分钟\nDale (130,30)  2号线\n"}},
      {{"Aston", "Dale"},
       {"里程： 约 2.3 公里\n", "换乘： 0 次\n",
        "Cross (110,10)  1号线\n  步行 300 米，5 分钟\nDale (130,30)\n"}},
      {{"--compare", "Aston", "Firth"},
       {"distance    4.3       13          1      4  1号线 → Cross → 步行 → Dale → 2号线\n"}},
      {{"--json", "Aston", "Firth"},
       {"\"shortestMetres\": 4000,", "\"chosenMetres\": 4300,",
        "{\n      \"kind\": \"walk\",\n      \"from\": {\n        \"name\": \"Cross\",\n        \"key\": "
        "\"(110,10)\"\n      },\n      \"to\": {\n        \"name\": \"Dale\",\n        \"key\": "
        "\"(130,30)\"\n      "
        "},\n      \"metres\": 300,\n      \"minutes\": 5\n    }"}},
      {{"--table"},
       {"(10,10)\t(230,30)\tdistance\t66\t4000\t4300\t13\t1\t4\t2\t"
        "(10,10)(60,10)(110,10)(130,30)(180,30)(230,30)\tAston\tFirth\t1号线,步行,2号线\n"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--network", file};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome run = RunRoute(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");  // nothing to warn about: routes take the walks
    for (const std::string& shown : c.shown)
      EXPECT_NE(run.out.find(shown), std::string::npos) << shown << "\nin\n" << run.out;
  }
}

// Six lines each as long as a line may be, joined by five walks each as long as a walk may be: the
// longest route there can be adds up to its figures exactly (the sanitizer build runs this too).
TEST(CliNetworkFile, TheLongestRouteTheLimitsAllowAddsUpWithoutOverflow) {
  // The language is set to "en", so the labels checked below are English; the networks above,
  // which set none, answer with Chinese ones.
  std::string text =
      "format = 1\nname = \"Far\"\nlanguage = \"en\"\n[map]\nwidth = 200\nheight = 200\n"
      "[fare]\nkind = \"flat\"\nflat-yuan = 2\n";
  // Station i stands at x = 10 + 10i, so S0 has the key (10,10) and S11 the key (120,10), the pair
  // looked up in the table below.
  for (int i = 0; i < 12; ++i) {
    text += "[[station]]\nid = \"s" + std::to_string(i) + "\"\nname = \"S" + std::to_string(i) +
            "\"\nposition = [" + std::to_string(10 + i * 10) + ", 10]\n";
  }
  // Line k joins only stations 2k and 2k + 1: S0 to S1, S2 to S3, up to S10 to S11.
  for (int k = 0; k < 6; ++k) {
    text += "[[line]]\nid = \"" + std::to_string(k + 1) + "\"\nname = \"L" + std::to_string(k + 1) +
            "\"\ncolour = \"#ff0000\"\nstops = [[\"s" + std::to_string(2 * k) + "\", 10000000, 5000], [\"s" +
            std::to_string(2 * k + 1) + "\"]]\n";
  }
  // Walk k bridges the gap from station 2k + 1 to 2k + 2, S1 to S2 up to S9 to S10. Rides and
  // walks thus alternate in one chain, and S0 to S11 needs all of them.
  for (int k = 0; k < 5; ++k) {
    text += "[[walk]]\nbetween = [\"s" + std::to_string(2 * k + 1) + "\", \"s" + std::to_string(2 * k + 2) +
            "\"]\nmetres = 100000\nminutes = 500\n";
  }
  const std::string file = WriteTemp("velquon-far.toml", text);
  const Outcome plain = RunRoute({"--network", file, "S0", "S11"});
  EXPECT_EQ(plain.status, 0) << plain.err;
  // Metres: 6 x 10000000 + 5 x 100000 = 60500000. Minutes: 6 x 5000 + 5 x 500 = 32500, close under
  // 32767, the most a 16-bit signed integer holds. Each of the five walks lies between two rides
  // and counts as one transfer.
  for (const char* shown : {"Distance: about 60500.0 km\n", "Time: about 32500 min", "Transfers: 5\n"})
    EXPECT_NE(plain.out.find(shown), std::string::npos) << shown << "\nin\n" << plain.out;
  const Outcome json = RunRoute({"--network", file, "--json", "S0", "S11"});
  EXPECT_NE(json.out.find("\"chosenMetres\": 60500000,"), std::string::npos) << json.out;
  // The five walks, 500000 m together, are left out of this figure.
  EXPECT_NE(json.out.find("\"shortestMetres\": 60000000,"), std::string::npos) << json.out;
  const Outcome table = RunRoute({"--network", file, "--table"});
  EXPECT_EQ(table.status, 0) << table.err;
  EXPECT_NE(table.out.find("(10,10)\t(120,10)\tdistance\t"), std::string::npos);
  std::remove(file.c_str());
}

TEST(CliNetworkFile, BadFileIsOneLineAndExitTwo) {
  std::string text = kThreeLines;
  // The first match is the last stop of line "green". Old and new text are both five characters
  // long, so nothing after it shifts.
  text.replace(text.find("[\"e\"]"), 5, "[\"x\"]");
  const std::string file = WriteTemp("velquon-bad.toml", text);
  // --stations asks for no route, so the error can only come from loading; no part of the station
  // list may be printed.
  const Outcome run = RunRoute({"--network", file, "--stations"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "velquon-route: " + file + ":43:27: line \"green\" calls at unknown station \"x\"\n");
  std::remove(file.c_str());
}

TEST(CliNetworkFile, WrittenBuiltInNetworkAnswersAsTheBuiltInOne) {
  const std::string file = (std::filesystem::temp_directory_path() / "velquon-written.toml").string();
  // The program writes this file itself. Without it the comparisons below would have nothing to
  // load, so a failure ends the test here.
  ASSERT_EQ(RunRoute({"--write-network", file}).status, 0);
  // The queries cover the station list and the plain, JSON, comparison and ranked forms, so a
  // figure, name or order lost in writing or reading back can show in one of them.
  for (const std::vector<std::string>& query : {std::vector<std::string>{"--stations"},
                                                {"西朗", "魁奇路"},
                                                {"--json", "机场南", "番禺广场", "--by", "time"},
                                                {"--compare", "西朗", "白云大道北"},
                                                {"--routes", "5", "金洲", "文冲"}}) {
    std::vector<std::string> loaded{"--network", file};
    loaded.insert(loaded.end(), query.begin(), query.end());
    // The same query runs once on the built-in network and once with --network; status and
    // standard output must match exactly.
    const Outcome a = RunRoute(query);
    const Outcome b = RunRoute(loaded);
    EXPECT_EQ(a.status, b.status);
    EXPECT_EQ(a.out, b.out) << query.front();
  }
  std::remove(file.c_str());
}

}  // namespace
}  // namespace velquon::cli
