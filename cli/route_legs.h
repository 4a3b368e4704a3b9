#pragma once
// A chosen route path told as a rider rides it: the stations in travel order, the line the rider
// is on at each, and every change of line.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "network/network_model.h"

namespace velquon::cli {

struct RoutePoint {
  std::string key;
  std::string name;
  LineKey line = 0;  // the line the rider is on here; 0 when no line links this step
};

// The line on which the two stations are neighbours (NetworkModel::AreNeighboursOnLine), 0 when
// none. `preferred` wins when it qualifies, `avoided` loses to any other line that qualifies;
// otherwise the first in scan order.
[[nodiscard]] LineKey LineLinking(const NetworkModel& network, std::string_view from, std::string_view to,
                                  std::optional<LineKey> preferred, std::optional<LineKey> avoided);

// One point per key of the path. A station where the rider changes line comes twice, as in the path:
// first with the line arrived on, then with the line taken from there. The start carries the line
// boarded, every other station the line it was reached on. A step without a change marker stays on
// the line ridden when that line links it; right after a change it takes another line if one links it.
[[nodiscard]] std::vector<RoutePoint> DescribeRoute(const NetworkModel& network, std::string_view path);

// True when the point is a change of line: it repeats the station before it.
[[nodiscard]] bool IsChangeOfLine(const std::vector<RoutePoint>& route, std::size_t index);

}  // namespace velquon::cli
