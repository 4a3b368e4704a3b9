#pragma once
// Every route between two stations, one at a time and without a limit on their number: the
// exhaustive search of route_search.h, as the oracle the route engine is checked against. With
// DestinationLine::EndsTheRoute it visits exactly the routes FindAllRoutes stores, in its order
// (FindAllRoutes keeps only the first 32767); with DestinationLine::MayBeLeft a change onto the
// destination's line also goes on from there, after the ride to the destination, when changes
// are left: every sequence of lines with up to five changes, in the order the engine's tie rule
// follows (route_rounds.h).

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/criteria.h"
#include "engine/route_choice.h"
#include "network/line_lists.h"

namespace velquon {

enum class DestinationLine { EndsTheRoute, MayBeLeft };

using RouteVisitor = std::function<void(std::int32_t metres, std::int16_t minutes, const std::string& path)>;

void VisitEveryRoute(const LineLists& lines, std::string_view startKey, std::string_view destKey,
                     DestinationLine rule, const RouteVisitor& visit);

// The choice under every criterion over every route visited, as ChooseRoute makes it, and the
// number of routes visited (not limited to 16 bits).
struct EveryRouteAnswers {
  std::int64_t routeCount = 0;
  std::array<RouteChoice, kCriterionCount> choices;
};
[[nodiscard]] EveryRouteAnswers ChooseOverEveryRoute(const LineLists& lines, std::string_view startKey,
                                                     std::string_view destKey, DestinationLine rule);

}  // namespace velquon
