#pragma once
// Names in Latin letters as a rider types them: without case or accents, in words. "Times Sq-42 St"
// is the words times, sq, 42, st; "Porte de l'Hôpital" porte, de, l, hopital; "Łódź Fabryczna"
// lodz, fabryczna.
//
// The folding is a table of its own for Latin-1 and Latin Extended-A (U+00C0 to U+017F), with
// combining accents (U+0300 to U+036F) dropped: a general Unicode library would do the same for
// these letters but costs the command line more than a millisecond at each start to load.

#include <string>
#include <string_view>
#include <vector>

namespace velquon {

// The words of a text: runs of the letters a-z and digits once case and accents are folded away.
// Every other character, punctuation, apostrophes, hyphens, dashes, spaces and letters of other
// scripts alike, breaks a word: a French elision is a word of its own ("hopital" finds l'Hôpital),
// and an English possessive still finds its station by the first letters ("queens" is queen, s). A text with
// no Latin letter at all (a Chinese name, a number alone) has no words: it is no Latin name.
[[nodiscard]] std::vector<std::string> LatinWordsOf(std::string_view text);

// The same words of a typed text, which may be digits alone ("42").
[[nodiscard]] std::vector<std::string> TypedLatinWords(std::string_view text);

}  // namespace velquon
