#include "network/gtfs/station_complexes.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <utility>

#include "network/gtfs/feed_geometry.h"

namespace velquon::gtfs {

namespace {

using Pair = std::pair<std::int32_t, std::int32_t>;

Pair Unordered(std::int32_t a, std::int32_t b) {
  return std::minmax(a, b);
}

// Sets of stations, each known by its lowest stop index.
class Joins {
 public:
  explicit Joins(std::size_t count) : first_(count) { std::iota(first_.begin(), first_.end(), 0); }
  std::int32_t Find(std::int32_t stop) {
    while (first_[static_cast<std::size_t>(stop)] != stop) {
      auto& up = first_[static_cast<std::size_t>(stop)];
      up = first_[static_cast<std::size_t>(up)];
      stop = up;
    }
    return stop;
  }
  void Join(std::int32_t a, std::int32_t b) {
    a = Find(a);
    b = Find(b);
    if (a == b) return;
    if (b < a) std::swap(a, b);
    first_[static_cast<std::size_t>(b)] = a;
  }

 private:
  std::vector<std::int32_t> first_;
};

}  // namespace

StationComplexes JoinStationComplexes(FeedTables& tables) {
  StationComplexes result;
  std::vector<FeedStop>& stops = tables.stops;
  for (const FeedStop& stop : stops) result.feedStation.push_back(stop.station);
  const auto stationOf = [&](std::int32_t stop) { return stops[static_cast<std::size_t>(stop)].station; };

  // Stations the kept lines call at, and the pairs a trip rides between: a ride from one to the
  // other makes them two stations, whatever their names.
  std::vector<bool> called(stops.size(), false);
  std::set<Pair> ridden;
  // The lines hold every ride of the kept trips between two stations (a short turn's on the longer
  // line it folds into).
  for (const LinePattern& line : tables.lines) {
    for (std::size_t k = 0; k < line.stations.size(); ++k) {
      const std::int32_t station = stationOf(line.stations[k]);
      called[static_cast<std::size_t>(station)] = true;
      if (k == 0) continue;
      // Only a pair of one name could be joined: the name is compared before the set is touched.
      const std::int32_t before = stationOf(line.stations[k - 1]);
      if (before != station &&
          stops[static_cast<std::size_t>(before)].name == stops[static_cast<std::size_t>(station)].name)
        ridden.insert(Unordered(before, station));
    }
  }
  std::set<Pair> noTransfer;  // transfer_type 3: the feed says no change is possible there
  for (const FeedTransfer& t : tables.transfers) {
    if (t.type == 3) noTransfer.insert(Unordered(stationOf(t.from), stationOf(t.to)));
  }
  const auto mayJoin = [&](std::int32_t a, std::int32_t b) {
    const auto sa = static_cast<std::size_t>(a);
    const auto sb = static_cast<std::size_t>(b);
    return a != b && called[sa] && called[sb] && stops[sa].name == stops[sb].name &&
           !ridden.contains(Unordered(a, b)) && !noTransfer.contains(Unordered(a, b));
  };

  Joins joins(stops.size());
  for (const FeedTransfer& t : tables.transfers) {
    if (t.type < 0 || t.type > 2) continue;
    const std::int32_t a = stationOf(t.from);
    const std::int32_t b = stationOf(t.to);
    if (mayJoin(a, b)) joins.Join(a, b);
  }
  // Each complex at the mean of its parents' positions.
  std::map<std::int32_t, std::vector<std::int32_t>> members;
  for (std::size_t i = 0; i < stops.size(); ++i) {
    if (stops[i].station != static_cast<std::int32_t>(i)) continue;
    const std::int32_t first = joins.Find(static_cast<std::int32_t>(i));
    if (first != static_cast<std::int32_t>(i)) members[first].push_back(static_cast<std::int32_t>(i));
  }
  for (auto& [first, parents] : members) {
    parents.push_back(first);
    ++result.complexes;
    result.joined += static_cast<std::int32_t>(parents.size());
    LatLon sum;
    std::int32_t placed = 0;
    for (const std::int32_t parent : parents) {
      if (const auto& at = stops[static_cast<std::size_t>(parent)].position) {
        sum.lat += at->lat;
        sum.lon += at->lon;
        ++placed;
      }
    }
    if (placed > 0)
      stops[static_cast<std::size_t>(first)].position = LatLon{sum.lat / placed, sum.lon / placed};
  }
  for (FeedStop& stop : stops) stop.station = joins.Find(stop.station);
  // The lines were gathered as stop_times was read, station by station of the feed: they call at
  // the complex now. No line rides between two of its parents (those are never joined), so no
  // line calls at one station twice in a row.
  for (LinePattern& line : tables.lines) {
    for (std::int32_t& station : line.stations) station = stops[static_cast<std::size_t>(station)].station;
  }
  return result;
}

}  // namespace velquon::gtfs
