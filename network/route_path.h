#pragma once
// Point keys and route paths. A point key is a station's map position written "(x,y)"; a route
// path is point keys written back to back in travel order, and a key standing twice in a row is a
// change of line at that station.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velquon {

// "(x,y)".
[[nodiscard]] std::string PointKey(std::int32_t x, std::int32_t y);

// The numbers of a key "(x,y)": the digits after its "(" and after its ",", each read up to the
// first character that is not a digit (0 when there is none) and held at the 32-bit limit.
[[nodiscard]] std::int32_t PointKeyX(std::string_view key);
[[nodiscard]] std::int32_t PointKeyY(std::string_view key);

// The keys of a path in order, each from a "(" to the next ")", a doubled key kept twice. Text
// between keys is skipped; a "(" with no ")" after it ends the path.
[[nodiscard]] std::vector<std::string_view> SplitRoutePath(std::string_view path);

// True when key `next` follows key `key` directly in the path it was split from and is the same
// key: a change of line. Both must come from one SplitRoutePath.
[[nodiscard]] bool IsRepeatedKey(std::string_view key, std::string_view next);

}  // namespace velquon
