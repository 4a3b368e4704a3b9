#pragma once
// The timed benchmarks' baseline: a plain connection scan over one day's timetable (its trips of
// the day before, the day and the day after, on the day's clock, sorted once by departure), the
// earliest arrival with at most 0 ... 5 changes by the rules of docs/route-choice.md, and the next
// departures by one scan of the connections backwards, from the range's last journey's arrival to
// its start, that keeps for each stop and number of rides the arrivals worth leaving it at each
// time (a profile). Arrivals only: it builds no legs.

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/timed/timed_search.h"
#include "network/timetable.h"

namespace velquon::bench {

class ConnectionScan {
 public:
  ConnectionScan(const Timetable& timetable, std::int32_t day);

  // For each limit of changes 0 ... 5, the earliest arrival leaving at seconds of the day, or
  // kNoArrival. ridesOnly leaves out a journey of one walk alone.
  [[nodiscard]] std::array<std::int32_t, timed::kMostChanges + 1> EarliestArrivals(
      TimedStationId from, TimedStationId to, std::int32_t seconds, bool ridesOnly = false) const;

  // Each distinct best journey with a ride leaving from seconds up to until, as (leaves, arrives):
  // the earliest arrival from each moment a trip leaves the start (or a walk from it reaches a
  // trip's stop), those that some later one does not arrive before or with.
  [[nodiscard]] std::vector<std::pair<std::int32_t, std::int32_t>> NextDepartures(TimedStationId from,
                                                                                  TimedStationId to,
                                                                                  std::int32_t seconds,
                                                                                  std::int32_t until) const;

  static constexpr std::int32_t kNoArrival = 1 << 30;

 private:
  struct Connection {
    std::int32_t departs = 0;
    std::int32_t arrives = 0;
    TimedStopId from;
    TimedStopId to;
    std::int32_t instance = 0;  // the trip on its service day
  };

  struct Entry {
    std::int32_t departs = 0;
    std::int32_t arrives = 0;
  };

  // The earliest arrival from each moment (in order), leaving by the stops given (each with the
  // walk to it), with a ride and at most kMostChanges changes.
  [[nodiscard]] std::vector<std::int32_t> ProfileArrivals(
      TimedStationId from, TimedStationId to, const std::vector<std::pair<TimedStopId, std::int32_t>>& starts,
      const std::vector<std::int32_t>& moments) const;

  const Timetable& timetable_;
  std::vector<Connection> connections_;
  std::int32_t instances_ = 0;
  // Scratch of a query, kept between queries so that none allocates.
  mutable std::vector<std::int32_t> ready_;  // per rides 0 ... 5, per stop
  mutable std::vector<std::int8_t> onTrip_;  // per instance: the fewest rides it is reached with
  // The profile scan's: per rides 1 ... 6 and stop, (departs, arrives) by departs and arrives
  // falling; per instance and rides, the earliest arrival staying on it.
  mutable std::vector<std::vector<Entry>> profiles_;
  mutable std::vector<std::int32_t> tripArrival_;
};

}  // namespace velquon::bench
