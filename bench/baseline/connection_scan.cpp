/*
 * Answers timed queries from one list of connections sorted by departure, built once by the
 * constructor. EarliestArrivals scans it forwards, keeping for each stop and number of rides when
 * a traveller is ready to board. NextDepartures gathers the moments worth leaving at, has
 * ProfileArrivals find their arrivals in one backward scan, and keeps those that no later moment
 * matches. Queries write to shared mutable scratch, so one object must not serve two threads at
 * once.
 */
#include "bench/baseline/connection_scan.h"

#include <algorithm>
#include <iterator>

namespace velquon::bench {

namespace {
constexpr int kRides = timed::kMostChanges + 1;
}

ConnectionScan::ConnectionScan(const Timetable& timetable, std::int32_t day) : timetable_(timetable) {
  for (std::size_t t = 0; t < timetable.Trips().size(); ++t) {
    const TripId trip(static_cast<std::int32_t>(t));
    const auto stops = timetable.StopsOf(timetable.PatternOf(trip));
    // Trips may run over midnight, so the neighbouring days count too: a departure at kDaySeconds
    // + 600 of the day before becomes 600 on this day's clock, and one at 600 of the day after
    // becomes kDaySeconds + 600.
    for (std::int32_t on = day - 1; on <= day + 1; ++on) {
      if (!timetable.Runs(trip, on)) continue;
      const std::int32_t shift = (on - day) * kDaySeconds;
      for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
        connections_.push_back(Connection{timetable.Departure(trip, static_cast<std::int32_t>(i)) + shift,
                                          timetable.Arrival(trip, static_cast<std::int32_t>(i + 1)) + shift,
                                          stops[i], stops[i + 1], instances_});
      }
      // A trip running on two of the three days gets two instances, so boarding one does not count
      // as boarding the other.
      ++instances_;
    }
  }
  // Stable, so that hops of one trip with equal departures keep their riding order: both scans
  // pass a trip's state from hop to hop.
  std::stable_sort(connections_.begin(), connections_.end(),
                   [](const Connection& a, const Connection& b) { return a.departs < b.departs; });
  ready_.resize(static_cast<std::size_t>(kRides) * timetable.Stops().size());
  onTrip_.resize(static_cast<std::size_t>(instances_));
  profiles_.resize(static_cast<std::size_t>(kRides) * timetable.Stops().size());
  tripArrival_.resize(static_cast<std::size_t>(kRides) * static_cast<std::size_t>(instances_));
}

