/*
 * Finds criteria by word and lists their words from the one table kCriteria, so a word that is
 * printed is also one that is accepted.
 */
#include "cli/criterion_names.h"

namespace velquon::cli {

std::optional<RouteCriterion> CriterionFromWord(std::string_view word) {
  for (const CriterionFacts& facts : kCriteria) {
    if (facts.word == word) return facts.criterion;
  }
  return std::nullopt;
}

std::string CriterionWords(std::string_view between, std::string_view beforeLast,
                           std::string_view afterFirst) {
  std::string words;
  for (std::size_t i = 0; i < kCriterionCount; ++i) {
    // With four criteria, i = 1 and 2 get between, i = 3 gets beforeLast.
    if (i > 0) words += i + 1 == kCriterionCount ? beforeLast : between;
    words += kCriteria[i].word;
    if (i == 0) words += afterFirst;
  }
  return words;
}

}  // namespace velquon::cli
