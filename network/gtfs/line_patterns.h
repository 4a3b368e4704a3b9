#pragma once
// The lines of a feed: the distinct sequences of stations its trips call at, a sequence and its
// reverse being one line. A pattern that is a stretch of a longer pattern of its route (a short
// turn) is ridden on the longer line's tracks and folds into it: its trips add to the longer
// line's hop times, and it is no line of its own. Express and local services, branches and night
// services that call at other stations stay lines of their own.

#include <cstdint>
#include <map>
#include <span>
#include <utility>
#include <vector>

#include "network/gtfs/feed_geometry.h"

namespace velquon::gtfs {

struct FeedStop;
struct FeedTrip;

// One row of stop_times of a trip on a kept route.
struct FeedCall {
  std::int32_t trip = 0;
  std::int32_t sequence = 0;
  std::int32_t stop = 0;
  std::int32_t arrival = -1;  // seconds, -1 when the row gives none
  std::int32_t departure = -1;
  double distance = -1;  // shape_dist_traveled in the feed's unit, -1 when none
};

// Values counted by value: the figures of one hop over all its trips, which repeat, held in memory
// as each distinct value once with its count.
template <typename Value>
class Tally {
 public:
  void Add(Value value);
  void Merge(const Tally& other);
  [[nodiscard]] std::uint64_t Count() const { return count_; }
  // The value at place k (from 0) of all the values in order; k < Count().
  [[nodiscard]] Value At(std::uint64_t k);

 private:
  void Compact();

  std::vector<std::pair<Value, std::uint32_t>> counted_;
  std::size_t compacted_ = 0;  // the size counted_ had when last compacted
  std::uint64_t count_ = 0;
};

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

// The lines gathered from the trips one trip at a time, as stop_times is read: what is held is a
// count of each hop's figures, not every call.
// A line while its trips are gathered: the counted figures of each of its hops.
struct GatheredLine {
  std::int32_t route = 0;
  std::vector<std::int32_t> stations;
  std::vector<Tally<std::int32_t>> seconds;
  std::vector<Tally<double>> distances;
  std::int32_t trips = 0;
  std::int32_t firstTrip = 0;  // the trip first in trips.txt's order: it sets the line's direction
};

class LinePatternGatherer {
 public:
  // One trip's calls, in their stop_sequence order; trips come in any order, each once. stops and
  // trips are the feed's, read before stop_times.
  void AddTrip(const std::vector<FeedStop>& stops, const std::vector<FeedTrip>& trips, std::int32_t trip,
               std::span<const FeedCall> calls);

  // The lines, route by route in routes.txt's order, each route's in the order their first trip
  // comes in trips.txt. Trips that call at fewer than two stations make no line.
  [[nodiscard]] std::vector<LinePattern> Lines(const std::vector<FeedTrip>& trips);

 private:
  std::vector<GatheredLine> gathered_;
  std::map<std::pair<std::int32_t, std::vector<std::int32_t>>, std::size_t> patternOf_;
};

// The median, the mean of the middle two for an even count, half rounded to even. 0 for no values.
[[nodiscard]] std::int32_t MedianSeconds(Tally<std::int32_t>& values);

}  // namespace velquon::gtfs
