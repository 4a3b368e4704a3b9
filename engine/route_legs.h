#pragma once
// A chosen route path told as a rider rides it: the stations in travel order, the line the rider
// is on at each, and every change of line.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/chosen_leg.h"
#include "network/network_model.h"

namespace velquon {

struct RoutePoint {
  std::string key;
  std::string name;
  LineKey line = 0;  // the line the rider is on here; 0 when no line links this step
  friend bool operator==(const RoutePoint&, const RoutePoint&) = default;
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
  bool walk = false;  // on foot from the board point to the alight point, line 0
  friend bool operator==(const RouteLeg&, const RouteLeg&) = default;
};

// The legs of a described route, in travel order: a leg starts at the start and at every change of
// line, and ends where the next change is made or at the destination. A route that changes line
// twice at one station (the search stores such routes, they are never chosen) has a leg that goes
// nowhere in between: no stops, no metres, no terminus. On a line that passes a station twice, its
// first entry stands for it.
[[nodiscard]] std::vector<RouteLeg> LegsOf(const NetworkModel& network, const std::vector<RoutePoint>& route);

// A chosen route told from the legs the engine gives, with no look at the path: the same points
// and legs DescribeRoute and LegsOf read from its path. Every point of a leg carries the leg's
// line; a leg's terminus follows the direction of the ride between its two entries. A walk adds no
// point: its leg goes from the last point of the ride before it to the first of the ride after.
struct DescribedRoute {
  std::vector<RoutePoint> points;
  std::vector<RouteLeg> legs;
};
[[nodiscard]] DescribedRoute DescribeLegs(const NetworkModel& network, std::span<const ChosenLeg> legs);

// What the outputs call a walk between two stations, and how they tell one: "步行 450 米，6 分钟".
inline constexpr std::string_view kWalkWord = "步行";
// A walk's figures in a format with %1 for its metres and %2 for its minutes.
inline constexpr std::string_view kWalkFormat = "步行 %1 米，%2 分钟";
[[nodiscard]] std::string WalkFigures(std::int32_t metres, std::int16_t minutes,
                                      std::string_view format = kWalkFormat);

// The lines ridden with the stations where the rider changes between them, "1号线 → 体育西路 → 3号线";
// a walk as walkWord in place of a line.
[[nodiscard]] std::string RideSummary(const NetworkModel& network, const std::vector<RoutePoint>& route,
                                      const std::vector<RouteLeg>& legs,
                                      std::string_view walkWord = kWalkWord);

// The leg's line names in travel order, separated by ",": "1号线,3号线"; a walk as walkWord.
[[nodiscard]] std::string LinesRidden(const NetworkModel& network, const std::vector<RouteLeg>& legs,
                                      std::string_view walkWord = kWalkWord);
[[nodiscard]] std::string LinesRidden(const NetworkModel& network, std::span<const ChosenLeg> legs,
                                      std::string_view walkWord = kWalkWord);

// The two termini of a line, "机场南—体育西路": how a rider tells the services of line 3.
[[nodiscard]] std::string BranchEnds(const NetworkModel& network, LineKey line);

}  // namespace velquon
