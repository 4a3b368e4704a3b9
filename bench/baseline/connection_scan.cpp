#include "bench/baseline/connection_scan.h"

#include <algorithm>

namespace velquon::bench {

namespace {
constexpr int kRides = timed::kMostChanges + 1;
}

ConnectionScan::ConnectionScan(const Timetable& timetable, std::int32_t day) : timetable_(timetable) {
  for (std::size_t t = 0; t < timetable.Trips().size(); ++t) {
    const TripId trip(static_cast<std::int32_t>(t));
    const auto stops = timetable.StopsOf(timetable.PatternOf(trip));
    for (std::int32_t on = day - 1; on <= day + 1; ++on) {
      if (!timetable.Runs(trip, on)) continue;
      const std::int32_t shift = (on - day) * kDaySeconds;
      for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
        connections_.push_back(Connection{timetable.Departure(trip, static_cast<std::int32_t>(i)) + shift,
                                          timetable.Arrival(trip, static_cast<std::int32_t>(i + 1)) + shift,
                                          stops[i], stops[i + 1], instances_});
      }
      ++instances_;
    }
  }
  std::stable_sort(connections_.begin(), connections_.end(),
                   [](const Connection& a, const Connection& b) { return a.departs < b.departs; });
  ready_.resize(static_cast<std::size_t>(kRides) * timetable.Stops().size());
  onTrip_.resize(static_cast<std::size_t>(instances_));
}

std::array<std::int32_t, timed::kMostChanges + 1> ConnectionScan::EarliestArrivals(TimedStationId from,
                                                                                   TimedStationId to,
                                                                                   std::int32_t seconds,
                                                                                   bool ridesOnly) const {
  const std::size_t stopCount = timetable_.Stops().size();
  std::fill(ready_.begin(), ready_.end(), kNoArrival);
  std::fill(onTrip_.begin(), onTrip_.end(), static_cast<std::int8_t>(kRides + 1));
  std::array<std::int32_t, kRides + 1> best{};  // by rides 0 ... 6
  best.fill(kNoArrival);
  const auto reach = [&](int rides, std::int32_t time) {
    for (int k = rides; k <= kRides; ++k)
      best[static_cast<std::size_t>(k)] = std::min(best[static_cast<std::size_t>(k)], time);
  };
  const auto readyAt = [&](int rides, TimedStopId stop, std::int32_t time) {
    for (int j = rides; j < kRides; ++j) {
      std::int32_t& at = ready_[static_cast<std::size_t>(j) * stopCount + stop.index()];
      at = std::min(at, time);
    }
  };
  for (const TimedStopId stop : timetable_.At(from).stops) readyAt(0, stop, seconds);
  for (const Walk& walk : timetable_.WalksFrom(from)) {
    if (walk.to == to && !ridesOnly) reach(0, seconds + walk.seconds);
    for (const TimedStopId stop : timetable_.At(walk.to).stops) readyAt(0, stop, seconds + walk.seconds);
  }
  auto c = std::lower_bound(connections_.begin(), connections_.end(), seconds,
                            [](const Connection& a, std::int32_t time) { return a.departs < time; });
  // A connection leaving after the latest of the answers cannot better any of them.
  for (; c != connections_.end() && c->departs <= best[1]; ++c) {
    std::int8_t& rides = onTrip_[static_cast<std::size_t>(c->instance)];
    for (int j = 0; j < rides - 1 && j < kRides; ++j) {
      if (ready_[static_cast<std::size_t>(j) * stopCount + c->from.index()] <= c->departs) {
        rides = static_cast<std::int8_t>(j + 1);
        break;
      }
    }
    if (rides > kRides) continue;
    const TimedStationId station = timetable_.At(c->to).station;
    if (station == to) reach(rides, c->arrives);
    for (const Walk& walk : timetable_.WalksFrom(station)) {
      if (walk.to == to) reach(rides, c->arrives + walk.seconds);
      if (rides == kRides) continue;
      for (const TimedStopId other : timetable_.At(walk.to).stops)
        readyAt(rides, other, c->arrives + walk.seconds);
    }
    if (rides == kRides) continue;
    for (const TimedStopId other : timetable_.At(station).stops) {
      const std::int32_t change = timetable_.ChangeSeconds(c->to, other);
      if (change >= 0) readyAt(rides, other, c->arrives + change);
    }
  }
  std::array<std::int32_t, kRides> byChanges{};
  for (std::size_t k = 0; k < byChanges.size(); ++k) byChanges[k] = best[k + 1];
  return byChanges;
}

std::vector<std::pair<std::int32_t, std::int32_t>> ConnectionScan::NextDepartures(TimedStationId from,
                                                                                  TimedStationId to,
                                                                                  std::int32_t seconds,
                                                                                  std::int32_t until) const {
  // The moments worth leaving at: a connection leaves a stop of the start, or of a station a
  // walk from the start reaches, less the walk.
  std::vector<std::pair<TimedStopId, std::int32_t>> starts;  // a stop, and the seconds to reach it
  for (const TimedStopId stop : timetable_.At(from).stops) starts.emplace_back(stop, 0);
  for (const Walk& walk : timetable_.WalksFrom(from)) {
    for (const TimedStopId stop : timetable_.At(walk.to).stops) starts.emplace_back(stop, walk.seconds);
  }
  std::vector<std::int32_t> moments;
  auto c = std::lower_bound(connections_.begin(), connections_.end(), seconds,
                            [](const Connection& a, std::int32_t time) { return a.departs < time; });
  for (; c != connections_.end() && c->departs <= until + 2 * 3600; ++c) {
    for (const auto& [stop, reach] : starts) {
      const std::int32_t leave = c->departs - reach;
      if (c->from == stop && leave >= seconds) moments.push_back(leave);
    }
  }
  std::sort(moments.begin(), moments.end());
  moments.erase(std::unique(moments.begin(), moments.end()), moments.end());
  // The first moment after the range too: a journey that can still be caught then leaves after
  // the range, whatever moment within it finds it.
  const auto after = std::upper_bound(moments.begin(), moments.end(), until);
  if (after != moments.end()) moments.erase(after + 1, moments.end());
  std::vector<std::pair<std::int32_t, std::int32_t>> found;
  std::int32_t later = kNoArrival;                             // the earliest arrival of a later moment
  for (auto m = moments.rbegin(); m != moments.rend(); ++m) {  // NOLINT(modernize-loop-convert): backwards
    const std::int32_t arrives = EarliestArrivals(from, to, *m, true)[timed::kMostChanges];
    if (arrives < later && *m <= until) found.emplace_back(*m, arrives);
    later = std::min(later, arrives);
  }
  std::reverse(found.begin(), found.end());
  return found;
}

}  // namespace velquon::bench
