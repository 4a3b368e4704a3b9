#pragma once
// Stations as riders name them: by the name printed on the map or the point key, and failing that
// by the start of a name, a part of it, its pinyin or its pinyin initials, or the words of a Latin
// name; with the closest stations offered when nothing matches.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "network/network_model.h"
#include "network/station_search.h"

namespace velquon::service {

// The text without the spaces, tabs and ideographic spaces around it.
[[nodiscard]] std::string_view TrimSpaces(std::string_view text);

struct StationMatch {
  NameMatch way = NameMatch::Key;        // how the text named its stations
  std::vector<const Station*> stations;  // in station order; more than one when the text is ambiguous
};

// The stations the text names by the first way that finds any: its point key exactly, its name
// exactly (every station of that name), its position written more loosely ("(310, 300)", "310,300"), the
// start of one name, a part of one name, the full pinyin ("xichang"), the pinyin initials ("xc") or the start
// of the pinyin ("tianhe"), the last three in any case and with spaces, apostrophes or hyphens between
// syllables; then a Latin name's words in any case and without accents, all of them ("times sq 42
// st"), the starts of its first ones ("times sq"), their first letters ("tsq") or the starts of
// words inside it ("42 st"). A name several stations share names them all, unless it comes in a form
// the programs print to tell them apart (network/station_labels.h): "86 St [Q]", "Dyckman St (588,92)".
// Nothing found gives no stations. The text is taken as it is: trim it first.
[[nodiscard]] StationMatch MatchStation(const NetworkModel& network, std::string_view text);

// The station the text names alone, or nullptr when it names none or several.
[[nodiscard]] const Station* FindStation(const NetworkModel& network, std::string_view text);

// The closest stations to a typed text that names none (network/station_search.h), as the
// complaint lists them: for a point key "name (x,y)", for a text that starts like a key the keys,
// otherwise the names, a shared one told apart by its lines (network/station_labels.h).
[[nodiscard]] std::vector<std::string> SuggestClosest(const NetworkModel& network, std::string_view typed,
                                                      std::size_t count = 3);

}  // namespace velquon::service
