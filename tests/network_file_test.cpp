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

// Goes from description to text and back, then to text again. Comparing descriptions catches a
// field the writer drops or the reader alters; comparing texts shows that writing is repeatable.
TEST(NetworkFile, WrittenNetworkReadsBackAsItWas) {
  const std::string text = WriteNetworkFile(BuiltInNetwork());
  const auto read = ParseNetworkFile(text, "written.toml");
  // The message after << is evaluated only when the assertion fails, so std::get<LoadError> is not
  // reached, and cannot throw, when a network was read.
  ASSERT_TRUE(std::holds_alternative<NetworkDescription>(read)) << ErrorLine(std::get<LoadError>(read));
  EXPECT_EQ(std::get<NetworkDescription>(read), BuiltInNetwork());
  EXPECT_EQ(WriteNetworkFile(std::get<NetworkDescription>(read)), text);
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

// Replaces only the first occurrence, so the text to change must be long enough to hit the right
// place: "[\"b\"]" finds the stop, not the station's id. An empty replacement deletes.
std::string Changed(std::string_view from, std::string_view to) {
  std::string text(kSmall);
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  // When nothing was found, replace would throw on npos; the unchanged text is returned instead
  // and the expectation above has already failed the test.
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// One case: a label shown when it fails, the whole file text, and the exact line expected, as
// file:line:column: message with both numbers counted from 1.
struct BadFile {
  const char* what;
  std::string text;
  const char* error;
};

TEST(NetworkFile, BadFilesGetOneLineSayingWhereAndWhat) {
  // The unchanged file must load, so that each error below comes from its one change.
  ASSERT_TRUE(std::holds_alternative<NetworkDescription>(ParseNetworkFile(kSmall, "small.toml")));
  // Positions point into the changed text: the duplicate id is at 16:6, the opening quote of the
  // second station's id. Limits are tried just past the edge. A y of 100 is already outside a
  // height of 100. The line has one hop, so six rides are six times that hop: 6 x 22369622 =
  // 134217732 metres, over 134217727, and 6 x 5462 = 32772 minutes, over 32767; one less in either
  // would fit.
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
      // Six rides of the line could not be added up: the round engine could not answer.
      {"a line too long in metres", Changed("500, 1", "22369622, 1"),
       "small.toml:19:1: line \"1\" is too long: six rides of it add up to more than the 134217727 "
       "metres a route may take"},
      {"a line too long in minutes", Changed("500, 1", "500, 5462"),
       "small.toml:19:1: line \"1\" is too long: six rides of it add up to more than the 32767 minutes a "
       "route may take"},
  };
  for (const BadFile& bad : cases) {
    const auto read = ParseNetworkFile(bad.text, "small.toml");
    // A file that loads ends the test here, because std::get<LoadError> on the next line would
    // throw.
    ASSERT_TRUE(std::holds_alternative<LoadError>(read)) << bad.what;
    // The full line is compared, so a change to the wording, line or column of an error must be
    // made in the table too.
    EXPECT_EQ(ErrorLine(std::get<LoadError>(read)), bad.error) << bad.what;
  }
}

}  // namespace
}  // namespace velquon
