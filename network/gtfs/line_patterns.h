#pragma once
// The lines of a feed: the distinct sequences of stations its trips call at, a sequence and its
// reverse being one line. A pattern that is a stretch of a longer pattern of its route (a short
// turn) is ridden on the longer line's tracks and folds into it: its trips add to the longer
// line's hop times, and it is no line of its own. Express and local services, branches and night
// services that call at other stations stay lines of their own.

#include <cstdint>
#include <vector>

#include "network/gtfs/feed_tables.h"

namespace velquon::gtfs {

struct LinePattern {
  std::int32_t route = 0;
  std::vector<std::int32_t> stations;  // the stops that are stations, in riding order
  // Per hop, the median over the line's trips (folded short turns included): seconds from the
  // arrival at one station to the arrival at the next, and the shape_dist_traveled between them
  // in the feed's unit (-1 where no trip gives it).
  std::vector<std::int32_t> hopSeconds;
  std::vector<double> hopDistance;
  std::int32_t trips = 0;
  std::int32_t shape = -1;  // the shape of the trip that set the line's order, or -1
};

// The lines, route by route in routes.txt's order, each route's in the order their first trip
// comes in trips.txt. Trips that call at fewer than two stations make no line.
[[nodiscard]] std::vector<LinePattern> FindLinePatterns(const FeedTables& tables);

// The median, the mean of the middle two for an even count, half rounded to even; values is
// reordered. 0 for no values.
[[nodiscard]] std::int32_t MedianSeconds(std::vector<std::int32_t>& values);

}  // namespace velquon::gtfs
