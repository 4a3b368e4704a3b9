#pragma once
// How many routes the exhaustive search stores for a query, counted without listing them. The
// search (route_search.h) ends a route where it changes onto the destination's line, so the routes
// of one of its calls depend on where it stands only through the line: the count of a call on line
// L with n changes left is, over the change points of L and their changes, 1 for a change onto the
// destination's line and the count of the call on the other line with n - 1 left for any other
// (none at n = 1); the plain ride counts 1 when the two lines are the same. That is a small table
// per pair of lines, built once.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/rounds/ride_network.h"

namespace velquon {

// Counts above this stay at it: far more than any output holds, far below what 64 bits hold.
inline constexpr std::int64_t kRouteCountCeiling = std::int64_t{1} << 62;

// A sum of counts that stays at the ceiling; in any order it comes to the same.
[[nodiscard]] inline std::int64_t AddRouteCounts(std::int64_t a, std::int64_t b) {
  return a + b < kRouteCountCeiling ? a + b : kRouteCountCeiling;  // both at most the ceiling: no overflow
}

class RouteCounts {
 public:
  explicit RouteCounts(const RideNetwork& network);

  // The routes stored for a start candidate on line `from` and a destination candidate on line
  // `to`, over the depths 0 to 5.
  [[nodiscard]] std::int64_t Between(LineSlot from, LineSlot to) const {
    return totals_[to.index() * lineCount_ + from.index()];
  }
  // The routes stored for a query between two stations: every pair of their candidates.
  [[nodiscard]] std::int64_t OfQuery(const RideNetwork& network, StationId start, StationId dest) const;
  // Per start line, the routes stored toward every candidate of `dest` (byStartLine holds one per
  // line): a start's count is then the sum over its candidates' lines.
  void TowardStation(const RideNetwork& network, StationId dest, std::span<std::int64_t> byStartLine) const;

 private:
  std::size_t lineCount_ = 0;
  std::vector<std::int64_t> totals_;  // [destination line][start line]
};

}  // namespace velquon
