#pragma once
// Stations found by what a rider types: the point key, the name printed on the map, its start or
// a part of it, the pinyin in full or as initials, or the start of either, the words of a Latin
// name in any case and without accents, their starts or their first letters; and, when the text
// names none, the stations closest to it. The command line takes the first way that names any
// station; the window's search offers every station the text finds, best first. Both offer the
// same closest stations when nothing is found.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "network/network_model.h"

namespace velquon {

// The ways a typed text can name a station. Which way counts first is the caller's: the command
// line and the window try them in orders of their own.
enum class NameMatch {
  Key,             // the point key exactly: (310,300)
  LooseKey,        // the position written more loosely: 310, 300
  Name,            // the name exactly: 西场
  NamePrefix,      // the start of the name: 天河客运
  NameSubstring,   // a part of the name: 客运
  Pinyin,          // the full pinyin: xichang
  Initials,        // the pinyin initials: xc
  PinyinPrefix,    // the start of the pinyin: tianhe
  InitialsPrefix,  // the start of the initials: tyx
  // The words of the station's Latin name (network/latin_words.h), folded alike on both sides:
  LatinName,      // all of them: times sq 42 st, Times Sq–42 St
  LatinPrefix,    // the start of each of its first words, in order: times sq, tim s 4
  LatinInitials,  // the same, where a typed word may also run over the starts of several words:
                  // tsq (t-imes, sq), ts42 (t-imes, s-q, 42), tsq 42
  LatinWords,     // the start of each word of a run that begins after the first: 42 st, sq 42
};

struct MapPoint {
  long x = 0;
  long y = 0;
};

// The map position written in a typed point key, "(x,y)" with or without the parentheses and with
// any spaces; nothing when the text is not two unsigned decimal numbers.
[[nodiscard]] std::optional<MapPoint> ParsePointText(std::string_view text);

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

// Every station the text names by its name or reading, ranked by the best way that names each
// (the name, its start, the Latin words, their starts, the pinyin, the initials, the start of
// either, the Latin initials, Latin words inside the name, a part of the name), ties in station
// order; a form the programs print to tell stations of one name apart (network/station_labels.h)
// names its stations first. The text is taken as it is: trim it first.
[[nodiscard]] std::vector<StationCompletion> CompleteStationName(const NetworkModel& network,
                                                                 std::string_view text);

// How ClosestStations compared a text with the stations.
enum class Closeness {
  Position,  // a point key: the stations nearest that position on the map
  Key,       // a text that starts like a key: the nearest keys by edit distance
  Reading,   // plain letters: the nearest pinyin, initials or start of the pinyin by edit distance,
             // or the same of a Latin name's words run together
  Name,      // anything else: the names sharing the most characters with it, in order (for a
             // Latin name, of its words and the text folded alike)
};

struct ClosestStations {
  Closeness by = Closeness::Name;
  std::vector<const Station*> stations;  // nearest first, ties in station order
};

// Up to `count` stations closest to a typed text that names none. Letters more than half of them
// away from a station's pinyin, or characters of which a name shares less than half, do not offer
// it, so a text like no name gets no stations; among names that share as many characters, the
// nearer by edit distance comes first.
[[nodiscard]] ClosestStations FindClosestStations(const NetworkModel& network, std::string_view typed,
                                                  std::size_t count = 3);

}  // namespace velquon
