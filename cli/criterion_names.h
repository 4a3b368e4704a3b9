#pragma once
// The words a rider types for the criteria, read from the criteria table, and the lists of them
// that the usage, the help and the complaints print.

#include <optional>
#include <string>
#include <string_view>

#include "engine/criteria.h"

namespace velquon::cli {

// The criterion whose --by word is exactly the word ("distance", "time", ...); nothing for any other.
[[nodiscard]] std::optional<RouteCriterion> CriterionFromWord(std::string_view word);

// The --by words in table order, written between one another with `between` and before the last one
// with `beforeLast`; the first is followed by `afterFirst`. ("|", "|") gives
// "distance|time|transfers|stops"; (", ", " or ") gives "distance, time, transfers or stops".
[[nodiscard]] std::string CriterionWords(std::string_view between, std::string_view beforeLast,
                                         std::string_view afterFirst = {});

}  // namespace velquon::cli
