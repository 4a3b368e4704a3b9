// The network file: a written network reads back as it was, and bad files get one line saying
// where and what.
#include "network/network_file.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <variant>

#include <gtest/gtest.h>

#include "network/built_in_network.h"
#include "network/network_model.h"

namespace velquon {
namespace {

// Writes networks to TOML text, parses them back and compares, then feeds the parser faulty texts
// and compares each refusal with the exact line a user would see. ParseNetworkFile returns a
// variant holding either a NetworkDescription or a LoadError, so the tests check which one is held
// before taking it out, and ErrorLine turns a LoadError into printable text. The faulty texts come
// from one small valid network altered in a single place, which is why the expected lines and
// columns depend on its exact layout. The last test builds a LoadError by hand and needs no
// parsing.
TEST(NetworkFile, WrittenNetworkReadsBackAsItWas) {
  const std::string text = WriteNetworkFile(BuiltInNetwork());
  const auto read = ParseNetworkFile(text, "written.toml");
  // The streamed part of a gtest assertion is evaluated only on failure, so std::get<LoadError>
  // runs only when the variant does hold the error. Evaluated on success it would throw
  // std::bad_variant_access.
  ASSERT_TRUE(std::holds_alternative<NetworkDescription>(read)) << ErrorLine(std::get<LoadError>(read));
  EXPECT_EQ(std::get<NetworkDescription>(read), BuiltInNetwork());
  // Comparing the text as well means that a second writing must match the first byte for byte, so
  // a file that is loaded and saved unchanged shows no differences.
  EXPECT_EQ(WriteNetworkFile(std::get<NetworkDescription>(read)), text);
}

// The cost of a change is written and read back; a network that states none writes no [change].
TEST(NetworkFile, ChangeCostsReadBackAsTheyWere) {
  // A copy to alter; the built-in network itself states no change costs, which the next check
  // relies on and which must therefore run before the costs are set.
  NetworkDescription network = BuiltInNetwork();
  EXPECT_EQ(WriteNetworkFile(network).find("[change]"), std::string::npos);
  // The station ids are taken from the network itself because the parser refuses change minutes at
  // an unknown station. Station 4 is listed ahead of station 0, and one cost is 0, so the round
  // trip has to keep an entry whose minutes are zero. The values are positional: reordering the
  // struct's fields would change what they mean.
  network.changes = {3, 2000, 2, {{network.stations[4].id, 5}, {network.stations[0].id, 0}}};
  const std::string text = WriteNetworkFile(network);
  const auto read = ParseNetworkFile(text, "written.toml");
  ASSERT_TRUE(std::holds_alternative<NetworkDescription>(read)) << ErrorLine(std::get<LoadError>(read));
  EXPECT_EQ(std::get<NetworkDescription>(read).changes, network.changes);
}

// A small network every bad file below changes in one place.
constexpr std::string_view kSmall = R"(format = 1
name = "Small"
[map]
width = 100
height = 100
[fare]
kind = "distance"
bands = [{ below-metres = 1000, yuan = 2 }, { below-metres = 2000, yuan = 3 }]
beyond-bands-yuan = 4
step-metres = 1000
[[station]]
id = "a"
name = "A"
position = [10, 10]
[[station]]
id = "b"
name = "B"
position = [20, 10]
[[line]]
id = "1"
name = "Line 1"
colour = "#ff0000"
stops = [
  ["a", 500, 1],
  ["b"],
]
)";

// Replaces the first occurrence only, so "[10, 10]" alters station a and "500, 1" the only hop.
// Text that grows or shrinks by a line moves the positions expected after it.
std::string Changed(std::string_view from, std::string_view to) {
  std::string text(kSmall);
  const std::size_t at = text.find(from);
  // A non-fatal check, since gtest's ASSERT macros work only in functions returning void. If the
  // text is not found, the small network comes back unchanged and loads, so the case using it
  // fails as well.
  EXPECT_NE(at, std::string::npos) << from;
  // std::string::replace throws std::out_of_range when given npos, which would end the test before
  // it could report the text that was not found.
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// One faulty file: what names the case in failure messages, and error is the complete expected
// line, file name and position included. The text is owned because it is built at run time.
struct BadFile {
  const char* what;
  std::string text;
  const char* error;
};

TEST(NetworkFile, BadFilesGetOneLineSayingWhereAndWhat) {
  // The unaltered network must load first; otherwise a case below could be refused for a fault it
  // shares with all the others.
  ASSERT_TRUE(std::holds_alternative<NetworkDescription>(ParseNetworkFile(kSmall, "small.toml")));
  const BadFile cases[] = {
      {"syntax", Changed("height = 100", "height ="),
       "small.toml:5:9: Error while parsing key-value pair: expected value, saw '\\n'"},
      {"unknown station in a line", Changed("[\"b\"]", "[\"c\"]"),
       "small.toml:25:3: line \"1\" calls at unknown station \"c\""},
      {"a line of one station", Changed("  [\"a\", 500, 1],\n", ""),
       "small.toml:19:1: line \"1\" calls at fewer than two stations"},
      {"zero metres", Changed("500, 1", "0, 1"),
       "small.toml:24:3: line \"1\": the hop from \"a\" must be more than 0 metres and 0 minutes"},
      {"negative minutes", Changed("500, 1", "500, -1"),
       "small.toml:24:3: line \"1\": the hop from \"a\" must be more than 0 metres and 0 minutes"},
      {"a station twice in a row",
       Changed("  [\"a\", 500, 1],\n", "  [\"a\", 500, 1],\n  [\"a\", 500, 1],\n"),
       "small.toml:24:3: line \"1\" calls at \"a\" twice in a row"},
      {"duplicate id", Changed("id = \"b\"", "id = \"a\""), "small.toml:16:6: duplicate station id \"a\""},
      {"a station no line calls at",
       Changed("[[line]]", "[[station]]\nid = \"c\"\nname = \"C\"\nposition = [30, 10]\n[[line]]"),
       "small.toml:19:1: no line calls at station \"c\""},
      {"fare bands out of order", Changed("below-metres = 2000", "below-metres = 900"),
       "small.toml:8:45: fare bands out of order: each must end further and cost no less"},
      {"a position outside the map", Changed("[20, 10]", "[20, 100]"),
       "small.toml:18:12: station \"b\" at (20,100) is outside the map (100 by 100)"},
      {"a misspelt key", Changed("colour =", "color ="), "small.toml:22:9: unknown key \"color\" in a line"},
      {"a colour that is not one", Changed("#ff0000", "red"),
       "small.toml:22:10: colour must be a colour written #rrggbb"},
      {"a string not closed", Changed("name = \"B\"", "name = \"B"),
       "small.toml:17:10: a string is not closed: the line ends before its closing quote (\")"},
      {"a literal string not closed", Changed("name = \"B\"", "name = 'B"),
       "small.toml:17:10: a string is not closed: the line ends before its closing quote (')"},
      {"a string open at the end of the file", std::string(kSmall) + "[[walk]]\nbetween = [\"a\", \"b",
       "small.toml:28:19: the file ends inside a string: its closing quote is missing"},
      {"a control character in a string", Changed("name = \"B\"", "name = \"B\x01\""),
       "small.toml:17:10: a string holds the control character U+0001: write it as \\u0001"},
      {"a shared map position", Changed("[20, 10]", "[10, 10]"),
       "small.toml:18:12: station \"b\" shares its map position (10,10) with station \"a\""},
      {"an unknown station in a walk",
       std::string(kSmall) + "[[walk]]\nbetween = [\"a\", \"c\"]\nmetres = 100\nminutes = 2\n",
       "small.toml:28:17: unknown station \"c\""},
      {"a time zone the database has not",
       Changed("name = \"Small\"", "name = \"Small\"\ntime-zone = \"America/NewYork\""),
       "small.toml:3:13: time-zone \"America/NewYork\" is not a time zone of the IANA database"},
      {"a latitude beyond the pole", Changed("position = [10, 10]", "position = [10, 10]\nlat = 91\nlon = 0"),
       "small.toml:15:7: station \"a\": lat must be from -90 to 90"},
      {"a longitude out of range",
       Changed("position = [10, 10]", "position = [10, 10]\nlat = 0\nlon = -540.5"),
       "small.toml:16:7: station \"a\": lon must be from -180 to 180"},
      {"lat without lon", Changed("position = [10, 10]", "position = [10, 10]\nlat = 40.7"),
       "small.toml:15:7: a station gives lat and lon, or neither"},
      {"a change costing less than nothing", std::string(kSmall) + "[change]\nminutes = -1\n",
       "small.toml:28:11: a change's minutes must be from 0 to 60"},
      {"a change worth more metres than it may", std::string(kSmall) + "[change]\nmetres = 10001\n",
       "small.toml:28:10: a change's metres must be from 0 to 10000"},
      {"change minutes at an unknown station",
       std::string(kSmall) + "[change]\nat = [{ station = \"c\", minutes = 2 }]\n",
       "small.toml:28:7: unknown station \"c\""},
      {"change minutes given twice for a station",
       std::string(kSmall) +
           "[change]\nat = [{ station = \"a\", minutes = 2 }, { station = \"a\", minutes = 3 }]\n",
       "small.toml:28:39: station \"a\" takes its change minutes once"},
      {"an unknown key of [change]", std::string(kSmall) + "[change]\nseconds = 180\n",
       "small.toml:28:11: unknown key \"seconds\" in [change]"},
      {"coordinates for one station only",
       Changed("position = [10, 10]", "position = [10, 10]\nlat = 40.7\nlon = -74"),
       "small.toml:17:1: station \"b\" needs lat and lon, as the other stations have them"},
  };
  for (const BadFile& bad : cases) {
    const auto read = ParseNetworkFile(bad.text, "small.toml");
    // Stops the whole loop at the first text that loads, since taking a LoadError out of the
    // variant would then throw. A wrong message below is only recorded, and the remaining cases
    // still run.
    ASSERT_TRUE(std::holds_alternative<LoadError>(read)) << bad.what;
    EXPECT_EQ(ErrorLine(std::get<LoadError>(read)), bad.error) << bad.what;
  }
}

// Values that would make an answer wrong or break a line of output: each refused at its key.
TEST(NetworkFile, ValuesThatWouldMakeAnswersWrongAreRefusedWhereTheyStand) {
  const std::string walk = "\n[[walk]]\nbetween = [\"a\", \"b\"]\nmetres = 100\nminutes = 2\n";
  const std::string withWalk = std::string(kSmall) + walk;
  // Works on a fresh copy each time, so changes do not add up between cases. The text to replace
  // must be present, as there is no check for npos here.
  const auto walked = [&](std::string_view from, std::string_view to) {
    std::string text = withWalk;
    // Searches from the end because "metres = 100" also matches inside "below-metres = 1000" and
    // "step-metres = 1000", which come earlier; a forward search would alter the fare instead of
    // the walk.
    text.replace(text.rfind(from), from.size(), to);
    return text;
  };
  const BadFile cases[] = {
      {"a hop of 2^31-1 metres", Changed("500, 1", "2147483647, 1"),
       "small.toml:24:3: line \"1\" runs more than 10000000 metres from its first stop to \"b\", the most a "
       "line may"},
      {"two hops that add up to more than a line",
       Changed("  [\"b\"],", "  [\"b\", 9999501, 1],\n  [\"a\"],"),
       "small.toml:25:3: line \"1\" runs more than 10000000 metres from its first stop to \"a\", the most a "
       "line may"},
      {"a line of more than 5000 minutes", Changed("500, 1", "500, 5001"),
       "small.toml:24:3: line \"1\" runs more than 5000 minutes from its first stop to \"b\", the most a "
       "line "
       "may"},
      {"a hop past 32 bits", Changed("500, 1", "4294967296, 1"), "small.toml:24:9: metres is out of range"},
      {"a walk of 2^31-1 minutes", walked("minutes = 2", "minutes = 2147483647"),
       "small.toml:28:1: the walk between \"a\" and \"b\" is longer than a walk may be: at most 100000 "
       "metres "
       "and 500 minutes"},
      {"a walk of 100001 metres", walked("metres = 100", "metres = 100001"),
       "small.toml:28:1: the walk between \"a\" and \"b\" is longer than a walk may be: at most 100000 "
       "metres "
       "and 500 minutes"},
      {"a map of 2^31-1 pixels square",
       Changed("width = 100\nheight = 100", "width = 2147483647\nheight = 2147483647"),
       "small.toml:3:1: the map's width and height must be from 1 to 10000 pixels"},
      {"a map 10001 pixels high", Changed("height = 100", "height = 10001"),
       "small.toml:3:1: the map's width and height must be from 1 to 10000 pixels"},
      {"a position that is not a whole number", Changed("[10, 10]", "[nan, 10]"),
       "small.toml:14:13: x must be a whole number"},
      {"an infinite position", Changed("[10, 10]", "[10, -inf]"),
       "small.toml:14:17: y must be a whole number"},
      {"ESC in a name", Changed("name = \"A\"", "name = \"A\\u001b[31m\""),
       "small.toml:13:8: name holds a control character (U+001B)"},
      {"a line break in a name", Changed("name = \"B\"", "name = \"B\\nC\""),
       "small.toml:17:8: name holds a control character (U+000A)"},
      {"a tab in a line's name", Changed("Line 1", "Line\\t1"),
       "small.toml:21:8: name holds a control character (U+0009)"},
      {"NUL in an id", Changed("id = \"b\"", "id = \"b\\u0000\""),
       "small.toml:16:6: id holds a control character (U+0000)"},
      {"a C1 control in the network's name", Changed("\"Small\"", "\"Small\\u0085\""),
       "small.toml:2:8: name holds a control character (U+0085)"},
      {"a direction override", Changed("name = \"A\"", "name = \"\\u202eA\""),
       "small.toml:13:8: name holds a control character (U+202E)"},
      {"a line separator", Changed("name = \"A\"", "name = \"A\\u2028B\""),
       "small.toml:13:8: name holds a control character (U+2028)"},
  };
  for (const BadFile& bad : cases) {
    const auto read = ParseNetworkFile(bad.text, "small.toml");
    ASSERT_TRUE(std::holds_alternative<LoadError>(read)) << bad.what;
    // Comparing the whole line also shows that a refused character is not echoed: ESC must appear
    // as U+001B, not as itself.
    EXPECT_EQ(ErrorLine(std::get<LoadError>(read)), bad.error) << bad.what;
  }
  // Marks that join letters or set one character's direction are parts of names and stay.
  const auto joined =
      ParseNetworkFile(Changed("name = \"A\"", "name = \"می\\u200cرود\\u200f\""), "small.toml");
  // U+200C and U+200F lie close to the refused U+2028 and U+202E, so refusing that whole range of
  // code points would fail here.
  EXPECT_TRUE(std::holds_alternative<NetworkDescription>(joined)) << ErrorLine(std::get<LoadError>(joined));
  // Bytes that are not UTF-8 are refused by the TOML parser before any key is read.
  const auto bytes = ParseNetworkFile(Changed("name = \"A\"", "name = \"A\xff\""), "small.toml");
  ASSERT_TRUE(std::holds_alternative<LoadError>(bytes));
  // The byte 0xFF occurs nowhere in valid UTF-8, so finding it would mean that the file's raw
  // bytes had reached the message.
  EXPECT_EQ(ErrorLine(std::get<LoadError>(bytes)).find('\xff'), std::string::npos);
}

// The line a loaded file's fault gets is one line whatever the file holds: escaped, and cut.
TEST(NetworkFile, TheErrorLineIsEscapedAndCut) {
  // The length 5 is needed because a string built from a plain literal stops at the NUL and would
  // lose "\0c". The 5000 further characters make the message long enough to be cut.
  LoadError error{"net\x1b.toml", 3, 4, std::string("a\nb\0c", 5) + std::string(5000, 'x')};
  const std::string line = ErrorLine(error);
  // The file name is escaped as well as the message: its ESC byte becomes \x1b, just as the NUL
  // becomes \x00.
  EXPECT_TRUE(line.starts_with("net\\x1b.toml:3:4: a\\nb\\x00cxxx")) << line;
  // The message itself ends in x, so only the ellipsis tells a cut line from a complete one.
  EXPECT_TRUE(line.ends_with("x…"));
  EXPECT_EQ(line.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace velquon
