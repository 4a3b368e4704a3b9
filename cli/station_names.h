#pragma once
// Stations as riders name them: by the name printed on the map or the point key, and failing that
// by the start of a name, a part of it, its pinyin or its pinyin initials; with the closest
// stations offered when nothing matches.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "network/network_model.h"

namespace velquon::cli {

struct MapPoint {
  long x = 0;
  long y = 0;
};

// The map position written in a typed point key, "(x,y)" with or without the parentheses and with
// any spaces; nothing when the text is not two unsigned decimal numbers.
[[nodiscard]] std::optional<MapPoint> ParsePointText(std::string_view text);

// The text without the spaces, tabs and ideographic spaces around it.
[[nodiscard]] std::string_view TrimSpaces(std::string_view text);

// How a typed text named its stations, in the order the ways are tried.
enum class MatchWay { Key, Name, LooseKey, Prefix, Substring, Pinyin, Initials, PinyinPrefix };

struct StationMatch {
  MatchWay way = MatchWay::Key;
  std::vector<const Station*> stations;  // in station order; more than one when the text is ambiguous
};

// The stations the text names by the first way that finds any: its point key exactly, its name
// exactly, its position written more loosely ("(310, 300)", "310,300"), the start of one name, a
// part of one name, the full pinyin ("xichang"), the pinyin initials ("xc") or the start of the
// pinyin ("tianhe"), the last three in any case and with spaces, apostrophes or hyphens between
// syllables. Nothing found gives no stations. The text is taken as it is: trim it first.
[[nodiscard]] StationMatch MatchStation(const NetworkModel& network, std::string_view text);

// The station the text names alone, or nullptr when it names none or several.
[[nodiscard]] const Station* FindStation(const NetworkModel& network, std::string_view text);

// Up to `count` stations closest to a typed text that names none, nearest first, ties in station
// order: for a point key the stations nearest that position on the map, written "name (x,y)"; for a
// text that starts like a key the nearest keys by edit distance; for plain letters the stations
// whose pinyin, initials or start of the pinyin is nearest by edit distance; for anything else the
// names that share the most characters with it, found in order in the name, the nearer by edit
// distance first among equals. Letters more than half of them away from a station's pinyin, or
// characters of which a name shares less than half, do not offer it, so a text like no name gets
// no suggestions.
[[nodiscard]] std::vector<std::string> SuggestClosest(const NetworkModel& network, std::string_view typed,
                                                      std::size_t count = 3);

}  // namespace velquon::cli
