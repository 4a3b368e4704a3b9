#pragma once
// Every route between two stations, one at a time and without a limit on their number: the
// exhaustive search of route_search.h, as the oracle the route engine is checked against. With
// DestinationLine::EndsTheRoute it visits exactly the routes FindAllRoutes stores, in its order
// (FindAllRoutes keeps only the first 32767); with DestinationLine::MayBeLeft a change onto the
// destination's line also goes on from there, after the ride to the destination, when changes
// are left: every sequence of lines with up to five changes, in the order the engine's tie rule
// follows (route_rounds.h).
//
// Walking links are changes of line on foot: at an entry its changes come first, then a walk for
// each link at its station (in the order given) onto every line at the other end, in fill order.
// Every such sequence is visited and counted; a route may be taken only when every ride of it
// passes at least one stop (so it neither starts nor ends with a walk, nor takes two in a row)
// and no walk leaves the start station or leads to the destination station.
//
// A change of line at a station adds the station's change minutes to the route's time; a change
// on foot adds its walk's. ChooseOverEveryRoute also weighs the journeys that walk from the start
// station to the station a route starts at, or from the station a route ends at to the
// destination: such a walk is no change of line (docs/route-choice.md).

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "engine/criteria.h"
#include "engine/route_choice.h"
#include "network/line_lists.h"

namespace velquon {

enum class DestinationLine { EndsTheRoute, MayBeLeft };

// A walking link by the point keys of its two stations, taken either way.
struct KeyedWalk {
  std::string from;
  std::string to;
  std::int32_t metres = 0;
  std::int16_t minutes = 0;
};

// What a change of line costs (network_model.h's ChangeCostsInfo), its minutes by the point key
// of the station; a station it does not name takes 0.
struct KeyedChangeCosts {
  std::int32_t metres = 0;
  std::int32_t stops = 0;
  std::map<std::string, std::int16_t, std::less<>> minutesAt;
};

struct VisitedRoute {
  std::int32_t metres = 0;  // walks included
  std::int16_t minutes = 0;
  std::int16_t transfers = 0;  // changes and walks
  std::int32_t walkedMetres = 0;
  bool takeable = true;     // false when a ride passes no stop
  const std::string& path;  // a walk's two stations stand one after the other
};

using RouteVisitor = std::function<void(const VisitedRoute&)>;

void VisitEveryRoute(const LineLists& lines, std::string_view startKey, std::string_view destKey,
                     DestinationLine rule, const RouteVisitor& visit, std::span<const KeyedWalk> walks = {},
                     const KeyedChangeCosts& costs = {});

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

}  // namespace velquon
