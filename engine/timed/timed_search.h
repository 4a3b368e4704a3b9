#pragma once
// The earliest arrival at a time of day, over a timetable, by rounds: round r finds the earliest
// arrival at every stop with r + 1 rides (r changes), scanning each pattern that a stop improved
// in the round before calls at, once per round (engine/timed/timed_rounds.h). The rules it
// follows are in docs/route-choice.md ("Journeys at a time of day").

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "network/timetable.h"

namespace velquon::timed {

constexpr int kMostChanges = 5;

struct TimedQuery {
  TimedStationId from;
  TimedStationId to;
  std::int32_t day = 0;      // the date the rider leaves on (network/timetable.h's day numbers)
  std::int32_t seconds = 0;  // the time of day, from that date's midnight
  bool ridesOnly = false;    // leave out the journey of one walk alone
};

// A moment counted from a reference day's midnight (before it too) as a day and a time within it.
[[nodiscard]] inline TimedQuery QueryAt(TimedStationId from, TimedStationId to, std::int32_t day,
                                        std::int32_t seconds, bool ridesOnly = false) {
  std::int32_t days = seconds / kDaySeconds;
  if (seconds < 0 && seconds % kDaySeconds != 0) --days;
  return TimedQuery{from, to, day + days, seconds - days * kDaySeconds, ridesOnly};
}

// One step of a journey. Times count seconds from the midnight of the query's day, so they go on
// past 86400 on the next day.
struct TimedLeg {
  bool walk = false;
  // A ride: the trip, the service day it runs on, and where it is boarded and left.
  TripId trip;
  std::int32_t serviceDay = 0;
  std::int32_t boardPosition = 0;  // in its pattern's stops
  std::int32_t alightPosition = 0;
  TimedStopId board;
  TimedStopId alight;
  // A walk: its two stations.
  TimedStationId walkFrom;
  TimedStationId walkTo;
  std::int32_t departs = 0;
  std::int32_t arrives = 0;
  // A ride's wait: from the end of the step before (or the asked time) to its departure; a change
  // within a station's time is part of it.
  std::int32_t wait = 0;
};

struct TimedJourney {
  std::int32_t arrival = 0;
  int changes = 0;  // rides less one; 0 for a journey of one walk or none
  std::vector<TimedLeg> legs;
};

// For each number of changes c from 0 to 5, the journey arriving first with at most c changes,
// the fewest changes among those arriving then; nothing where none arrives.
struct TimedAnswer {
  std::array<std::optional<TimedJourney>, kMostChanges + 1> byChanges;
};

[[nodiscard]] TimedAnswer EarliestArrivals(const Timetable& timetable, const TimedQuery& query);

}  // namespace velquon::timed
