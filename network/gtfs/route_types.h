#pragma once
// The --route-types LIST both programs take for a feed: which GTFS route_type values are read.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace velquon::gtfs {

// The route_type values of a --route-types LIST, "0,1,2,12": whole numbers between commas; nothing
// for any other text.
[[nodiscard]] std::optional<std::vector<std::int32_t>> ParseRouteTypes(std::string_view typed);

}  // namespace velquon::gtfs
