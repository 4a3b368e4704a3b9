#pragma once
// One query's answer under a criterion, as a route path and its figures, and the rules that
// compare two routes: what the engine writes and what the searches that check it choose by.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/criteria.h"

namespace velquon {

struct RouteChoice {
  std::int32_t shortestMetres = 0;
  std::int32_t chosenMetres = 0;
  std::int16_t chosenMinutes = 0;
  std::string chosenPath;
  std::int16_t chosenTransfers = 0;
  std::int16_t chosenStops = 0;

  friend bool operator==(const RouteChoice&, const RouteChoice&) = default;
};

// transfers: keys followed directly by the same key (changes of line); stops: keys minus transfers
// minus 2 (the stations passed between start and destination). Keys as SplitRoutePath finds them.
void CountTransfersAndStops(std::string_view path, std::int16_t& transfers, std::int16_t& stops);

// True when a route with these figures beats the chosen one under the criterion: its figures are
// compared in the criterion's key order (kCriteria) and the first that differs decides. Equal is not better,
// so the earliest of equal routes stays; with no criterion nothing is better.
[[nodiscard]] bool IsBetterRoute(std::optional<RouteCriterion> criterion, std::int32_t metres,
                                 std::int16_t minutes, std::int16_t transfers, std::int16_t stops,
                                 const RouteChoice& chosen);

// A route counts only when its metres and minutes are above 0 and its path ends with destKey.
[[nodiscard]] bool IsCountedRoute(std::int32_t metres, std::int16_t minutes, std::string_view path,
                                  std::string_view destKey);

}  // namespace velquon
