#include "engine/timed/timed_range.h"

#include <algorithm>

namespace velquon::timed {

namespace {

// A moment counted from a reference day's midnight as a day and a time within it.
TimedQuery QueryAt(TimedStationId from, TimedStationId to, std::int32_t day, std::int32_t seconds,
                   bool ridesOnly) {
  std::int32_t days = seconds / kDaySeconds;
  if (seconds < 0 && seconds % kDaySeconds != 0) --days;
  return TimedQuery{from, to, day + days, seconds - days * kDaySeconds, ridesOnly};
}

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
  const auto leavingAt = [&](std::int32_t moment) {
    return BestLeaving(timetable, QueryAt(query.from, query.to, query.day, moment, true));
  };
  std::optional<TimedDeparture> next = leavingAt(query.seconds);
  while (next && static_cast<int>(found.size()) < count) {
    // Leave a moment later while that still arrives as early: the journey is the step's last.
    std::int32_t leaves = LeavesOn(*next, query.day);
    if (leaves > until) break;
    std::optional<TimedDeparture> later = leavingAt(leaves + 1);
    while (later && ArrivalOn(*later, query.day) == ArrivalOn(*next, query.day)) {
      leaves = LeavesOn(*later, query.day);
      next = std::move(later);
      later = leavingAt(leaves + 1);
    }
    if (leaves > until) break;
    // No journey leaving at that moment has fewer changes: each could be taken from the moment
    // this one was found from.
    found.push_back(LeftAt(std::move(*next), query.day, leaves));
    next = std::move(later);
  }
  return found;
}

}  // namespace velquon::timed
