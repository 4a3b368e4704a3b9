/*
 * Cuts a tag down to its lower-case primary subtag and matches that against two languages:
 * strictly for the rider's choice, with a fallback for a network's tag.
 */
#include "language/program_language.h"

#include <algorithm>
#include <string>

namespace velquon {

namespace {

// The primary subtag in lower case: "zh" of "zh-Hans-CN" and of "ZH_cn".
std::string PrimarySubtag(std::string_view tag) {
  const std::string_view primary = tag.substr(0, tag.find_first_of("-_"));
  std::string lower(primary);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return lower;
}

}  // namespace

std::optional<Language> LanguageNamed(std::string_view tag) {
  const std::string primary = PrimarySubtag(tag);
  if (primary == "zh") return Language::Chinese;
  if (primary == "en") return Language::English;
  return std::nullopt;
}

Language LanguageOfNetwork(std::string_view tag) {
  // Tested first because an empty tag has an empty subtag too, which the comparison below would
  // turn into English.
  if (tag.empty()) return Language::Chinese;
  return PrimarySubtag(tag) == "zh" ? Language::Chinese : Language::English;
}

Language ChosenLanguage(std::optional<Language> chosen, std::string_view networkTag) {
  // The network's tag decides only when nothing was chosen.
  return chosen.value_or(LanguageOfNetwork(networkTag));
}

}  // namespace velquon
