#pragma once
// A chosen route path told as a rider rides it: the stations in travel order, the line the rider
// is on at each, and every change of line.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "network/network_model.h"

namespace velquon {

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

// One ride on one line, from boarding to alighting.
struct RouteLeg {
  LineKey line = 0;
  std::size_t board = 0;      // the route point where the rider boards
  std::size_t alight = 0;     // the route point where the rider alights
  std::string_view terminus;  // the end of the line the train runs towards; empty when it goes nowhere
  std::int32_t stops = 0;     // the stations ridden to: those passed and the one alighted at
  std::int32_t metres = 0;    // as the line walk adds them between the two entries
  std::int16_t minutes = 0;
};

// The legs of a described route, in travel order: a leg starts at the start and at every change of
// line, and ends where the next change is made or at the destination. A route that changes line
// twice at one station (the search stores such routes, they are never chosen) has a leg that goes
// nowhere in between: no stops, no metres, no terminus. On a line that passes a station twice, its
// first entry stands for it.
[[nodiscard]] std::vector<RouteLeg> LegsOf(const NetworkModel& network, const std::vector<RoutePoint>& route);

// The lines ridden with the stations where the rider changes between them, "1号线 → 体育西路 → 3号线".
[[nodiscard]] std::string RideSummary(const NetworkModel& network, const std::vector<RoutePoint>& route,
                                      const std::vector<RouteLeg>& legs);

// The leg's line names in travel order, separated by ",": "1号线,3号线".
[[nodiscard]] std::string LinesRidden(const NetworkModel& network, const std::vector<RouteLeg>& legs);

// The two termini of a line, "机场南—体育西路": how a rider tells the services of line 3.
[[nodiscard]] std::string BranchEnds(const NetworkModel& network, LineKey line);

}  // namespace velquon
