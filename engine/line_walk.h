#pragma once
// Riding one line between two of its entries. A route path is point keys written back to back in
// travel order; a key standing twice in a row is a change of line at that station.

#include <cstdint>
#include <string>

#include "network/line_lists.h"

namespace velquon {

// Adds the metres and minutes from entry `from` to entry `to` of the line (either direction) and
// appends the keys passed, both ends included, to path. The accumulators are only added to.
void WalkLine(const LineLists& lines, LineKey line, EntryIndex from, EntryIndex to, std::int32_t& metres,
              std::int16_t& minutes, std::string& path);

}  // namespace velquon
