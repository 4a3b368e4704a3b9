#include "engine/timed/timed_least_times.h"

#include <algorithm>
#include <functional>
#include <queue>
#include <utility>

namespace velquon::timed {

namespace {

struct Edge {
  TimedStationId from;  // where the hop or walk starts: the station whose time it bounds
  std::int32_t seconds = 0;
};

}  // namespace

std::vector<std::int32_t> LeastTimesTo(const Timetable& timetable, TimedStationId to) {
  const std::size_t stations = timetable.Stations().size();
  // Each hop and walk, kept at the station it leads to, for a search backwards from the destination.
  std::vector<std::vector<Edge>> into(stations);
  std::vector<std::int32_t> seen;  // per running-time profile, the last pattern it was met in
  std::vector<TripId> kinds;       // a trip of each running-time profile of a pattern
  for (std::size_t p = 0; p < timetable.Patterns().size(); ++p) {
    const PatternId id(static_cast<std::int32_t>(p));
    const Pattern& pattern = timetable.At(id);
    kinds.clear();
    for (std::int32_t t = pattern.firstTrip; t < pattern.firstTrip + pattern.tripCount; ++t) {
      const std::size_t profile = timetable.At(TripId(t)).profile.index();
      if (profile >= seen.size()) seen.resize(profile + 1, -1);
      if (seen[profile] == static_cast<std::int32_t>(p)) continue;
      seen[profile] = static_cast<std::int32_t>(p);
      kinds.emplace_back(t);
    }
    const auto stops = timetable.StopsOf(id);
    for (std::int32_t i = 0; i + 1 < pattern.stopCount; ++i) {
      std::int32_t hop = kUnreachable;
      for (const TripId kind : kinds)
        hop = std::min(hop, timetable.Arrival(kind, i + 1) - timetable.Departure(kind, i));
      const TimedStationId from = timetable.At(stops[static_cast<std::size_t>(i)]).station;
      const TimedStationId next = timetable.At(stops[static_cast<std::size_t>(i) + 1]).station;
      if (from != next) into[next.index()].push_back(Edge{from, std::max(hop, 0)});
    }
  }
  for (std::size_t s = 0; s < stations; ++s) {
    const TimedStationId from(static_cast<std::int32_t>(s));
    for (const Walk& walk : timetable.WalksFrom(from))
      into[walk.to.index()].push_back(Edge{from, walk.seconds});
  }
  std::vector<std::int32_t> least(stations, kUnreachable);
  using Entry = std::pair<std::int32_t, std::int32_t>;  // seconds, station
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
  least[to.index()] = 0;
  queue.emplace(0, to.value());
  while (!queue.empty()) {
    const auto [seconds, station] = queue.top();
    queue.pop();
    if (seconds > least[static_cast<std::size_t>(station)]) continue;
    for (const Edge& edge : into[static_cast<std::size_t>(station)]) {
      const std::int32_t through = seconds + edge.seconds;
      if (through < least[edge.from.index()]) {
        least[edge.from.index()] = through;
        queue.emplace(through, edge.from.value());
      }
    }
  }
  return least;
}

}  // namespace velquon::timed
