#include "engine/timed/timed_range.h"

#include <algorithm>
#include <utility>

#include "engine/timed/timed_least_times.h"
#include "engine/timed/timed_rounds.h"

namespace velquon::timed {

namespace {

// The journey arriving first when leaving at the moment, with the fewest changes among those.
std::optional<TimedDeparture> BestLeaving(const Timetable& timetable, const TimedQuery& query) {
  TimedAnswer answer = EarliestArrivals(timetable, query);
  auto& best = answer.byChanges[kMostChanges];
  if (!best) return std::nullopt;
  return TimedDeparture{query, std::move(*best)};
}

// The journey's arrival on the reference day's clock.
std::int32_t ArrivalOn(const TimedDeparture& departure, std::int32_t day) {
  return departure.journey.arrival + (departure.leaves.day - day) * kDaySeconds;
}

// The last moment the rider can leave and still take the journey's rides: its first ride's
// departure, less a walk before it; on the reference day's clock.
std::int32_t LeavesOn(const TimedDeparture& departure, std::int32_t day) {
  const auto& legs = departure.journey.legs;
  std::int32_t leaves = departure.leaves.seconds;
  const auto ride = std::find_if(legs.begin(), legs.end(), [](const TimedLeg& leg) { return !leg.walk; });
  if (ride != legs.end()) {
    leaves = ride->departs;
    if (ride != legs.begin()) leaves -= legs.front().arrives - legs.front().departs;
  }
  return leaves + (departure.leaves.day - day) * kDaySeconds;
}

// The journey as taken by a rider who leaves at the moment (on the reference day's clock), no
// later than it leaves: its times on the clock of the moment's own day, no wait before its first
// ride or walk.
TimedDeparture LeftAt(TimedDeparture departure, std::int32_t day, std::int32_t moment) {
  const TimedQuery leaves =
      QueryAt(departure.leaves.from, departure.leaves.to, day, moment, departure.leaves.ridesOnly);
  const std::int32_t shift = (departure.leaves.day - leaves.day) * kDaySeconds;
  TimedJourney& journey = departure.journey;
  journey.arrival += shift;
  for (TimedLeg& leg : journey.legs) {
    leg.departs += shift;
    leg.arrives += shift;
  }
  if (!journey.legs.empty()) {
    TimedLeg& first = journey.legs.front();
    if (first.walk && journey.legs.size() > 1) {
      const std::int32_t walk = first.arrives - first.departs;
      first.departs = leaves.seconds;
      first.arrives = leaves.seconds + walk;
      journey.legs[1].wait = journey.legs[1].departs - first.arrives;
    } else if (!first.walk) {
      first.wait = first.departs - leaves.seconds;
    }
  }
  departure.leaves = leaves;
  return departure;
}

// The stops a rider leaving the station boards at: its own, and those of each station a walk from
// it reaches, with the walk.
std::vector<StartStop> StartStops(const Timetable& timetable, TimedStationId from) {
  std::vector<StartStop> starts;
  for (const TimedStopId stop : timetable.At(from).stops) starts.push_back(StartStop{stop, 0});
  for (const Walk& walk : timetable.WalksFrom(from)) {
    for (const TimedStopId stop : timetable.At(walk.to).stops)
      starts.push_back(StartStop{stop, walk.seconds});
  }
  return starts;
}

// Each moment from the query's to until at which a trip that runs leaves one of the start stops
// (less the walk to it), with the stop; and the first such moment after until. Latest first.
std::vector<std::pair<std::int32_t, StartStop>> Leavings(const Timetable& timetable, const TimedQuery& query,
                                                         const std::vector<StartStop>& starts,
                                                         std::int32_t until) {
  std::vector<std::pair<std::int32_t, StartStop>> leavings;
  std::int32_t after = TimedRounds::kNever;
  for (const StartStop& start : starts) {
    for (const PatternCall& call : timetable.CallsAt(start.stop)) {
      const Pattern& pattern = timetable.At(call.pattern);
      if (call.position + 1 >= pattern.stopCount) continue;  // nothing to ride to
      const std::int32_t end = pattern.firstTrip + pattern.tripCount;
      // The trips of the day before (past 24:00), of the day and of the next.
      for (std::int32_t offset = -1; offset <= 1; ++offset) {
        const std::int32_t shift = offset * kDaySeconds - start.walk;
        const std::int32_t day = query.day + offset;
        // A pattern's trips keep their order at each of its stops.
        std::int32_t t = pattern.firstTrip;
        std::int32_t high = end;
        while (t < high) {
          const std::int32_t middle = t + (high - t) / 2;
          if (timetable.Departure(TripId(middle), call.position) + shift < query.seconds) {
            t = middle + 1;
          } else {
            high = middle;
          }
        }
        for (; t < end; ++t) {
          if (!timetable.Runs(TripId(t), day)) continue;
          const std::int32_t moment = timetable.Departure(TripId(t), call.position) + shift;
          if (moment > until) {
            after = std::min(after, moment);
            break;
          }
          leavings.emplace_back(moment, start);
        }
      }
    }
  }
  if (after < TimedRounds::kNever) leavings.emplace_back(after, StartStop{});
  std::sort(leavings.begin(), leavings.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  return leavings;
}

}  // namespace

std::optional<TimedDeparture> LatestDeparture(const Timetable& timetable, TimedStationId from,
                                              TimedStationId to, std::int32_t day, std::int32_t seconds,
                                              bool ridesOnly) {
  const auto arrivesBy = [&](std::int32_t leave) {
    const auto best = BestLeaving(timetable, QueryAt(from, to, day, leave, ridesOnly));
    return best && ArrivalOn(*best, day) <= seconds;
  };
  // The earliest arrival grows with the moment of leaving: the last moment that arrives in time
  // is found by halving, the first moment tried being a day before.
  std::int32_t low = seconds - kDaySeconds;
  if (!arrivesBy(low)) return std::nullopt;
  std::int32_t high = seconds + 1;  // arrives too late, or leaves after the time
  while (high - low > 1) {
    const std::int32_t middle = low + (high - low) / 2;
    if (arrivesBy(middle)) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return BestLeaving(timetable, QueryAt(from, to, day, low, ridesOnly));
}

std::optional<std::int32_t> ServiceDayEnd(const Timetable& timetable, std::int32_t day) {
  std::optional<std::int32_t> end;
  for (std::size_t t = 0; t < timetable.Trips().size(); ++t) {
    const TripId trip(static_cast<std::int32_t>(t));
    if (!timetable.Runs(trip, day)) continue;
    const std::int32_t last = timetable.At(timetable.PatternOf(trip)).stopCount - 1;
    const std::int32_t arrives = timetable.Arrival(trip, last);
    if (!end || arrives > *end) end = arrives;
  }
  return end;
}

std::optional<TimedDeparture> LastJourney(const Timetable& timetable, TimedStationId from, TimedStationId to,
                                          std::int32_t day) {
  const std::optional<std::int32_t> end = ServiceDayEnd(timetable, day);
  if (!end) return std::nullopt;
  auto last = LatestDeparture(timetable, from, to, day, *end, true);
  if (!last || LeavesOn(*last, day) < 0) return std::nullopt;
  return last;
}

std::vector<TimedDeparture> NextDepartures(const Timetable& timetable, const TimedQuery& query, int count,
                                           std::int32_t until) {
  std::vector<TimedDeparture> found;
  if (query.from == query.to) {
    // Every moment arrives at once, and a moment later arrives later.
    for (std::int32_t moment = query.seconds; moment <= until && static_cast<int>(found.size()) < count;
         ++moment) {
      const TimedQuery leaves = QueryAt(query.from, query.to, query.day, moment, true);
      found.push_back(TimedDeparture{leaves, TimedJourney{leaves.seconds, 0, {}}});
    }
    return found;
  }
  // Every moment a journey can leave at within the range, latest first: a trip leaves a stop of
  // the start then, or a stop a walk from the start reaches after it; and the first such moment
  // after the range.
  const std::vector<StartStop> starts = StartStops(timetable, query.from);
  std::vector<std::pair<std::int32_t, StartStop>> leavings = Leavings(timetable, query, starts, until);
  TimedRounds rounds(timetable, TimedQuery{query.from, query.to, query.day, query.seconds, true},
                     LeastTimesTo(timetable, query.to));
  std::int32_t later = TimedRounds::kNever;  // the earliest arrival leaving after the moment at hand
  std::size_t next = 0;
  if (!leavings.empty() && leavings.front().first > until) {
    // A journey that arrives no sooner than one leaving after the range is not a best one.
    rounds.LeaveFrom(leavings.front().first, starts);
    later = rounds.ArrivalWith(kMostChanges);
    next = 1;
  }
  std::vector<StartStop> group;
  while (next < leavings.size()) {
    const std::int32_t moment = leavings[next].first;
    group.clear();
    for (; next < leavings.size() && leavings[next].first == moment; ++next)
      group.push_back(leavings[next].second);
    rounds.LeaveFrom(moment, group);
    const std::int32_t arrival = rounds.ArrivalWith(kMostChanges);
    if (arrival >= later) continue;
    // Leaving a moment later arrives later: the journey leaving now is a best one, and it leaves at
    // this moment, as every one leaving after it arrives later.
    const TimedDeparture departure{TimedQuery{query.from, query.to, query.day, moment, true},
                                   rounds.JourneyWith(kMostChanges)};
    found.push_back(LeftAt(departure, query.day, LeavesOn(departure, query.day)));
    later = arrival;
  }
  std::reverse(found.begin(), found.end());
  if (static_cast<int>(found.size()) > count) found.resize(static_cast<std::size_t>(std::max(count, 0)));
  return found;
}

}  // namespace velquon::timed
