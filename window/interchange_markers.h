#pragma once
// What decides which interchange marker a change of line shows: a marker's tag (city.h) against
// the station and its two neighbours along the route.

#include <string_view>

#include "network/network_model.h"

namespace velquon {

// Whether a marker with this tag stands for the change of line at point key p, reached from the
// previous key and left towards the next key. A tag whose line part is not exactly two fields
// joined by "-" stands for nothing.
[[nodiscard]] bool MarkerTagFits(const NetworkModel& network, std::string_view tag, std::string_view p,
                                 std::string_view previousKey, std::string_view nextKey);

}  // namespace velquon
