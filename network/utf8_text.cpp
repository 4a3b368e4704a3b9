/*
 * Decodes UTF-8 one code point at a time and builds a printability check and two text measures on
 * that walk. Each loop over a text moves on by the length of the step it got, which is at least 1
 * even for a malformed byte, so the walk ends on any input. The measures decode both texts first,
 * then fill one table row over and over: memory grows with the second text, time with the product
 * of the two lengths.
 */
#include "network/utf8_text.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace velquon {

Utf8Step NextCodePoint(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  // The result for every malformed case: the lead byte alone, with length 1. The caller resumes at
  // the very next byte, so a broken sequence cannot swallow a good character behind it.
  Utf8Step byte{lead, 1, false};
  if (lead < 0x80) return {lead, 1, true};
  std::size_t length = 0;
  char32_t point = 0;
  char32_t least = 0;  // the smallest value this length may carry; below it the form is overlong
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    point = lead & 0x1FU;
    least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    point = lead & 0x0FU;
    least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    point = lead & 0x07U;
    least = 0x10000;
  } else {
    return byte;
  }
  // Must come before the loop, which reads up to text[at + length - 1]; a sequence cut off by the
  // end of the text counts as malformed.
  if (at + length > text.size()) return byte;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80) return byte;
    // Each continuation byte adds six bits: E4 B8 AD starts at 0x4, becomes 0x138, then 0x4E2D.
    point = (point << 6) | (next & 0x3FU);
  }
  // The masks above let through leads such as 0xF5, whose values start at 0x140000, so the upper
  // bound is needed here.
  if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return byte;
  return {point, length, true};
}

namespace {

bool IsControlCharacter(char32_t point) {
  return point < 0x20 || (point >= 0x7F && point <= 0x9F) || (point >= 0x2028 && point <= 0x202E) ||
         (point >= 0x2066 && point <= 0x2069);
}

std::string Hex(char32_t value, int digits) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string text(static_cast<std::size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i) {
    text[static_cast<std::size_t>(i)] = kDigits[value & 0xFU];
    value >>= 4;
  }
  return text;
}

}  // namespace

std::optional<std::string> UnprintableReason(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // Most names are mostly printable ASCII: one comparison a byte.
    if (byte >= 0x20 && byte < 0x7F) {
      ++i;
      continue;
    }
    const Utf8Step step = NextCodePoint(text, i);
    if (!step.wellFormed) return "is not UTF-8 (byte 0x" + Hex(step.point, 2) + ")";
    if (IsControlCharacter(step.point)) return "holds a control character (U+" + Hex(step.point, 4) + ")";
    i += step.length;
  }
  return std::nullopt;
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string points;
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Step step = NextCodePoint(text, i);
    points.push_back(step.point);
    i += step.length;
  }
  return points;
}

std::size_t EditDistance(std::string_view a, std::string_view b) {
  const std::u32string x = DecodeUtf8(a);
  const std::u32string y = DecodeUtf8(b);
  // One row of the classic table at a time.
  std::vector<std::size_t> row(y.size() + 1);
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= x.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= y.size(); ++j) {
      const std::size_t above = row[j];
      // Here row[j] still belongs to the previous row, row[j - 1] already to this one, and
      // diagonal is the previous row's j - 1, saved before it was overwritten. For "ab" and "b"
      // the row goes 0 1, then 1 1, then 2 1: distance 1.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[y.size()];
}

std::size_t CommonSubsequenceLength(std::string_view a, std::string_view b) {
  const std::u32string x = DecodeUtf8(a);
  const std::u32string y = DecodeUtf8(b);
  std::vector<std::size_t> row(y.size() + 1, 0);
  for (std::size_t i = 1; i <= x.size(); ++i) {
    std::size_t diagonal = 0;
    for (std::size_t j = 1; j <= y.size(); ++j) {
      const std::size_t above = row[j];
      // A match extends the best result of both shorter prefixes; otherwise the better of dropping
      // one code point from either text is kept.
      row[j] = x[i - 1] == y[j - 1] ? diagonal + 1 : std::max(row[j], row[j - 1]);
      diagonal = above;
    }
  }
  return row[y.size()];
}

}  // namespace velquon
