#include "network/shown_text.h"

#include "network/escaped_characters.h"
#include "network/utf8_text.h"

namespace velquon {

namespace {

std::string Hex(char32_t value, int digits) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string text(static_cast<std::size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i) {
    text[static_cast<std::size_t>(i)] = kDigits[value & 0xFU];
    value >>= 4;
  }
  return text;
}

}  // namespace

std::string ShownInput(std::string_view text, std::size_t length) {
  std::string shown;
  std::size_t points = 0;
  for (std::size_t i = 0; i < text.size(); ++points) {
    if (points == length) {
      shown += "…";
      break;
    }
    const Utf8Step step = NextCodePoint(text, i);
    // A byte that is not UTF-8 and an ASCII control look alike: "\x" and two hex digits.
    if (!step.wellFormed || step.point < 0x20 || step.point == 0x7F) {
      if (step.point == '\n') {
        shown += "\\n";
      } else if (step.point == '\r') {
        shown += "\\r";
      } else if (step.point == '\t') {
        shown += "\\t";
      } else {
        shown += "\\x" + Hex(step.point, 2);
      }
    } else if (IsEscapedCharacter(step.point)) {
      shown += step.point > 0xFFFF ? "\\U" + Hex(step.point, 8) : "\\u" + Hex(step.point, 4);
    } else {
      shown.append(text.substr(i, step.length));
    }
    i += step.length;
  }
  return shown;
}

std::string ShownLine(std::string_view text) {
  return ShownInput(text, kShownLineLength);
}

}  // namespace velquon
