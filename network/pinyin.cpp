/*
 * Joins the space-separated syllables of a reading, takes their initials, and checks the reading's
 * form.
 */
#include "network/pinyin.h"

#include <algorithm>
#include <iterator>

namespace velquon {

std::string FullPinyin(std::string_view syllables) {
  std::string joined;
  std::copy_if(syllables.begin(), syllables.end(), std::back_inserter(joined),
               [](char c) { return c != ' '; });
  return joined;
}

std::string PinyinInitials(std::string_view syllables) {
  std::string initials;
  bool atStart = true;
  for (const char c : syllables) {
    if (c == ' ') {
      atStart = true;
    } else if (atStart) {
      // Only the first letter after a space is taken: "xi chang" gives "xc".
      initials += c;
      atStart = false;
    }
  }
  return initials;
}

bool IsWellFormedReading(std::string_view s) {
  // The empty test comes first because front() and back() need a character.
  return !s.empty() && s.front() != ' ' && s.back() != ' ' && s.find("  ") == std::string_view::npos &&
         std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || (c >= 'a' && c <= 'z'); });
}

}  // namespace velquon