std::array<std::int32_t, timed::kMostChanges + 1> ConnectionScan::EarliestArrivals(TimedStationId from,
                                                                                   TimedStationId to,
                                                                                   std::int32_t seconds,
                                                                                   bool ridesOnly) const {
  const std::size_t stopCount = timetable_.Stops().size();
  std::fill(ready_.begin(), ready_.end(), kNoArrival);
  // kRides + 1 stands for a trip not boarded yet; it is above any real count, so a first boarding
  // lowers it.
  std::fill(onTrip_.begin(), onTrip_.end(), static_cast<std::int8_t>(kRides + 1));
  std::array<std::int32_t, kRides + 1> best{};  // by rides 0 ... 6
  best.fill(kNoArrival);
  const auto reach = [&](int rides, std::int32_t time) {
    // A time reached with few rides also holds for every larger limit, so best never rises with k
    // and best[1] is the latest of the answers returned.
    for (int k = rides; k <= kRides; ++k)
      best[static_cast<std::size_t>(k)] = std::min(best[static_cast<std::size_t>(k)], time);
  };
  const auto readyAt = [&](int rides, TimedStopId stop, std::int32_t time) {
    // Likewise row j holds the earliest time at the stop after at most j rides. After the last
    // ride nobody boards again, so there is no row kRides.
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
    // Looks for a boarding with fewer rides than the trip already has: for a trip held with 3
    // rides only j = 0 and 1 are tried. Being ready after j rides makes this ride number j + 1.
    // The first hit is the least and stays with the instance for its later hops.
    for (int j = 0; j < rides - 1 && j < kRides; ++j) {
      if (ready_[static_cast<std::size_t>(j) * stopCount + c->from.index()] <= c->departs) {
        rides = static_cast<std::int8_t>(j + 1);
        break;
      }
    }
    if (rides > kRides) continue;
    const TimedStationId station = timetable_.At(c->to).station;
    if (station == to) reach(rides, c->arrives);
    // Walks are taken only from a station just ridden to, so one walk does not lead into another.
    // No change time is added to a walk.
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
  // k changes take k + 1 rides, so the entry for zero rides is left out.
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
  // The scan runs two hours past until because a walk puts the departure after the moment of
  // leaving: with a walk of 600 seconds, a connection at until + 300 gives the moment until - 300.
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
  if (moments.empty()) return {};
  const std::vector<std::int32_t> arrivals = ProfileArrivals(from, to, starts, moments);
  std::vector<std::pair<std::int32_t, std::int32_t>> found;
  std::int32_t later = kNoArrival;  // the earliest arrival of a later moment
  // Moments 100, 200 and 300 arriving at 900, 900 and 1000 give 300 and 200; 100 is dropped
  // because leaving at 200 arrives just as early. A moment after until lowers later but is not
  // reported itself.
  for (std::size_t m = moments.size(); m-- > 0;) {
    if (arrivals[m] < later && moments[m] <= until) found.emplace_back(moments[m], arrivals[m]);
    later = std::min(later, arrivals[m]);
  }
  std::reverse(found.begin(), found.end());
  return found;
}

std::vector<std::int32_t> ConnectionScan::ProfileArrivals(
    TimedStationId from, TimedStationId to, const std::vector<std::pair<TimedStopId, std::int32_t>>& starts,
    const std::vector<std::int32_t>& moments) const {
  const std::size_t stopCount = timetable_.Stops().size();
  for (auto& profile : profiles_) profile.clear();
  std::fill(tripArrival_.begin(), tripArrival_.end(), kNoArrival);
  // The earliest arrival from standing at the stop at time, free to board, with at most rides
  // rides: the entry of the least departure at or after time, whose arrival is the least of those.
  const auto boarding = [&](int rides, TimedStopId stop, std::int32_t time) {
    const auto& profile = profiles_[static_cast<std::size_t>(rides - 1) * stopCount + stop.index()];
    // Departures fall along a profile, so the entries still to be caught form its front part, and
    // the last of these arrives first. With (500, 900), (400, 800), (300, 700) and time 350 the
    // answer is 800.
    const auto gone = std::partition_point(profile.begin(), profile.end(),
                                           [&](const Entry& entry) { return entry.departs >= time; });
    return gone == profile.begin() ? kNoArrival : std::prev(gone)->arrives;
  };
  // No journey from a moment arrives after the last moment's does, where that one arrives.
  const std::int32_t last = EarliestArrivals(from, to, moments.back(), true)[timed::kMostChanges];
  const auto first =
      std::lower_bound(connections_.begin(), connections_.end(), moments.front(),
                       [](const Connection& a, std::int32_t time) { return a.departs < time; });
  auto c = last < kNoArrival
               ? std::upper_bound(connections_.begin(), connections_.end(), last,
                                  [](std::int32_t time, const Connection& a) { return time < a.departs; })
               : connections_.end();
  // Going backwards, the trip's later hops and the later departures from other stops are already
  // in tripArrival_ and profiles_ when a connection looks them up.
  while (c != first) {
    --c;
    const TimedStationId station = timetable_.At(c->to).station;
    std::int32_t alighting = station == to ? c->arrives : kNoArrival;
    for (const Walk& walk : timetable_.WalksFrom(station)) {
      if (walk.to == to) alighting = std::min(alighting, c->arrives + walk.seconds);
    }
    // Here rides counts the rides still allowed, this one included, so a change looks up the
    // profiles for rides - 1.
    for (int rides = 1; rides <= kRides; ++rides) {
      std::int32_t& onTrip =
          tripArrival_[static_cast<std::size_t>(c->instance) * kRides + static_cast<std::size_t>(rides - 1)];
      // Either get off here for good or stay on: onTrip still holds the result of the trip's next
      // hop.
      std::int32_t best = std::min(alighting, onTrip);
      if (rides > 1) {
        for (const TimedStopId other : timetable_.At(station).stops) {
          const std::int32_t change = timetable_.ChangeSeconds(c->to, other);
          if (change >= 0) best = std::min(best, boarding(rides - 1, other, c->arrives + change));
        }
        for (const Walk& walk : timetable_.WalksFrom(station)) {
          for (const TimedStopId other : timetable_.At(walk.to).stops)
            best = std::min(best, boarding(rides - 1, other, c->arrives + walk.seconds));
        }
      }
      onTrip = best;
      if (best >= kNoArrival) continue;
      auto& profile = profiles_[static_cast<std::size_t>(rides - 1) * stopCount + c->from.index()];
      // An entry must arrive before all those leaving later. After (500, 900), a departure at 400
      // arriving at 900 adds nothing, while one arriving at 850 is appended. This keeps departures
      // and arrivals falling, as boarding requires.
      if (!profile.empty() && best >= profile.back().arrives) continue;
      if (!profile.empty() && profile.back().departs == c->departs) {
        profile.back().arrives = best;
      } else {
        profile.push_back(Entry{c->departs, best});
      }
    }
  }
  std::vector<std::int32_t> arrivals;
  for (const std::int32_t moment : moments) {
    std::int32_t best = kNoArrival;
    // The walk comes before the first boarding, so each stop is asked at moment + reach.
    for (const auto& [stop, reach] : starts) best = std::min(best, boarding(kRides, stop, moment + reach));
    arrivals.push_back(best);
  }
  return arrivals;
}

}  // namespace velquon::bench
