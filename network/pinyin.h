#pragma once
// A station's reading as a rider types it: pinyin syllables without tones, separated by single
// spaces ("xi chang"), run together or cut to their initials.

#include <string>
#include <string_view>

namespace velquon {

// The syllables run together: "xi chang" gives "xichang".
[[nodiscard]] std::string FullPinyin(std::string_view syllables);

// The first letter of each syllable: "xi chang" gives "xc".
[[nodiscard]] std::string PinyinInitials(std::string_view syllables);

// Lower case a-z words separated by single spaces, nothing before the first or after the last.
[[nodiscard]] bool IsWellFormedReading(std::string_view syllables);

}  // namespace velquon
