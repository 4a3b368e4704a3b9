#include "network/gtfs/station_complexes.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <string_view>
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

ComplexJoin JoinComplexes(const ComplexInputs& inputs) {
  const std::span<const std::string_view> names = inputs.names;
  const auto stationOf = [&](std::int32_t stop) { return inputs.stationOf[static_cast<std::size_t>(stop)]; };
  const auto nameOf = [&](std::int32_t stop) { return names[static_cast<std::size_t>(stop)]; };

  // Stations the kept lines call at, and the pairs a trip rides between: a ride from one to the
  // other makes them two stations, whatever their names.
  std::vector<bool> called(names.size(), false);
  std::set<Pair> ridden;
  // The lines hold every ride of the kept trips between two stations (a short turn's on the longer
  // line it folds into).
  for (const std::vector<std::int32_t>& ride : inputs.rides) {
    for (std::size_t k = 0; k < ride.size(); ++k) {
      const std::int32_t station = ride[k];
      called[static_cast<std::size_t>(station)] = true;
      if (k == 0) continue;
      // Only a pair of one name could be joined: the name is compared before the set is touched.
      const std::int32_t before = ride[k - 1];
      if (before != station && nameOf(before) == nameOf(station)) ridden.insert(Unordered(before, station));
    }
  }
  std::set<Pair> noTransfer;  // transfer_type 3: the feed says no change is possible there
  for (const FeedTransfer& t : inputs.transfers) {
    if (t.type == 3) noTransfer.insert(Unordered(stationOf(t.from), stationOf(t.to)));
  }
  const auto mayJoin = [&](std::int32_t a, std::int32_t b) {
    return a != b && called[static_cast<std::size_t>(a)] && called[static_cast<std::size_t>(b)] &&
           nameOf(a) == nameOf(b) && !ridden.contains(Unordered(a, b)) &&
           !noTransfer.contains(Unordered(a, b));
  };

  Joins joins(names.size());
  for (const FeedTransfer& t : inputs.transfers) {
    if (t.type < 0 || t.type > 2) continue;
    const std::int32_t a = stationOf(t.from);
    const std::int32_t b = stationOf(t.to);
    if (mayJoin(a, b)) joins.Join(a, b);
  }
  ComplexJoin result;
  // Each complex at the mean of its parents' positions.
  std::map<std::int32_t, std::vector<std::int32_t>> members;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (stationOf(static_cast<std::int32_t>(i)) != static_cast<std::int32_t>(i)) continue;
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
      if (const auto& at = inputs.positions[static_cast<std::size_t>(parent)]) {
        sum.lat += at->lat;
        sum.lon += at->lon;
        ++placed;
      }
    }
    if (placed > 0) result.middle.emplace(first, LatLon{sum.lat / placed, sum.lon / placed});
  }
  result.station.reserve(names.size());
  for (std::size_t i = 0; i < names.size(); ++i)
    result.station.push_back(joins.Find(stationOf(static_cast<std::int32_t>(i))));
  return result;
}

StationComplexes JoinStationComplexes(FeedTables& tables) {
  std::vector<FeedStop>& stops = tables.stops;
  std::vector<std::string_view> names;
  std::vector<std::optional<LatLon>> positions;
  std::vector<std::int32_t> stationOf;
  names.reserve(stops.size());
  positions.reserve(stops.size());
  stationOf.reserve(stops.size());
  for (const FeedStop& stop : stops) {
    names.emplace_back(stop.name);
    positions.push_back(stop.position);
    stationOf.push_back(stop.station);
  }
  std::vector<std::vector<std::int32_t>> rides;
  rides.reserve(tables.lines.size());
  for (const LinePattern& line : tables.lines) rides.push_back(line.stations);
  const ComplexJoin join = JoinComplexes({names, positions, stationOf, rides, tables.transfers});

  StationComplexes result{std::move(stationOf), join.complexes, join.joined};
  for (const auto& [first, middle] : join.middle) stops[static_cast<std::size_t>(first)].position = middle;
  for (std::size_t i = 0; i < stops.size(); ++i) stops[i].station = join.station[i];
  // The lines were gathered as stop_times was read, station by station of the feed: they call at
  // the complex now. No line rides between two of its parents (those are never joined), so no
  // line calls at one station twice in a row.
  for (LinePattern& line : tables.lines) {
    for (std::int32_t& station : line.stations) station = stops[static_cast<std::size_t>(station)].station;
  }
  return result;
}

}  // namespace velquon::gtfs
