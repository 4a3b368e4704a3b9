/*
 * Matches what a rider types against the criteria table and joins the table's words or captions
 * into lists. Both directions read the same table, so a criterion added there is accepted and
 * listed without a change here.
 */
#include "service/criterion_names.h"

#include "language/answer_words.h"
#include "service/station_names.h"

namespace velquon::service {

namespace {

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Only A to Z change, so the bytes of a Chinese caption are compared exactly as they are.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::string_view ShortCaption(std::string_view caption) {
  // Without a bracket, find gives npos and substr keeps the whole caption. The result is a view
  // into the argument, which must outlive it.
  return TrimSpaces(caption.substr(0, caption.find('(')));
}

std::optional<RouteCriterion> CriterionFromWord(std::string_view word) {
  const std::string_view typed = TrimSpaces(word);
  const Translation english(Language::English);
  for (const CriterionFacts& facts : kCriteria) {
    // Held in a local because ShortCaption returns a view into it.
    const std::string caption = CriterionCaption(english, facts.criterion);
    if (EqualIgnoringAsciiCase(typed, facts.word) || typed == facts.caption ||
        typed == ShortCaption(facts.caption) || EqualIgnoringAsciiCase(typed, caption) ||
        EqualIgnoringAsciiCase(typed, ShortCaption(caption)))
      return facts.criterion;
  }
  return std::nullopt;
}

std::string CriterionWords(std::string_view between, std::string_view beforeLast,
                           std::string_view afterFirst) {
  std::string words;
  for (std::size_t i = 0; i < kCriterionCount; ++i) {
    // The first word gets no separator, even if it is also the last.
    if (i > 0) words += i + 1 == kCriterionCount ? beforeLast : between;
    words += kCriteria[i].word;
    if (i == 0) words += afterFirst;
  }
  return words;
}

std::string CriterionCaptions(Language language) {
  const Translation translation(language);
  std::string captions;
  for (const CriterionFacts& facts : kCriteria) {
    if (!captions.empty()) captions += ", ";
    captions += ShortCaption(CriterionCaption(translation, facts.criterion));
  }
  return captions;
}

}  // namespace velquon::service
