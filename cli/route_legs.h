#pragma once
// A chosen route path told as a rider rides it: the stations in travel order, the line the rider
// is on at each, and every change of line.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/station_names.h"
#include "network/line_lists.h"

namespace velquon::cli {

struct RoutePoint {
  std::string key;
  std::string name;
  LineKey line = 0;  // the line the rider is on here; 0 when no line links this step
};

// The point keys of a route path "(x,y)(x,y)..." in order, a doubled key kept twice.
[[nodiscard]] std::vector<std::string_view> SplitRoutePath(std::string_view path);

// The line on which the two stations are neighbouring entries, 0 when none. `preferred` wins when it
// qualifies, `avoided` loses to any other line that qualifies; otherwise the first in scan order.
[[nodiscard]] LineKey LineLinking(const LineLists& lines, std::string_view from, std::string_view to,
                                  std::optional<LineKey> preferred, std::optional<LineKey> avoided);

// One point per key of the path. A station where the rider changes line comes twice, as in the path:
// first with the line arrived on, then with the line taken from there. The start carries the line
// boarded, every other station the line it was reached on. A step without a change marker stays on
// the line ridden when that line links it; right after a change it takes another line if one links it.
[[nodiscard]] std::vector<RoutePoint> DescribeRoute(const LineLists& lines,
                                                    const std::vector<Station>& stations,
                                                    std::string_view path);

// True when the point is a change of line: it repeats the station before it.
[[nodiscard]] bool IsChangeOfLine(const std::vector<RoutePoint>& route, std::size_t index);

}  // namespace velquon::cli
