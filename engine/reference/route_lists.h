#pragma once
// One set of route lists: slot i (1-based) of each list belongs to the same route. Routes are only
// ever appended, so the order of the slots is the order in which the search found them.

#include <cstdint>
#include <string>
#include <vector>

namespace velquon {

struct RouteLists {
  std::int16_t count = 0;
  std::vector<std::int32_t> metres;
  std::vector<std::int16_t> minutes;
  std::vector<std::string> paths;

  // 1-based accessors.
  [[nodiscard]] std::int32_t MetresAt(std::int16_t slot) const { return metres[slot - 1]; }
  [[nodiscard]] std::int16_t MinutesAt(std::int16_t slot) const { return minutes[slot - 1]; }
  [[nodiscard]] const std::string& PathAt(std::int16_t slot) const { return paths[slot - 1]; }
};

// Adds one empty slot (0, 0, "") at the end. A set whose 16-bit count is at its limit takes no
// more slots: the call then returns false and the set stays as it was.
bool AppendRouteSlot(RouteLists& routes);

void StoreRoute(RouteLists& routes, std::int16_t slot, std::int32_t routeMetres, std::int16_t routeMinutes,
                std::string routePath);

// AppendRouteSlot, then StoreRoute into the new last slot.
void AppendRoute(RouteLists& routes, std::int32_t routeMetres, std::int16_t routeMinutes,
                 std::string routePath);

}  // namespace velquon
