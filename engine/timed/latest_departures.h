#pragma once
// Arrive by a time with the rider's choice of changes: for each number of changes, the latest
// departure that still arrives by the time with at most that many. The leave-at answer's dual:
// where it gives, for one moment of leaving, the earliest arrival by each change limit, this
// gives, for one arrival, the latest moment of leaving by each. It leans on the same fact as
// timed_range.h, for each limit on its own: with at most c changes, a rider who leaves later
// never arrives earlier.

#include <array>
#include <cstdint>
#include <optional>

#include "engine/timed/timed_range.h"
#include "engine/timed/timed_search.h"
#include "network/timetable.h"

namespace velquon::timed {

// For each number of changes c from 0 to 5, the latest moment from the start, at most a day
// before seconds of day (counted from that date's midnight), from which the earliest arrival with
// at most c changes is at seconds or before, and that journey (the fewest changes among those
// arriving first); nothing where none arrives by then. byChanges[kMostChanges] is
// LatestDeparture's answer.
struct LatestDepartureAnswer {
  std::array<std::optional<TimedDeparture>, kMostChanges + 1> byChanges;
};

[[nodiscard]] LatestDepartureAnswer LatestDepartures(const Timetable& timetable, TimedStationId from,
                                                     TimedStationId to, std::int32_t day,
                                                     std::int32_t seconds);

}  // namespace velquon::timed
