#pragma once
// The fields of a station entry text "name{}(x,y)metres|minutes", each taken out by the position of
// the first occurrence of its marks. The rules hold for every entry; what an entry lacking a mark
// yields is what the rule gives (callers that must skip such entries check the marks themselves).

#include <cstdint>
#include <string_view>

namespace velquon {

[[nodiscard]] std::string_view EntryName(std::string_view entry);      // before the first "{"
[[nodiscard]] std::string_view EntryPointKey(std::string_view entry);  // "(x,y)"
[[nodiscard]] std::int32_t EntryX(std::string_view entry);
[[nodiscard]] std::int32_t EntryY(std::string_view entry);
[[nodiscard]] std::int32_t EntryMetres(std::string_view entry);  // to the next entry of the list
[[nodiscard]] std::int32_t EntryMinutes(std::string_view entry);

// The leading decimal digits of a text as a number (0 when there are none); the value saturates at
// the 32-bit limit rather than wrapping.
[[nodiscard]] std::int32_t ParseDecimal(std::string_view digits);

}  // namespace velquon
