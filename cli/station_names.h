#pragma once
// Stations as a rider names them: by the name printed on the map or by the point key, looked up
// in the network model, with the closest names offered when a name is mistyped.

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

// The station whose point key is the text exactly, failing that whose name is, failing that whose
// position the text gives as a point key written more loosely ("(310, 300)", "310,300"); nullptr
// when none is.
[[nodiscard]] const Station* FindStation(const NetworkModel& network, std::string_view text);

// Up to `count` stations closest to a typed text that names none, nearest first, ties in station
// order: for a point key the stations nearest that position on the map, written "name (x,y)"; for
// anything else the names nearest by edit distance.
[[nodiscard]] std::vector<std::string> SuggestClosest(const NetworkModel& network, std::string_view typed,
                                                      std::size_t count = 3);

// Levenshtein distance counted in Unicode code points of two UTF-8 texts, so one mistyped Chinese
// character costs 1 and not 3.
[[nodiscard]] std::size_t EditDistance(std::string_view a, std::string_view b);

// The code points of a UTF-8 text; a malformed byte stands for itself.
[[nodiscard]] std::u32string DecodeUtf8(std::string_view text);

}  // namespace velquon::cli
