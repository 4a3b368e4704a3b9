#pragma once
// The words and captions a rider types for the criteria, read from the criteria table, and the
// lists of them that the usage, the help and the complaints print.

#include <optional>
#include <string>
#include <string_view>

#include "engine/criteria.h"
#include "language/program_language.h"

namespace velquon::service {

// The criterion a --by value names: its word in any case ("distance", "Time"), or the caption of
// its button in the window in either language ("最少换乘", "Fewest transfers" in any case), with or
// without the caption's bracketed remark ("最少用时(参考值)" or "最少用时"); spaces around the
// value are ignored. Nothing for any other.
[[nodiscard]] std::optional<RouteCriterion> CriterionFromWord(std::string_view word);

// A caption without its bracketed remark and the spaces before it: "最少用时(参考值)" gives
// "最少用时".
[[nodiscard]] std::string_view ShortCaption(std::string_view caption);

// The --by words in table order, written between one another with `between` and before the last one
// with `beforeLast`; the first is followed by `afterFirst`. ("|", "|") gives
// "distance|time|transfers|stops"; (", ", " or ") gives "distance, time, transfers or stops".
[[nodiscard]] std::string CriterionWords(std::string_view between, std::string_view beforeLast,
                                         std::string_view afterFirst = {});

// The short captions in table order, separated by ", ": "最短里程, 最少用时, 最少换乘, 最少中途站".
[[nodiscard]] std::string CriterionCaptions(Language language = Language::Chinese);

}  // namespace velquon::service
