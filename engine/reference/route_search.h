#pragma once
// The exhaustive route search, an oracle for tests and benchmarks: every route between two stations
// with up to kMaxSearchDepth changes of line (alternatives/every_route.h), stored in a fixed order
// of discovery. Nothing is pruned or de-duplicated; the route choice keeps
// the earliest of equal routes, so this order is part of every answer.

#include <cstdint>
#include <string_view>

#include "engine/alternatives/every_route.h"
#include "engine/reference/route_lists.h"
#include "network/line_lists.h"

namespace velquon {

// Appends to routes every route from entry fromIndex of line `line` to entry destIndex of line
// destLine that changes line at most depth times and ends with a walk on destLine. Depth 0 stores
// only the plain walk, and only when the two lines are the same.
void SearchRoutes(const LineLists& lines, LineKey line, EntryIndex fromIndex, LineKey destLine,
                  EntryIndex destIndex, RouteLists& routes, std::int16_t depth);

// All routes between two point keys: start candidates in scan order, within each the destination
// candidates, within each pair the depths 0 to 5. A key that names no station, or two equal keys,
// give empty route lists.
[[nodiscard]] RouteLists FindAllRoutes(const LineLists& lines, std::string_view startKey,
                                       std::string_view destKey);

}  // namespace velquon
