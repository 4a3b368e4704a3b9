/*
 * Collects all routes the search finds between two stations, drops those that don't count and
 * exact repeats, ranks the rest by one criterion and keeps the best few.
 */
#include "cli/route_alternatives.h"

#include <algorithm>
#include <set>
#include <string>
#include <tuple>

#include "engine/route_search.h"

namespace velquon::cli {

RankedRoutes BestRoutes(const LineLists& lines, std::string_view startKey, std::string_view destKey,
                        RouteCriterion criterion, std::size_t count) {
  const RouteLists routes = FindAllRoutes(lines, startKey, destKey);
  RankedRoutes ranked;
  ranked.routeCount = routes.count;
  std::vector<RouteChoice> candidates;
  // Holds views of the paths, so routes must outlive it. Routes with the same path but different
  // metres or minutes stay apart.
  std::set<std::tuple<std::string_view, std::int32_t, std::int16_t>> seen;
  std::int32_t shortest = 0;
  for (int i = 1; i <= routes.count; ++i) {
    const auto slot = static_cast<std::int16_t>(i);
    const std::int32_t metres = routes.MetresAt(slot);
    const std::int16_t minutes = routes.MinutesAt(slot);
    const std::string& path = routes.PathAt(slot);
    if (!IsCountedRoute(metres, minutes, path, destKey)) continue;
    // 0 means no route counted yet.
    if (shortest == 0 || metres < shortest) shortest = metres;
    if (!seen.emplace(path, metres, minutes).second) continue;
    RouteChoice route;
    route.chosenMetres = metres;
    route.chosenMinutes = minutes;
    route.chosenPath = path;
    CountTransfersAndStops(path, route.chosenTransfers, route.chosenStops);
    candidates.push_back(std::move(route));
  }
  // Taken before the cut to count, so it tells how many there were to choose from.
  ranked.differentCount = candidates.size();
  // Stable: the earliest of equal routes stays first, as it stays chosen.
  std::stable_sort(candidates.begin(), candidates.end(), [&](const RouteChoice& a, const RouteChoice& b) {
    return IsBetterRoute(criterion, a.chosenMetres, a.chosenMinutes, a.chosenTransfers, a.chosenStops, b);
  });
  if (candidates.size() > count) candidates.resize(count);
  // Filled in last, since the shortest is known only after the whole loop. It covers the routes
  // cut off too, so the fare doesn't depend on count or criterion.
  for (RouteChoice& route : candidates) route.shortestMetres = shortest;
  ranked.best = std::move(candidates);
  return ranked;
}

}  // namespace velquon::cli
