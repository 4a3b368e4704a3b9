#pragma once
// The names riders know the lines by. The two branches of line 3 (keys 300 and 3000) are one line
// to a rider; the intercity line 90 has no number and goes by a plain word.

#include <string_view>

#include "network/line_lists.h"

namespace velquon::cli {

// "1号线", "3号线" for 300 and 3000, "城际线" for 90; empty for a key that names no line.
[[nodiscard]] std::string_view LineName(LineKey line);

}  // namespace velquon::cli
