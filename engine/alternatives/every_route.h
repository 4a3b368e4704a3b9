#pragma once
// Every route between two stations, one at a time and without a limit on their number: the
// exhaustive search that --routes ranks whole on small networks (service/route_alternatives.h),
// and that the oracles the route engine is checked against are made of (engine/reference/). With
// DestinationLine::EndsTheRoute it visits exactly the routes FindAllRoutes stores
// (engine/reference/route_search.h), in its order (FindAllRoutes keeps only the first 32767); with
// DestinationLine::MayBeLeft a change onto the destination's line also goes on from there, after the ride to
// the destination, when changes are left: every sequence of lines with up to five changes, in the order the
// engine's tie rule follows (engine/rounds/route_rounds.h).
//
// Walking links are changes of line on foot: at an entry its changes come first, then a walk for
// each link at its station (in the order given) onto every line at the other end, in fill order.
// Every such sequence is visited and counted; a route may be taken only when every ride of it
// passes at least one stop (so it neither starts nor ends with a walk, nor takes two in a row)
// and no walk leaves the start station or leads to the destination station.
//
// A change of line at a station adds the station's change minutes to the route's time; a change
// on foot adds its walk's.

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "network/line_lists.h"
#include "network/network_limits.h"

namespace velquon {

// The most changes of line a visited route makes.
inline constexpr std::int16_t kMaxSearchDepth = 5;
// A route of this search has at most kMaxSearchDepth + 1 rides, each no longer than a whole line:
// its sums fit the 32-bit metres and 16-bit minutes they are kept in.
static_assert(std::int64_t{kMaxSearchDepth + 1} * kMostLineMetres <= INT32_MAX);
static_assert((kMaxSearchDepth + 1) * kMostLineMinutes <= INT16_MAX);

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

}  // namespace velquon
