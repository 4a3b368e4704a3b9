#pragma once
// How each station's name is read aloud, in pinyin without tones as the station signs write it, so a
// name can be found by typing its reading ("xichang") or its initials ("xc").

#include <span>
#include <string>
#include <string_view>

namespace velquon {

// One station's reading: its name and its pinyin syllables without tones, one syllable per character
// of the name, separated by single spaces, lower case a-z only ("xi chang", "pan yu guang chang",
// "ti yu xi lu"). No station's name has a ü where pinyin keeps the dots (after n or l); after j, q, x
// and y it is written u as usual ("ju shu", "jin rong gao xin qu"), so a-z is enough.
struct StationReading {
  std::string_view name;
  std::string_view syllables;
};

// The table, one row per station of the network.
[[nodiscard]] std::span<const StationReading> StationReadings();

// The row of the station with exactly this name, or nullptr when none.
[[nodiscard]] const StationReading* FindReading(std::string_view name);

// The syllables run together: "xi chang" gives "xichang".
[[nodiscard]] std::string FullPinyin(std::string_view syllables);

// The first letter of each syllable: "xi chang" gives "xc".
[[nodiscard]] std::string PinyinInitials(std::string_view syllables);

}  // namespace velquon
