#pragma once
// Text from outside as both programs print it in a one-line message (typed input, a file's name,
// what a file holds): nothing in it can break the line, move the cursor, recolour the terminal or
// turn the text around, and a very long text is cut.

#include <cstddef>
#include <string>
#include <string_view>

namespace velquon {

inline constexpr std::size_t kShownInputLength = 40;

// The text with control characters written as escapes ("\n", "\r", "\t", "\x1b"; every other
// character escaped_characters.h names as "\u0085" or, beyond U+FFFF, "\U000e0041"), each byte that
// is not UTF-8 as "\xff", and cut after `length` code points of the input with "…".
[[nodiscard]] std::string ShownInput(std::string_view text, std::size_t length = kShownInputLength);

// A whole message or note about a file, as velquon-route and velquon both print it: escaped as
// above and cut after kShownLineLength code points.
inline constexpr std::size_t kShownLineLength = 2000;
[[nodiscard]] std::string ShownLine(std::string_view text);

}  // namespace velquon
