#pragma once

#include <string_view>

#include "network/line_lists.h"

namespace velquon {

// The index of the first entry of the line whose point key is exactly key, or -1.
[[nodiscard]] EntryIndex FindStationByPoint(const LineLists& lines, LineKey line, std::string_view key);

}  // namespace velquon
