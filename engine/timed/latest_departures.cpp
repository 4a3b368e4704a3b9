#include "engine/timed/latest_departures.h"

#include <map>

namespace velquon::timed {

namespace {

// The earliest arrivals from moments on the reference day's clock (before its midnight too), each
// moment searched once: the halving for one change limit asks again where another's did.
class ArrivalsFrom {
 public:
  ArrivalsFrom(const Timetable& timetable, TimedStationId from, TimedStationId to, std::int32_t day)
      : timetable_(timetable), from_(from), to_(to), day_(day) {}

  // The moment as a day and a time within it.
  [[nodiscard]] TimedQuery QueryAt(std::int32_t moment) const {
    return timed::QueryAt(from_, to_, day_, moment);
  }

  const TimedAnswer& At(std::int32_t moment) {
    auto found = asked_.find(moment);
    if (found == asked_.end())
      found = asked_.emplace(moment, EarliestArrivals(timetable_, QueryAt(moment))).first;
    return found->second;
  }

  // Whether leaving at the moment arrives by the time (on the reference day's clock) with at most
  // the changes.
  bool ArrivesBy(std::int32_t moment, int changes, std::int32_t by) {
    const auto& journey = At(moment).byChanges[static_cast<std::size_t>(changes)];
    return journey && journey->arrival + (QueryAt(moment).day - day_) * kDaySeconds <= by;
  }

 private:
  const Timetable& timetable_;
  TimedStationId from_;
  TimedStationId to_;
  std::int32_t day_;
  std::map<std::int32_t, TimedAnswer> asked_;
};

}  // namespace

LatestDepartureAnswer LatestDepartures(const Timetable& timetable, TimedStationId from, TimedStationId to,
                                       std::int32_t day, std::int32_t seconds) {
  LatestDepartureAnswer answer;
  ArrivalsFrom arrivals(timetable, from, to, day);
  const std::int32_t earliest = seconds - kDaySeconds;
  // Fewer changes allowed never leaves later: each limit's moment bounds the next one's search.
  std::int32_t high = seconds + 1;  // arrives too late, or leaves after the time
  for (int c = kMostChanges; c >= 0; --c) {
    if (!arrivals.ArrivesBy(earliest, c, seconds)) break;  // nor with fewer
    std::int32_t low = earliest;
    // Often the journey of more changes had no more than c: the same moment, asked once more.
    if (c < kMostChanges && arrivals.ArrivesBy(high - 1, c, seconds)) low = high - 1;
    while (high - low > 1) {
      const std::int32_t middle = low + (high - low) / 2;
      if (arrivals.ArrivesBy(middle, c, seconds)) {
        low = middle;
      } else {
        high = middle;
      }
    }
    const auto& journey = arrivals.At(low).byChanges[static_cast<std::size_t>(c)];
    answer.byChanges[static_cast<std::size_t>(c)] = TimedDeparture{arrivals.QueryAt(low), *journey};
    high = low + 1;
  }
  return answer;
}

}  // namespace velquon::timed
