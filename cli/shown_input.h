#pragma once
// Typed input as the one-line complaints echo it: nothing in it can break the line, move the
// cursor, recolour the terminal or turn the text around, and a very long input is cut.

#include <cstddef>
#include <string>
#include <string_view>

namespace velquon::cli {

inline constexpr std::size_t kShownInputLength = 40;

// The text with control characters written as escapes ("\n", "\r", "\t", "\x1b"; every other
// character escaped_characters.h names as "\u0085" or, beyond U+FFFF, "\U000e0041"), each byte that
// is not UTF-8 as "\xff", and cut after `length` code points of the input with "…".
[[nodiscard]] std::string ShownInput(std::string_view text, std::size_t length = kShownInputLength);

}  // namespace velquon::cli
