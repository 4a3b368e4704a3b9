#pragma once
// UTF-8 texts as sequences of code points, and the two measures the station search compares
// typed text with: edit distance and longest common subsequence, both counted in code points so
// one Chinese character counts as one.

#include <cstddef>
#include <string>
#include <string_view>

namespace velquon {

// One code point of a UTF-8 text, or one byte that does not start a well-formed one.
struct Utf8Step {
  char32_t point = 0;      // the code point, or the byte's value when not well formed
  std::size_t length = 1;  // bytes taken from the text
  bool wellFormed = false;
};

// The step starting at byte `at` (at < text.size()). Overlong forms, surrogates and values above
// U+10FFFF are not well formed.
[[nodiscard]] Utf8Step NextCodePoint(std::string_view text, std::size_t at);

// The code points of a UTF-8 text; a malformed byte stands for itself.
[[nodiscard]] std::u32string DecodeUtf8(std::string_view text);

// Levenshtein distance of two UTF-8 texts.
[[nodiscard]] std::size_t EditDistance(std::string_view a, std::string_view b);

// The length of the longest sequence of code points found, in order, in both texts.
[[nodiscard]] std::size_t CommonSubsequenceLength(std::string_view a, std::string_view b);

}  // namespace velquon
