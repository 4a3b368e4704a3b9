/*
 * Grows the parallel lists together, so that count and the three sizes stay equal.
 */
#include "engine/reference/route_lists.h"

#include <limits>
#include <utility>

namespace velquon {

bool AppendRouteSlot(RouteLists& routes) {
  // Tested before the increment, which would otherwise overflow the 16-bit count.
  if (routes.count == std::numeric_limits<std::int16_t>::max()) return false;
  ++routes.count;
  const auto size = static_cast<std::size_t>(routes.count);
  routes.metres.resize(size, 0);
  routes.minutes.resize(size, 0);
  routes.paths.resize(size);
  return true;
}

void StoreRoute(RouteLists& routes, std::int16_t slot, std::int32_t routeMetres, std::int16_t routeMinutes,
                std::string routePath) {
  // The slot must lie in 1 to count; nothing here checks it.
  const auto i = static_cast<std::size_t>(slot - 1);
  routes.metres[i] = routeMetres;
  routes.minutes[i] = routeMinutes;
  routes.paths[i] = std::move(routePath);
}

void AppendRoute(RouteLists& routes, std::int32_t routeMetres, std::int16_t routeMinutes,
                 std::string routePath) {
  // Once the set is full, further routes are dropped without notice.
  if (AppendRouteSlot(routes))
    StoreRoute(routes, routes.count, routeMetres, routeMinutes, std::move(routePath));
}

}  // namespace velquon
