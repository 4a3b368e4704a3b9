// Stations named in Latin letters: a network of English names and one Chinese station with a Latin
// name, searched as riders type them.
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "network/latin_words.h"
#include "network/network_model.h"
#include "network/station_search.h"
#include "service/station_names.h"
#include "tests/support/network_fixture.h"

namespace velquon {
namespace {

// Built once, on the first call, and shared by the tests, none of which can change it.
const NetworkModel& Latin() {
  static const NetworkModel model = [] {
    NetworkDescription network;
    network.name = "Metro";
    network.language = "en";
    // The order here is the station order of the expected lists. Times Sq-42 St and Times Square
    // begin alike, and 42 St stands at the start of one name and inside two others, so the ways of
    // matching give different lists.
    const std::vector<std::string> names{
        "Times Sq-42 St", "42 St-Port Authority", "Grand Central-42 St", "Tremont Av", "Châtelet",
        "Queen's Plaza",  "Łódź Fabryczna",       "Times Square",        "西场"};
    LineDescription line{"1", "1", {200, 0, 0}, {220, 0, 0}, {}, {}, {}, {}};
    for (std::size_t i = 0; i < names.size(); ++i) {
      StationDescription station;
      station.id = "s" + std::to_string(i);
      station.name = names[i];
      station.x = static_cast<std::int32_t>(10 + 10 * i);
      station.y = 10;
      if (names[i] == "西场") {
        // The reading has two syllables and the Latin name is one word, so the initials xc can
        // come from the reading alone.
        station.reading = "xi chang";
        station.latinName = "Xichang";
      }
      network.stations.push_back(station);
      line.stations.push_back(station.id);
      // Hops lie between stations, so the first station adds none: nine stations, eight hops.
      if (i > 0) line.hops.push_back({1000, 2});
    }
    network.lines.push_back(line);
    return NetworkModel(network);
  }();
  return model;
}

std::string Names(const std::vector<const Station*>& stations) {
  std::string names;
  for (const Station* station : stations) names += (names.empty() ? "" : "|") + station->name;
  return names;
}

// A hyphen or an apostrophe ends a word, so Queen's gives queen and s, on which the searches below
// depend. An accented letter gives the same word whether it is written as one character or as two.
TEST(LatinWords, FoldCaseAndAccentsAndBreakAtMarks) {
  struct Case {
    std::string_view text;
    std::vector<std::string> words;
  };
  for (const Case& c : {
           Case{"Times Sq-42 St", {"times", "sq", "42", "st"}},
           Case{"Times Sq–42 St", {"times", "sq", "42", "st"}},  // an en dash
           Case{"Queen's Plaza", {"queen", "s", "plaza"}},
           Case{"Porte de l'Hôpital", {"porte", "de", "l", "hopital"}},
           Case{"Châtelet", {"chatelet"}},
           Case{"Cha\u0302telet", {"chatelet"}},  // the accent written after its letter
           Case{"Łódź Fabryczna", {"lodz", "fabryczna"}},
           Case{"STRAẞE", {"stra", "e"}},  // past the table's letters a character breaks the word
           Case{"Straße (Nord)", {"strasse", "nord"}},
           Case{"西场", {}},
           Case{"机场南(1号航站楼)", {}},  // digits alone make no Latin name
           Case{"T2航站楼", {"t2"}},
       }) {
    EXPECT_EQ(LatinWordsOf(c.text), c.words) << c.text;
  }
  // Digits alone count when typed, though they give no words in a station's name; otherwise a
  // rider could not search for 42.
  EXPECT_EQ(TypedLatinWords("42"), std::vector<std::string>{"42"});
}

// Each row tries one way by itself. For a prefix, each typed word starts the name's word at the
// same position: tim s 4 fits times, sq, 42. Initials may cut a typed word into several starts:
// ts42 is t, s, 42, and queens is queen and s. LatinWords wants a run of words after the first, so
// 42 st leaves out 42 St-Port Authority, and times finds nothing.
TEST(LatinSearch, WaysThatNameAStation) {
  struct Case {
    NameMatch way;
    std::string_view typed;
    std::string_view named;  // the names, in station order
  };
  for (const Case& c : {
           Case{NameMatch::LatinName, "times sq 42 st", "Times Sq-42 St"},
           Case{NameMatch::LatinName, "TIMES SQ–42 ST", "Times Sq-42 St"},
           Case{NameMatch::LatinName, "chatelet", "Châtelet"},
           Case{NameMatch::LatinName, "châtelet", "Châtelet"},
           Case{NameMatch::LatinName, "times sq", ""},
           Case{NameMatch::LatinPrefix, "times sq", "Times Sq-42 St|Times Square"},
           Case{NameMatch::LatinPrefix, "tim s 4", "Times Sq-42 St"},
           Case{NameMatch::LatinPrefix, "queens", ""},
           Case{NameMatch::LatinPrefix, "queen's pl", "Queen's Plaza"},
           Case{NameMatch::LatinInitials, "queens", "Queen's Plaza"},
           Case{NameMatch::LatinInitials, "queens pl", "Queen's Plaza"},
           Case{NameMatch::LatinPrefix, "lodz", "Łódź Fabryczna"},
           Case{NameMatch::LatinPrefix, "xich", "西场"},
           Case{NameMatch::LatinPrefix, "tsq", ""},
           Case{NameMatch::LatinInitials, "tsq", "Times Sq-42 St|Times Square"},
           Case{NameMatch::LatinInitials, "ts42", "Times Sq-42 St"},
           Case{NameMatch::LatinInitials, "ts4s", "Times Sq-42 St"},
           Case{NameMatch::LatinInitials, "tsq 42", "Times Sq-42 St"},
           Case{NameMatch::LatinInitials, "ta", "Tremont Av"},
           Case{NameMatch::LatinInitials, "gc42", "Grand Central-42 St"},
           Case{NameMatch::LatinInitials, "t", "Times Sq-42 St|Tremont Av|Times Square"},
           // A typed space is a word break: "ti mes" is no start of "times".
           Case{NameMatch::LatinInitials, "ti mes", ""},
           Case{NameMatch::LatinInitials, "tx", ""},
           Case{NameMatch::LatinWords, "42 st", "Times Sq-42 St|Grand Central-42 St"},
           Case{NameMatch::LatinWords, "sq 42", "Times Sq-42 St"},
           Case{NameMatch::LatinWords, "times", ""},
           Case{NameMatch::LatinWords, "plaza", "Queen's Plaza"},
       }) {
    EXPECT_EQ(Names(StationsNamed(Latin(), c.way, c.typed)), c.named) << c.typed;
  }
}

// The two may differ for the same text, because the window goes on past the way where the command
// line stops: for 42 it adds the two names that hold 42 further in, after the one that starts with
// it.
TEST(LatinSearch, CommandLineAndWindowFindWhatRidersType) {
  struct Case {
    std::string_view typed;
    std::string_view command;  // what the command line's first way that finds any names
    std::string_view window;   // what the window's search lists, best first
  };
  for (const Case& c : {
           Case{"times sq", "Times Sq-42 St|Times Square", "Times Sq-42 St|Times Square"},
           Case{"tsq", "Times Sq-42 St|Times Square", "Times Sq-42 St|Times Square"},
           // The command line takes the first way that names any: the start of a name here.
           Case{"42", "42 St-Port Authority", "42 St-Port Authority|Times Sq-42 St|Grand Central-42 St"},
           Case{"42 st", "42 St-Port Authority", "42 St-Port Authority|Times Sq-42 St|Grand Central-42 St"},
           Case{"sq 42", "Times Sq-42 St", "Times Sq-42 St"},
           Case{"chatelet", "Châtelet", "Châtelet"},
           Case{"xc", "西场", "西场"},
           Case{"Tremont Av", "Tremont Av", "Tremont Av"},
       }) {
    EXPECT_EQ(Names(service::MatchStation(Latin(), c.typed).stations), c.command) << c.typed;
    std::vector<const Station*> listed;
    for (const StationCompletion& found : CompleteStationName(Latin(), c.typed))
      listed.push_back(found.station);
    EXPECT_EQ(Names(listed), c.window) << c.typed;
  }
}

// The result also says what the typed text was close to. With its accent, châtlet is near the name
// as written, while chatlet is near the folded form and is reported as Reading, even though that
// station is given no reading.
TEST(LatinSearch, ClosestNamesOfMistypedLatinText) {
  struct Case {
    std::string_view typed;
    Closeness by;
    std::string_view first;
  };
  for (const Case& c : {
           Case{"tremnot", Closeness::Reading, "Tremont Av"},
           Case{"chatlet", Closeness::Reading, "Châtelet"},
           Case{"châtlet", Closeness::Name, "Châtelet"},
           Case{"fabricna", Closeness::Reading, "Łódź Fabryczna"},
       }) {
    const ClosestStations closest = FindClosestStations(Latin(), c.typed);
    EXPECT_EQ(closest.by, c.by) << c.typed;
    // Taking the front of an empty list is undefined, so the test has to stop here rather than go
    // on.
    ASSERT_FALSE(closest.stations.empty()) << c.typed;
    EXPECT_EQ(closest.stations.front()->name, c.first) << c.typed;
  }
  // Text far from every name gives an empty list, not the least distant station.
  EXPECT_TRUE(FindClosestStations(Latin(), "zzzzzzzz").stations.empty());
}

// Without Latin words on its stations, the Latin ways have nothing to match in this network.
TEST(LatinSearch, TheBuiltInNetworkHasNoLatinNames) {
  for (const Station& station : testing::Model().Stations())
    EXPECT_TRUE(station.latinWords.empty()) << station.name;
}

}  // namespace
}  // namespace velquon
