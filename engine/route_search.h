#pragma once
// The exhaustive route search: every route between two stations with up to five changes of line,
// stored in a fixed order of discovery. Nothing is pruned or de-duplicated; the route choice keeps
// the earliest of equal routes, so this order is part of every answer.

#include <cstdint>
#include <string_view>

#include "engine/route_lists.h"
#include "network/line_lists.h"
#include "network/network_limits.h"

namespace velquon {

inline constexpr std::int16_t kMaxSearchDepth = 5;
// A route of this search has at most kMaxSearchDepth + 1 rides, each no longer than a whole line:
// its sums fit the 32-bit metres and 16-bit minutes they are kept in.
static_assert(std::int64_t{kMaxSearchDepth + 1} * kMostLineMetres <= INT32_MAX);
static_assert((kMaxSearchDepth + 1) * kMostLineMinutes <= INT16_MAX);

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
