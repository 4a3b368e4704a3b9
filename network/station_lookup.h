#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "network/line_lists.h"

namespace velquon {

// The index of the first entry of the line whose point key is exactly key, or -1.
[[nodiscard]] EntryIndex FindStationByPoint(const LineLists& lines, LineKey line, std::string_view key);

// The first entry in scan order whose station lies within halfWidth and halfHeight of the point
// (bounds included), or nullptr: the station under the pointer, with the hover dot as hit box.
[[nodiscard]] const StationEntry* FindEntryNear(const LineLists& lines, double x, double y, double halfWidth,
                                                double halfHeight);

}  // namespace velquon
