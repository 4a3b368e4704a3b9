#pragma once
// The timed benchmarks' baseline: a plain connection scan over one day's timetable (its trips of
// the day before, the day and the day after, on the day's clock, sorted once by departure), the
// earliest arrival with at most 0 ... 5 changes by the rules of docs/route-choice.md, and the next
// departures as the scan of each departure from the start within the range. Arrivals only: it
// builds no legs.

#include <array>
#include <cstdint>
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

  const Timetable& timetable_;
  std::vector<Connection> connections_;
  std::int32_t instances_ = 0;
  // Scratch of a query, kept between queries so that none allocates.
  mutable std::vector<std::int32_t> ready_;  // per rides 0 ... 5, per stop
  mutable std::vector<std::int8_t> onTrip_;  // per instance: the fewest rides it is reached with
};

}  // namespace velquon::bench
