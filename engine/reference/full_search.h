#pragma once
// The oldest exhaustive search, route by route, then the choice: an oracle and a baseline for tests
// and benchmarks. The routes FindAllRoutes stores (the first 32767 of them) and what ChooseRoute
// takes from them.

#include <optional>
#include <string_view>

#include "engine/criteria.h"
#include "engine/reference/route_lists.h"
#include "engine/route_choice.h"
#include "engine/route_engine.h"
#include "network/line_lists.h"

namespace velquon {

// Chooses among the routes that count (IsCountedRoute).
[[nodiscard]] RouteChoice ChooseRoute(const RouteLists& routes, std::string_view destKey,
                                      std::optional<RouteCriterion> criterion);

// Every criterion's choice over the routes FindAllRoutes stores between two point keys.
[[nodiscard]] QueryAnswers AnswerQueryAllCriteriaByFullSearch(const LineLists& lines,
                                                              std::string_view startKey,
                                                              std::string_view destKey);

}  // namespace velquon
