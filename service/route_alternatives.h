#pragma once
// The best routes under a criterion, not only the one chosen: every route the exhaustive search
// visits between two stations, however many, ranked as the choice compares them.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/criteria.h"
#include "engine/route_choice.h"
#include "network/line_lists.h"

namespace velquon::service {

struct RankedRoutes {
  std::int64_t routeCount = 0;     // the routes the search visited, as the answers count them
  std::size_t differentCount = 0;  // the routes that count, each path and figures once
  std::vector<RouteChoice> best;   // chosenPath and the chosen figures of each; shortestMetres is all routes'
};

// The first `count` routes between the two stations in the order of the criterion's keys, the
// earliest found first among equals, so the first is the route ChooseRoute chooses. The routes are
// those the exhaustive search stores (engine/alternatives/every_route.h, the destination's line ending a
// route), every one of them with no limit on their number, and only the best `count` are kept while they are
// visited. A route counts as the choice counts it (metres and minutes above 0, ending at the destination);
// the search may visit one path twice over, and it is ranked once, where it was first found.
[[nodiscard]] RankedRoutes BestRoutes(const LineLists& lines, std::string_view startKey,
                                      std::string_view destKey, RouteCriterion criterion, std::size_t count);

// At most how many calls one query's exhaustive search makes on the network: over the depths 0 to
// 5, each line's calls with one change fewer summed over its change points and their lines, for the
// line with the most, times the most pairs of start and destination entries a query can have
// (saturating at 2^62). The routes it visits are counted apart (the route count): a query can make
// far more calls than it finds routes, on a network of many lines and change points.
[[nodiscard]] std::int64_t ExhaustiveSearchBound(const LineLists& lines);

// The most calls of the exhaustive search whose routes --routes ranks whole: a few tenths of a
// second.
inline constexpr std::int64_t kWholeSearchCalls = 2'000'000;

}  // namespace velquon::service
