#pragma once
// The timed queries built on the earliest arrival: arrive by a time (the latest departure that
// still arrives by it), the last journey of a service day, and the next departures (every distinct
// best journey leaving from a time on). Each leans on one fact of the rules in
// docs/route-choice.md: a rider who leaves later never arrives earlier, so the earliest arrival
// grows with the time of leaving, in steps; each step's last moment is one best journey.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/timed/timed_search.h"
#include "network/timetable.h"

namespace velquon::timed {

// A journey with the moment it leaves: leaves.day and leaves.seconds (within that day) are when
// the rider sets off, and the journey's times count from the midnight of leaves.day.
struct TimedDeparture {
  TimedQuery leaves;
  TimedJourney journey;
};

// The latest moment from the start that arrives at the destination by seconds of day (counted
// from that date's midnight, so past 86400 on the next day), leaving at most a day before it, and
// the journey leaving then with the fewest changes among those arriving first; nothing where none
// arrives by then.
[[nodiscard]] std::optional<TimedDeparture> LatestDeparture(const Timetable& timetable, TimedStationId from,
                                                            TimedStationId to, std::int32_t day,
                                                            std::int32_t seconds, bool ridesOnly = false);

// The moment the last trip that runs on the service day arrives at its last stop, counted from
// that day's midnight (past 86400 for trips that run past midnight); nothing for a day with no
// trip.
[[nodiscard]] std::optional<std::int32_t> ServiceDayEnd(const Timetable& timetable, std::int32_t day);

// The last journey of the service day: the latest that leaves on or after the day's midnight,
// with at least one ride, and arrives by the day's service end.
[[nodiscard]] std::optional<TimedDeparture> LastJourney(const Timetable& timetable, TimedStationId from,
                                                        TimedStationId to, std::int32_t day);

// From the query's moment on, each distinct best journey with at least one ride in order of
// leaving: one that leaves at the last moment that still arrives when it does, and whose
// arrival is earlier than that of any journey leaving later. At most count of them, none leaving
// later than until (seconds from the query day's midnight).
[[nodiscard]] std::vector<TimedDeparture> NextDepartures(const Timetable& timetable, const TimedQuery& query,
                                                         int count, std::int32_t until);

}  // namespace velquon::timed
