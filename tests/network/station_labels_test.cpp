// Stations that share a name, told apart as the programs print them: a shared name with its lines,
// and its key where the lines are shared too; every printed form typed back finds its station.
#include "network/station_labels.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "network/network_model.h"
#include "network/station_search.h"
#include "service/station_names.h"
#include "tests/support/inline_network.h"

namespace velquon {
namespace {

// Three unrelated 86 St on different lines, two Main St on one line, two Dyckman St, and names
// no other station has.
constexpr std::string_view kSharedNames = R"toml(format = 1
name = "Shared"
language = "en"
[map]
width = 400
height = 300
[[station]]
id = "86-1"
name = "86 St"
position = [10, 10]
[[station]]
id = "dyckman-1"
name = "Dyckman St"
position = [20, 10]
[[station]]
id = "times"
name = "Times Sq-42 St"
position = [30, 10]
[[station]]
id = "86-q"
name = "86 St"
position = [10, 50]
[[station]]
id = "dyckman-a"
name = "Dyckman St"
position = [20, 90]
[[station]]
id = "main-1"
name = "Main St"
position = [40, 90]
[[station]]
id = "canal"
name = "Canal St"
position = [60, 90]
[[station]]
id = "main-2"
name = "Main St"
position = [80, 90]
[[station]]
id = "86-lex"
name = "86 St"
position = [200, 200]
[[station]]
id = "hub"
name = "Hub (North)"
position = [220, 200]
[[line]]
id = "1"
name = "1"
colour = "#ee352e"
stops = [["86-1", 900, 2], ["dyckman-1", 900, 2], ["times"]]
[[line]]
id = "Q"
name = "Q"
colour = "#fccc0a"
stops = [["86-q", 900, 2], ["times"]]
[[line]]
id = "A"
name = "A"
colour = "#0039a6"
stops = [["dyckman-a", 900, 2], ["main-1", 900, 2], ["canal", 900, 2], ["main-2"]]
[[line]]
id = "4"
name = "4"
colour = "#00933c"
stops = [["86-lex", 900, 2], ["hub"]]
[[line]]
id = "5"
name = "5"
colour = "#00933c"
stops = [["86-lex", 900, 2], ["hub"]]
)toml";

const NetworkModel& Shared() {
  static const NetworkModel model(testing::NetworkFromToml(kSharedNames, "shared.toml"));
  return model;
}

std::string Keys(const std::vector<const Station*>& stations) {
  std::string keys;
  for (const Station* station : stations) keys += (keys.empty() ? "" : " ") + station->key;
  return keys;
}

TEST(StationLabels, AShareNameShowsItsLinesAndItsKeyWhereTheLinesAreSharedToo) {
  const std::vector<std::string> expected{
      "86 St [1]",           "Dyckman St [1]", "Times Sq-42 St",      "86 St [Q]",    "Dyckman St [A]",
      "Main St [A] (40,90)", "Canal St",       "Main St [A] (80,90)", "86 St [4, 5]", "Hub (North)"};
  std::vector<std::string> byKey;
  for (const Station& station : Shared().Stations()) byKey.push_back(station.key);
  const std::vector<std::string> labels = StationLabels(Shared());
  ASSERT_EQ(labels.size(), expected.size());
  // Station order follows the lines' scan, so compare by key.
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const Station& station = Shared().Stations()[i];
    EXPECT_NE(std::find(expected.begin(), expected.end(), labels[i]), expected.end())
        << labels[i] << " for " << station.key;
  }
}

// What each typed text finds on the command line, by the stations' keys; several keys mean the
// command line lists them as choices.
TEST(StationLabels, TypedNamesFindWhatTheyName) {
  struct Case {
    std::string_view typed;
    std::string_view keys;
  };
  for (const Case& c : {
           Case{"86 St", "(10,10) (10,50) (200,200)"},  // a shared name alone: every choice
           Case{"86 St [Q]", "(10,50)"},
           Case{"86 St [q]", "(10,50)"},       // line names in any case
           Case{"86 St [5, 4]", "(200,200)"},  // in any order
           Case{"86 St [4]", "(200,200)"},     // a part of its lines
           Case{"86 St  [ 4 ,5 ]", "(200,200)"},
           Case{"86 St [7]", ""},                          // on no such line
           Case{"86 St [1, Q]", ""},                       // no one station is on both
           Case{"86 St []", "(10,10) (10,50) (200,200)"},  // no lines given: its words name them all
           Case{"Main St", "(40,90) (80,90)"},
           Case{"Main St [A]", "(40,90) (80,90)"},
           Case{"Main St [A] (80,90)", "(80,90)"},
           Case{"Main St (40,90)", "(40,90)"},
           Case{"Dyckman St (20,90)", "(20,90)"},  // a suggestion "name (x,y)" typed back
           Case{"Dyckman St (20,10)", "(20,10)"},
           Case{"Dyckman St (20, 11)", ""},  // no station of that name there
           Case{"Canal St (20,90)", ""},
           Case{"Canal St", "(60,90)"},
           Case{"Canal St [A]", "(60,90)"},
           Case{"Hub (North)", "(220,200)"},  // a name that looks like a key's form
           Case{"(20,90)", "(20,90)"},
           Case{"[Q]", ""},
       }) {
    EXPECT_EQ(Keys(service::MatchStation(Shared(), c.typed).stations), c.keys) << c.typed;
  }
}

// Every form the programs print names its station alone: on the command line, and at the head of
// the window's list.
TEST(StationLabels, EveryPrintedFormTypedBackFindsItsStation) {
  const std::vector<std::string> labels = StationLabels(Shared());
  for (const Station& station : Shared().Stations()) {
    const std::string& label = labels[station.id.index()];
    EXPECT_EQ(service::FindStation(Shared(), label), &station) << label;
    const std::vector<StationCompletion> listed = CompleteStationName(Shared(), label);
    ASSERT_FALSE(listed.empty()) << label;
    EXPECT_EQ(listed.front().station, &station) << label;
    EXPECT_EQ(service::FindStation(Shared(), station.name + " " + station.key), &station);
  }
  // The closest names a misspelling gets are told apart, and each names its station.
  for (const std::string_view typed : {"86 Sx", "Dyckmann St", "Main Sq", "(10,12)", "(2,9"}) {
    const std::vector<std::string> offered = service::SuggestClosest(Shared(), typed);
    ASSERT_FALSE(offered.empty()) << typed;
    for (const std::string& form : offered) {
      EXPECT_NE(service::FindStation(Shared(), form), nullptr) << typed << " offers " << form;
      EXPECT_EQ(std::count(offered.begin(), offered.end(), form), 1) << typed << " offers " << form;
    }
  }
}

}  // namespace
}  // namespace velquon
