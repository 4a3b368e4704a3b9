/*
 * Cuts an entry text into its fields by arithmetic on the 1-based positions of its marks. Each
 * accessor locates the marks afresh, Mid clamps the resulting range, and ParseDecimal turns the
 * numeric pieces into integers, so an absent mark gives some defined result rather than an
 * exception.
 */
#include "network/entry_fields.h"

#include <cstddef>
#include <limits>

namespace velquon {

namespace {

// Text positions here are 1-based and 0 means "absent", so the field rules read as written.
std::size_t Find(std::string_view text, std::string_view mark) {
  const std::size_t at = text.find(mark);
  return at == std::string_view::npos ? 0 : at + 1;
}

// The count characters that start at 1-based position start, clamped to the text.
std::string_view Mid(std::string_view text, std::ptrdiff_t start, std::ptrdiff_t count) {
  if (start < 1) start = 1;
  const auto from = static_cast<std::size_t>(start - 1);
  // substr throws when its start lies past the end, so such ranges come back empty here.
  if (count <= 0 || from >= text.size()) return {};
  return text.substr(from, static_cast<std::size_t>(count));
}

struct Marks {
  std::ptrdiff_t s, r, m, v, b;  // "}(", ")", ",", "|", "{"
};

Marks MarksOf(std::string_view e) {
  return {static_cast<std::ptrdiff_t>(Find(e, "}(")), static_cast<std::ptrdiff_t>(Find(e, ")")),
          static_cast<std::ptrdiff_t>(Find(e, ",")), static_cast<std::ptrdiff_t>(Find(e, "|")),
          static_cast<std::ptrdiff_t>(Find(e, "{"))};
}

}  // namespace

std::int32_t ParseDecimal(std::string_view digits) {
  std::int64_t value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
    // Checked after every digit, so the 64-bit value never exceeds ten times the 32-bit limit plus
    // 9.
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  }
  return static_cast<std::int32_t>(value);
}

std::string_view EntryName(std::string_view e) {
  const auto k = MarksOf(e);
  // Without a "{" the count is -1 and the name is empty.
  return Mid(e, 1, k.b - 1);
}

std::string_view EntryPointKey(std::string_view e) {
  const auto k = MarksOf(e);
  // In "A{}(500,20)1200|3", s is 3 and r is 11: 8 characters from position 4 give "(500,20)".
  return Mid(e, k.s + 1, k.r - k.s);
}

std::int32_t EntryX(std::string_view e) {
  const auto k = MarksOf(e);
  return ParseDecimal(Mid(e, k.s + 2, k.m - k.s - 2));
}

std::int32_t EntryY(std::string_view e) {
  const auto k = MarksOf(e);
  return ParseDecimal(Mid(e, k.m + 1, k.r - k.m - 1));
}

std::int32_t EntryMetres(std::string_view e) {
  const auto k = MarksOf(e);
  return ParseDecimal(Mid(e, k.r + 1, k.v - k.r - 1));
}

std::int32_t EntryMinutes(std::string_view e) {
  const auto k = MarksOf(e);
  // The count overshoots on purpose: the text's end or the first non-digit stops the number.
  return ParseDecimal(Mid(e, k.v + 1, static_cast<std::ptrdiff_t>(e.size())));
}

}  // namespace velquon
