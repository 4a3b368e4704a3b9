#pragma once
// The oracle the route engine is checked against: the choice under every criterion over every
// route the exhaustive visit finds (engine/alternatives/every_route.h). It also weighs the journeys
// that walk from the start station to the station a route starts at, or from the station a route
// ends at to the destination: such a walk is no change of line (docs/route-choice.md).

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/alternatives/every_route.h"
#include "engine/criteria.h"
#include "engine/route_choice.h"
#include "network/line_lists.h"
#include "network/network_model.h"

namespace velquon {

// The choice under every criterion over every takeable journey, as ChooseRoute makes it but with
// each change weighed at its cost (its shortestMetres: the metres the route chosen by distance
// rides, its walks left out), and the number of routes visited between the two stations
// themselves (not limited to 16 bits). The journeys, in their order of discovery: from the start
// station itself, then from the far end of each walk that leaves it (in the network's order of
// walks); within each, to the destination station itself, then to the near end of each walk that
// leads to it; within each such pair of stations, its routes as VisitEveryRoute visits them. A
// walk at either end joins the start or the destination to another station; no journey is only
// walks.
struct EveryRouteAnswers {
  std::int64_t routeCount = 0;
  std::array<RouteChoice, kCriterionCount> choices;
};
[[nodiscard]] EveryRouteAnswers ChooseOverEveryRoute(const LineLists& lines, std::string_view startKey,
                                                     std::string_view destKey, DestinationLine rule,
                                                     std::span<const KeyedWalk> walks = {},
                                                     const KeyedChangeCosts& costs = {});

// The network's walking links by the point keys of their stations, as every_route.h takes them.
[[nodiscard]] std::vector<KeyedWalk> KeyedWalksOf(const NetworkModel& network);
// The network's change costs by point key, as the search over every route takes them.
[[nodiscard]] KeyedChangeCosts KeyedChangeCostsOf(const NetworkModel& network);

}  // namespace velquon
