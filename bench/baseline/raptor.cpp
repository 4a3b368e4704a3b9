/*
 * Finds the shortest metres, and the fewest rides with their least metres, in rounds that each add
 * one ride. The constructor turns each line into two directed routes with running offsets and
 * indexes them by station. Run serves both public queries: each round queues the routes through
 * the marked stations, scans each once, then takes the walks from the stations ridden to. Between
 * and FromStation read their answers from the Labels that Run fills, which each keeps per thread.
 */
#include "bench/baseline/raptor.h"

#include <algorithm>
#include <limits>

namespace velquon::bench {

namespace {

constexpr std::int32_t kUnreached = std::numeric_limits<std::int32_t>::max();
constexpr int kRounds = 6;

}  // namespace

// Scratch that Run resets at its start, so it can be used again. Apart from the source's 0, best
// is set by riding only; arrivals on foot go to onFoot and walkedTo, so that a walk is not
// continued by another. A firstRound of 0 means not reached yet.
struct Raptor::Labels {
  std::vector<std::int32_t> best;      // least metres so far
  std::vector<std::int32_t> previous;  // least metres after the round before, where a ride may board
  std::vector<std::int32_t> onFoot;    // least metres arriving on foot: boarded from
  std::vector<std::int32_t> walkedTo;  // least metres of a route that ends on foot there, after a ride
  std::vector<std::int8_t> firstRound;
  std::vector<std::int32_t> firstMetres;
  std::vector<std::uint8_t> marked;
  std::vector<std::uint32_t> markedList;
  std::vector<std::uint32_t> queueFrom;  // per route: the first position to scan, or max
  std::vector<std::uint32_t> queued;
};

Raptor::Raptor(const RideNetworkInput& network)
    : stationRoutes_(network.stationCount),
      changeRoutes_(network.stationCount),
      footpaths_(network.stationCount) {
  for (const DescribedWalk& walk : network.walks) {
    footpaths_[walk.from.index()].push_back({static_cast<std::uint32_t>(walk.to.index()), walk.metres});
    footpaths_[walk.to.index()].push_back({static_cast<std::uint32_t>(walk.from.index()), walk.metres});
  }
  for (const std::vector<DescribedEntry>& line : network.lines) {
    std::vector<std::uint32_t> stops;
    std::vector<std::int32_t> metres;
    std::int32_t total = 0;
    for (const DescribedEntry& entry : line) {
      stops.push_back(static_cast<std::uint32_t>(entry.station.index()));
      metres.push_back(total);
      total += entry.metresToNext;
    }
    std::vector<std::uint32_t> firstAt(stops.size());
    for (std::uint32_t p = 0; p < stops.size(); ++p)
      firstAt[p] =
          static_cast<std::uint32_t>(std::find(stops.begin(), stops.end(), stops[p]) - stops.begin());
    const auto last = static_cast<std::uint32_t>(stops.size() - 1);
    for (int direction = 0; direction < 2; ++direction) {
      const auto route = static_cast<std::uint32_t>(routeStops_.size());
      for (std::uint32_t p = 0; p < stops.size(); ++p) {
        stationRoutes_[stops[p]].push_back({route, p});
        // Position p of the reversed route is entry last - p of the line.
        const std::uint32_t entry = direction == 0 ? p : last - p;
        // On a ring A B C A the forward route lists A for changes at position 0 alone, and the
        // reversed one at position 3, which is entry 0 again.
        if (firstAt[entry] == entry) changeRoutes_[stops[p]].push_back({route, p});
      }
      routeStops_.push_back(stops);
      routeMetres_.push_back(metres);
      std::reverse(stops.begin(), stops.end());
      std::reverse(metres.begin(), metres.end());
      // Offsets 0, 300, 800 are reversed to 800, 300, 0 and, taken from a total of 800, become 0,
      // 500, 800.
      for (std::int32_t& m : metres) m = total - m;
    }
  }
}

void Raptor::Run(StationId source, StationId target, Labels& labels) const {
  const std::size_t n = stationRoutes_.size();
  labels.best.assign(n, kUnreached);
  labels.onFoot.assign(n, kUnreached);
  labels.walkedTo.assign(n, kUnreached);
  labels.firstRound.assign(n, 0);
  labels.firstMetres.assign(n, kUnreached);
  labels.marked.assign(n, 0);
  labels.markedList.clear();
  labels.queueFrom.assign(routeStops_.size(), std::numeric_limits<std::uint32_t>::max());
  const auto s = static_cast<std::uint32_t>(source.index());
  labels.best[s] = 0;
  labels.marked[s] = 1;
  labels.markedList.push_back(s);
  const bool toTarget = target.valid();
  // A route may begin with a walk from the source, boarding at the other end as at the source
  // (any line there): the first round's footpaths. A walk alone is no route.
  for (const Footpath& path : footpaths_[s]) {
    if (toTarget && path.to == target.index()) continue;
    if (path.metres >= labels.onFoot[path.to]) continue;
    labels.onFoot[path.to] = path.metres;
    if (labels.marked[path.to] == 0) {
      labels.marked[path.to] = 1;
      labels.markedList.push_back(path.to);
    }
  }
  // What a route to the target already reached bounds every other.
  const auto targetBound = [&] {
    // Needs a valid target, so every use tests toTarget first.
    return std::min(labels.best[target.index()], labels.walkedTo[target.index()]);
  };
  for (int round = 1; round <= kRounds && !labels.markedList.empty(); ++round) {
    // Boarding reads this copy because best changes during the round: otherwise a station reached
    // by one route could be boarded by the next in the same round, and two rides would count as
    // one.
    labels.previous = labels.best;
    for (std::size_t i = 0; i < n; ++i) labels.previous[i] = std::min(labels.previous[i], labels.onFoot[i]);
    labels.queued.clear();
    for (const std::uint32_t station : labels.markedList) {
      labels.marked[station] = 0;
      for (const Visit& visit : round == 1 ? stationRoutes_[station] : changeRoutes_[station]) {
        std::uint32_t& from = labels.queueFrom[visit.route];
        // The maximum marks a route not yet queued, so each is queued once per round, from its
        // earliest marked position.
        if (from == std::numeric_limits<std::uint32_t>::max()) labels.queued.push_back(visit.route);
        from = std::min(from, visit.position);
      }
    }
    labels.markedList.clear();
    for (const std::uint32_t route : labels.queued) {
      const std::vector<std::uint32_t>& stops = routeStops_[route];
      const std::vector<std::int32_t>& metres = routeMetres_[route];
      std::int64_t boarded = std::numeric_limits<std::int64_t>::max();  // metres at boarding minus its offset
      for (std::size_t p = labels.queueFrom[route]; p < stops.size(); ++p) {
        const std::uint32_t station = stops[p];
        if (boarded != std::numeric_limits<std::int64_t>::max()) {
          // Boarding with 1000 metres at offset 300 makes boarded 700, so offset 900 is reached at
          // 1600. From the source, boarded can be negative: 0 metres at offset 300 gives -300.
          const std::int64_t arrival = boarded + metres[p];
          const std::int32_t bound =
              toTarget ? std::min(labels.best[station], targetBound()) : labels.best[station];
          if (arrival < bound) {
            labels.best[station] = static_cast<std::int32_t>(arrival);
            // The first round to reach a station settles its fewest rides. Improvements within
            // that round still lower firstMetres; later rounds change best alone.
            if (labels.firstRound[station] == 0 || labels.firstRound[station] == round) {
              labels.firstRound[station] = static_cast<std::int8_t>(round);
              labels.firstMetres[station] = static_cast<std::int32_t>(arrival);
            }
            if (labels.marked[station] == 0) {
              labels.marked[station] = 1;
              labels.markedList.push_back(station);
            }
          }
        }
        // Boards here if that is cheaper than staying on: with boarded at 700, a stop holding 1500
        // metres at offset 900 gives 600, which then counts for the stops after it.
        if (labels.previous[station] != kUnreached &&
            static_cast<std::int64_t>(labels.previous[station]) - metres[p] < boarded) {
          boarded = static_cast<std::int64_t>(labels.previous[station]) - metres[p];
        }
      }
      // Reset so that the next round can queue the route again.
      labels.queueFrom[route] = std::numeric_limits<std::uint32_t>::max();
    }
    // The footpath step: from the stations this round rode to.
    const std::size_t rodeTo = labels.markedList.size();
    for (std::size_t i = 0; i < rodeTo; ++i) {
      const std::uint32_t station = labels.markedList[i];
      if (station == s) continue;
      for (const Footpath& path : footpaths_[station]) {
        const std::int64_t arrival = std::int64_t{labels.best[station]} + path.metres;
        // A route may end with a walk: to the target, or (from the source to every station) to
        // any station; the round's rides count as its rides.
        if (arrival < labels.walkedTo[path.to] && (!toTarget || arrival < targetBound())) {
          labels.walkedTo[path.to] = static_cast<std::int32_t>(arrival);
          if (labels.firstRound[path.to] == 0 || labels.firstRound[path.to] == round) {
            labels.firstRound[path.to] = static_cast<std::int8_t>(round);
            // A ride earlier in this round may have arrived with fewer metres than this walk, so
            // the lesser is kept.
            labels.firstMetres[path.to] =
                std::min(labels.firstMetres[path.to], static_cast<std::int32_t>(arrival));
          }
        }
        if (toTarget && path.to == target.index()) continue;
        // To be worth boarding from, an arrival on foot must beat both riding there and any
        // earlier walk there.
        const std::int32_t bound =
            toTarget ? std::min({labels.best[path.to], labels.onFoot[path.to], targetBound()})
                     : std::min(labels.best[path.to], labels.onFoot[path.to]);
        if (arrival >= bound) continue;
        labels.onFoot[path.to] = static_cast<std::int32_t>(arrival);
        if (labels.marked[path.to] == 0) {
          labels.marked[path.to] = 1;
          labels.markedList.push_back(path.to);
        }
      }
    }
  }
}

RaptorAnswer Raptor::Between(StationId source, StationId target) const {
  thread_local Labels labels;
  Run(source, target, labels);
  const std::size_t t = target.index();
  const std::int32_t shortest = std::min(labels.best[t], labels.walkedTo[t]);
  if (shortest == kUnreached) return {};
  return {shortest, labels.firstMetres[t], labels.firstRound[t]};
}

void Raptor::FromStation(StationId source, std::vector<RaptorAnswer>& out) const {
  thread_local Labels labels;
  // StationId() stands for no target, so no station's search is cut short by the distance to
  // another.
  Run(source, StationId(), labels);
  out.resize(stationRoutes_.size());
  for (std::size_t t = 0; t < out.size(); ++t) {
    const std::int32_t shortest = std::min(labels.best[t], labels.walkedTo[t]);
    // The source has a best of 0 without any ride, so it gets the empty answer too.
    out[t] = shortest == kUnreached || t == source.index()
                 ? RaptorAnswer{}
                 : RaptorAnswer{shortest, labels.firstMetres[t], labels.firstRound[t]};
  }
}

}  // namespace velquon::bench
