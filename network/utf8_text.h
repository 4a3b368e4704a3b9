#pragma once
// UTF-8 texts as sequences of code points, and the two measures the station search compares
// typed text with: edit distance and longest common subsequence, both counted in code points so
// one Chinese character counts as one.

#include <cstddef>
#include <optional>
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

// Why a text cannot be a name the programs print, or nothing: "is not UTF-8 (byte 0xff)" or
// "holds a control character (U+001B)". Control characters here are those that break a line,
// move the cursor or turn the text after them around: Unicode's controls (Cc: U+0000 to U+001F,
// U+007F to U+009F), the line and paragraph separators (U+2028, U+2029) and the direction
// embeddings, overrides and isolates (U+202A to U+202E, U+2066 to U+2069). Marks that only join
// or part letters (U+200C, U+200D) or set the direction of one character (U+200E, U+200F) are
// part of names in some scripts and are kept.
[[nodiscard]] std::optional<std::string> UnprintableReason(std::string_view text);

// The code points of a UTF-8 text; a malformed byte stands for itself.
[[nodiscard]] std::u32string DecodeUtf8(std::string_view text);

// Levenshtein distance of two UTF-8 texts.
[[nodiscard]] std::size_t EditDistance(std::string_view a, std::string_view b);

// The length of the longest sequence of code points found, in order, in both texts.
[[nodiscard]] std::size_t CommonSubsequenceLength(std::string_view a, std::string_view b);

}  // namespace velquon
