#pragma once
// The words a rider types for the four criteria, and the engine's names for them in the outputs.

#include <optional>
#include <string_view>

#include "engine/route_choice.h"

namespace velquon::cli {

// "distance", "time", "transfers" or "stops"; nothing for any other word.
[[nodiscard]] std::optional<RouteCriterion> CriterionFromWord(std::string_view word);

// "Milage", "Minute", "Interchange" or "Station".
[[nodiscard]] std::string_view CriterionName(RouteCriterion criterion);

}  // namespace velquon::cli
