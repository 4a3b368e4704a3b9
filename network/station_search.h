#pragma once
// Stations found by what a rider types: the name printed on the map, its start or a part of it,
// the pinyin in full or as initials, or the start of either. The command line takes the first way
// that names any station; the window's search offers every station the text finds, best first.

#include <string>
#include <string_view>
#include <vector>

#include "network/network_model.h"

namespace velquon {

// The ways a typed text can name a station, best first.
enum class NameMatch {
  Name,            // the name exactly: 西场
  NamePrefix,      // the start of the name: 天河客运
  Pinyin,          // the full pinyin: xichang
  Initials,        // the pinyin initials: xc
  PinyinPrefix,    // the start of the pinyin: tianhe
  InitialsPrefix,  // the start of the initials: tyx
  NameSubstring,   // a part of the name: 客运
};

// Letters as a reading is compared: lower case, without the spaces, apostrophes and hyphens some
// write between syllables ("Xi'an", "xi chang"); empty for a text that is not plain ASCII.
[[nodiscard]] std::string ReadingOf(std::string_view text);

// Whether the station is named by the typed text that way; `reading` is ReadingOf(text). An empty
// text or reading names nothing.
[[nodiscard]] bool NamesStation(const Station& station, NameMatch way, std::string_view text,
                                std::string_view reading);

// The stations the text names that way, in station order.
[[nodiscard]] std::vector<const Station*> StationsNamed(const NetworkModel& network, NameMatch way,
                                                        std::string_view text);

struct StationCompletion {
  const Station* station = nullptr;
  NameMatch way = NameMatch::Name;  // the best way the text names it
};

// Every station the text names in any way, ranked by the best way that names each, ties in station
// order. The text is taken as it is: trim it first.
[[nodiscard]] std::vector<StationCompletion> CompleteStationName(const NetworkModel& network,
                                                                 std::string_view text);

}  // namespace velquon
