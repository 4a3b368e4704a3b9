#include "engine/alternatives/ranked_routes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <queue>
#include <string>
#include <utility>

#include "engine/rounds/route_rounds.h"

namespace velquon {

namespace {

// A route's four figures in the order of the criterion's keys.
using Figures = std::array<std::int64_t, 4>;

constexpr std::int64_t kUnreachable = std::numeric_limits<std::int32_t>::max();

// What a ride, a change or a walk adds: metres, minutes, changes and walks, stops passed (the
// stations between the ends, a change station once, both ends of a walk).
struct Sums {
  std::int64_t metres = 0;
  std::int64_t minutes = 0;
  std::int64_t transfers = 0;
  std::int64_t hops = 0;  // hops ridden and walks: the stops are one fewer
};

// Each entry's least metres, minutes and hops (rides and walks, as Sums counts them) to the
// destination with at most k more changes, for k from 0 to five: on a line that holds the
// destination, the ride to it; with one change more, the least over the line's change points of
// the ride there, the step and the figure from where the step leads with one change fewer. Every
// figure is its own least (one route need not have them all); each is a lower bound for every
// route that goes on from the entry, and the least k with a way at all bounds its changes.
struct EntryBounds {
  std::array<std::vector<std::int64_t>, kMostChanges + 1> metres;
  std::array<std::vector<std::int64_t>, kMostChanges + 1> minutes;
  std::array<std::vector<std::int64_t>, kMostChanges + 1> hops;
  std::vector<std::int64_t> changes;  // the least k, kUnreachable where none
};

EntryBounds BoundsToward(const RideNetwork& rides, StationId dest) {
  const std::size_t entryCount = rides.EntryCount();
  EntryBounds bounds;
  const auto figureOf = [](int figure, const RideEntry& a, const RideEntry& b) -> std::int64_t {
    if (figure == 0) return std::abs(b.metresBefore - a.metresBefore);
    if (figure == 1) return std::abs(b.minutesBefore - a.minutesBefore);
    return std::abs(b.index - a.index);
  };
  const auto stepOf = [](int figure, const ChangeStep& step) -> std::int64_t {
    if (figure == 0) return step.metres;
    if (figure == 1) return step.minutes;
    return step.walk ? 1 : 0;
  };
  for (int figure = 0; figure < 3; ++figure) {
    auto& least = figure == 0 ? bounds.metres : figure == 1 ? bounds.minutes : bounds.hops;
    least[0].assign(entryCount, kUnreachable);
    for (const EntryId end : rides.EntriesOf(dest)) {
      const RideEntry& there = rides.Entry(end);
      const RideLine& line = rides.Line(there.line);
      for (std::int32_t i = 0; i < line.count; ++i) {
        const EntryId e = rides.EntryAt(there.line, i);
        least[0][e.index()] = std::min(least[0][e.index()], figureOf(figure, rides.Entry(e), there));
      }
    }
    for (std::size_t k = 1; k < least.size(); ++k) {
      least[k] = least[k - 1];
      for (const RideLine& line : rides.Lines()) {
        for (const std::int32_t g : line.changePoints) {
          const EntryId at(static_cast<EntryId::Value>(line.first.value() + g));
          std::int64_t via = kUnreachable;
          for (const ChangeStep& step : rides.StepsAt(at))
            via = std::min(via, stepOf(figure, step) + least[k - 1][step.to.index()]);
          if (via >= kUnreachable) continue;
          for (std::int32_t i = 0; i < line.count; ++i) {
            const EntryId e(static_cast<EntryId::Value>(line.first.value() + i));
            least[k][e.index()] =
                std::min(least[k][e.index()], figureOf(figure, rides.Entry(e), rides.Entry(at)) + via);
          }
        }
      }
    }
  }
  bounds.changes.assign(entryCount, kUnreachable);
  for (std::size_t e = 0; e < entryCount; ++e) {
    for (std::size_t k = 0; k < bounds.metres.size(); ++k) {
      if (bounds.metres[k][e] < kUnreachable) {
        bounds.changes[e] = static_cast<std::int64_t>(k);
        break;
      }
    }
  }
  return bounds;
}

// A way on from a ride: to change point g of its line, then the step, with the sums after it
// and the least figures of any route that goes on so.
struct Next {
  Figures least{};
  std::int32_t g = 0;
  const ChangeStep* step = nullptr;
  Sums after;
};

struct Candidate {
  Figures key{};
  std::int64_t found = 0;
  RankedRoute route;
  std::string identity;  // the stations passed, a change station once
};

class Search {
 public:
  Search(const NetworkModel& network, const RideNetwork& rides, StationId start, StationId dest,
         RouteCriterion criterion, std::size_t count, RouteBounds bounds)
      : network_(network),
        rides_(rides),
        start_(start),
        dest_(dest),
        count_(count),
        bounded_(bounds == RouteBounds::Used) {
    keyOrder_ = FactsOf(criterion).keyOrder;
    bounds_ = BoundsToward(rides, dest);
    firstKeyIsChanges_ = keyOrder_[0] == RouteKey::Transfers;
    visited_.assign(rides.StationCount(), 0);
    passed_.assign(rides.StationCount(), 0);
  }

  std::vector<RankedRoute> Run() {
    if (count_ == 0) return {};
    // The routes with the fewest changes first, then with one more at a time: the few routes of
    // the first passes fill the list, and their figures leave most of the later passes' untried
    // (a depth-first search from an empty list would go deep before it has a bound). A route
    // found again in a later pass is the one already kept or left out.
    std::int64_t fewest = kMostChanges + 1;
    for (const EntryId entry : rides_.EntriesOf(start_))
      fewest = std::min(fewest, bounds_.changes[entry.index()]);
    passed_[start_.index()] = 1;
    for (maxChanges_ = fewest; maxChanges_ <= kMostChanges; ++maxChanges_) {
      for (const EntryId entry : rides_.EntriesOf(start_)) {
        const RideEntry& boarded = rides_.Entry(entry);
        Ride(boarded.line, boarded.index, {}, 0);
      }
    }
    std::sort_heap(kept_.begin(), kept_.end(), Before);
    std::vector<RankedRoute> best;
    for (Candidate& candidate : kept_) best.push_back(std::move(candidate.route));
    return best;
  }

 private:
  static bool Before(const Candidate& a, const Candidate& b) {
    if (a.key != b.key) return a.key < b.key;
    return a.found < b.found;
  }

  [[nodiscard]] std::int64_t FigureOf(RouteKey key, const Sums& sums) const {
    switch (key) {
      case RouteKey::Metres:
        return sums.metres;
      case RouteKey::Minutes:
        return sums.minutes;
      case RouteKey::Transfers:
        return sums.transfers;
      case RouteKey::Stops:
        return sums.hops - 1;
    }
    return 0;
  }

  [[nodiscard]] Figures KeyOf(const Sums& sums) const {
    Figures key{};
    for (std::size_t k = 0; k < key.size(); ++k) key[k] = FigureOf(keyOrder_[k], sums);
    return key;
  }

  // Whether a route of these least figures would rank behind every route kept, when they are all
  // there are to keep.
  [[nodiscard]] bool RanksBehind(const Sums& least) const {
    return bounded_ && kept_.size() == count_ && !(KeyOf(least) < kept_.front().key);
  }

  // The least figures of any route that goes on from the station, on the line, with these sums.
  // The least figures of any route that goes on from the entry with these sums and at most
  // `changesLeft` more changes; nothing where no route does. With addChanges the least changes
  // are added too (not at a change about to be made, which the sums already count), and where
  // changes are the first key the other figures are those of routes with that least number of
  // changes: a route with more ranks behind on its changes alone.
  [[nodiscard]] std::optional<Sums> Least(const Sums& sums, EntryId entry, std::int64_t changesLeft,
                                          bool addChanges) const {
    const std::size_t e = entry.index();
    const std::int64_t fewest = bounds_.changes[e];
    if (fewest > changesLeft) return std::nullopt;
    const auto k = static_cast<std::size_t>(firstKeyIsChanges_ && addChanges ? fewest : changesLeft);
    Sums least = sums;
    least.metres += bounds_.metres[k][e];
    least.minutes += bounds_.minutes[k][e];
    least.hops += bounds_.hops[k][e];
    if (addChanges) least.transfers += fewest;
    return least;
  }

  // Whether no route from the entry can be within five changes or rank among the best.
  [[nodiscard]] bool Hopeless(const Sums& sums, EntryId entry, std::int64_t changesLeft,
                              bool addChanges) const {
    const std::optional<Sums> least = Least(sums, entry, changesLeft, addChanges);
    return !least || RanksBehind(*least);
  }

  [[nodiscard]] Sums Riding(const Sums& sums, LineSlot line, std::int32_t from, std::int32_t to) const {
    const RideEntry& a = rides_.Entry(rides_.EntryAt(line, from));
    const RideEntry& b = rides_.Entry(rides_.EntryAt(line, to));
    Sums after = sums;
    after.metres += std::abs(b.metresBefore - a.metresBefore);
    after.minutes += std::abs(b.minutesBefore - a.minutesBefore);
    after.hops += std::abs(to - from);
    return after;
  }

  // Whether the ride on `line` from `from` to `to`, boarded by a change at one station from the
  // ride legs_.back(), makes a route with a change that could be left out: the line left rides on
  // to the same station, or this line already rides from where the line left was boarded, with no
  // more metres, minutes or stops. Either is this route with a change fewer.
  [[nodiscard]] bool IsAChangeAndBack(LineSlot line, std::int32_t from, std::int32_t to) const {
    if (legs_.empty() || changedOnFoot_) return false;
    const ChosenLeg& before = legs_.back();
    const Entry& boarded = network_.At(before.board);
    const Entry& left = network_.At(before.alight);
    const Sums changed = Riding(Riding({}, left.slot, boarded.index, left.index), line, from, to);
    const auto noWorse = [&changed](const Sums& straight) {
      return straight.metres <= changed.metres && straight.minutes <= changed.minutes &&
             straight.hops <= changed.hops;
    };
    // The line left, on to where this ride ends.
    for (const EntryId entry : rides_.EntriesOf(rides_.Entry(rides_.EntryAt(line, to)).station)) {
      const RideEntry& onLeft = rides_.Entry(entry);
      if (onLeft.line == left.slot && onLeft.index != boarded.index &&
          noWorse(Riding({}, left.slot, boarded.index, onLeft.index)))
        return true;
    }
    // This line, from where the line left was boarded.
    for (const EntryId entry : rides_.EntriesOf(boarded.station)) {
      const RideEntry& onThis = rides_.Entry(entry);
      if (onThis.line == line && onThis.index != to && noWorse(Riding({}, line, onThis.index, to)))
        return true;
    }
    return false;
  }

  // Whether the ride on `line` from `from` to `to` passes the start (after its first station, or
  // at it where the ride was not the first) or the destination (before its last station): a
  // route that comes back to its start or goes on past its destination is a longer one of a route
  // that starts or ends there.
  [[nodiscard]] bool PassesAnEnd(LineSlot line, std::int32_t from, std::int32_t to, bool endsThere) const {
    const std::int32_t step = to >= from ? 1 : -1;
    for (std::int32_t i = from;; i += step) {
      const StationId station = rides_.Entry(rides_.EntryAt(line, i)).station;
      if (station == start_ && (i != from || !legs_.empty())) return true;
      if (station == dest_ && !(endsThere && i == to)) return true;
      if (i == to) return false;
    }
  }

  // On `line` at entry `from`, with the sums of the route so far and `changes` changes and walks
  // taken: the ride to the destination where the line holds it, and every ride on to a change.
  void Ride(LineSlot line, std::int32_t from, const Sums& sums, std::int64_t changes) {
    // No way on within five changes, or none that ranks among the best.
    if (Hopeless(sums, rides_.EntryAt(line, from), maxChanges_ - changes, true)) return;
    const RideLine& ride = rides_.Line(line);
    // The stretch of the line either side of `from` that passes no station the route has passed:
    // no route passes a station twice, so no ride goes beyond it.
    std::int32_t low = from;
    std::int32_t high = from;
    while (low > 0 && !Passed(line, low - 1)) --low;
    while (high + 1 < ride.count && !Passed(line, high + 1)) ++high;
    for (const EntryId entry : rides_.EntriesOf(dest_)) {
      const RideEntry& end = rides_.Entry(entry);
      if (end.line != line || end.index == from || end.index < low || end.index > high ||
          PassesAnEnd(line, from, end.index, true) || IsAChangeAndBack(line, from, end.index))
        continue;
      Keep(line, from, end.index, Riding(sums, line, from, end.index));
    }
    if (changes == maxChanges_) return;
    // Every way on, tried best bound first: the routes kept early are good ones, and their figures
    // leave more of the rest untried.
    std::vector<Next>& next = next_[static_cast<std::size_t>(changes)];
    next.clear();
    for (const std::int32_t g : ride.changePoints) {
      // Every ride passes a stop.
      if (g == from || g < low || g > high) continue;
      const Sums rode = Riding(sums, line, from, g);
      const EntryId at = rides_.EntryAt(line, g);
      const StationId changeStation = rides_.Entry(at).station;
      Sums changing = rode;
      changing.transfers += 1;
      if (Hopeless(changing, at, maxChanges_ - changes, false) || PassesAnEnd(line, from, g, false) ||
          IsAChangeAndBack(line, from, g))
        continue;
      for (const ChangeStep& step : rides_.StepsAt(at)) {
        const RideEntry& boarded = rides_.Entry(step.to);
        if (step.walk &&
            (changeStation == start_ || boarded.station == dest_ || passed_[boarded.station.index()]))
          continue;
        Sums after = changing;
        after.metres += step.metres;
        after.minutes += step.minutes;
        after.hops += step.walk ? 1 : 0;
        const std::optional<Sums> least = Least(after, step.to, maxChanges_ - changes - 1, true);
        if (!least || RanksBehind(*least)) continue;
        next.push_back({KeyOf(*least), g, &step, after});
      }
    }
    std::stable_sort(next.begin(), next.end(),
                     [](const Next& a, const Next& b) { return a.least < b.least; });
    // The list of this depth is written over by the calls below: taken out while they run.
    std::vector<Next> taken = std::move(next);
    for (const Next& way : taken) {
      if (bounded_ && kept_.size() == count_ && !(way.least < kept_.front().key)) break;
      const ChangeStep& step = *way.step;
      const EntryId at = rides_.EntryAt(line, way.g);
      legs_.push_back(RideLeg(line, from, way.g));
      MarkPassed(line, from, way.g, true);
      if (step.walk) {
        legs_.push_back(WalkLeg(at, step.to, step.metres, step.minutes));
        passed_[rides_.Entry(step.to).station.index()] = 1;
      }
      const bool wasOnFoot = changedOnFoot_;
      changedOnFoot_ = step.walk;
      Ride(step.line, rides_.Entry(step.to).index, way.after, changes + 1);
      changedOnFoot_ = wasOnFoot;
      if (step.walk) {
        legs_.pop_back();
        passed_[rides_.Entry(step.to).station.index()] = 0;
      }
      MarkPassed(line, from, way.g, false);
      legs_.pop_back();
    }
    next_[static_cast<std::size_t>(changes)] = std::move(taken);
  }

  [[nodiscard]] bool Passed(LineSlot line, std::int32_t index) const {
    return passed_[rides_.Entry(rides_.EntryAt(line, index)).station.index()] != 0;
  }

  // The stations of a ride after the one it is boarded at, marked as passed or no longer.
  void MarkPassed(LineSlot line, std::int32_t from, std::int32_t to, bool passed) {
    const std::int32_t step = to > from ? 1 : -1;
    for (std::int32_t i = from + step;; i += step) {
      passed_[rides_.Entry(rides_.EntryAt(line, i)).station.index()] = passed ? 1 : 0;
      if (i == to) break;
    }
  }

  [[nodiscard]] ChosenLeg RideLeg(LineSlot line, std::int32_t from, std::int32_t to) const {
    ChosenLeg leg;
    leg.board = rides_.EntryAt(line, from);
    leg.alight = rides_.EntryAt(line, to);
    leg.line = network_.At(leg.board).slot;
    const Sums rode = Riding({}, line, from, to);
    leg.metres = static_cast<std::int32_t>(rode.metres);
    leg.minutes = static_cast<std::int16_t>(rode.minutes);
    return leg;
  }

  static ChosenLeg WalkLeg(EntryId from, EntryId to, std::int32_t metres, std::int16_t minutes) {
    ChosenLeg leg;
    leg.board = from;
    leg.alight = to;
    leg.metres = metres;
    leg.minutes = minutes;
    leg.walk = true;
    return leg;
  }

  // The stations the route passes in order, a change station once.
  [[nodiscard]] std::string StationsOf(const std::vector<ChosenLeg>& legs) const {
    std::string stations;
    std::int64_t last = -1;
    for (const ChosenLeg& leg : legs) {
      if (leg.walk) continue;
      const Entry& board = network_.At(leg.board);
      const Entry& alight = network_.At(leg.alight);
      const std::int32_t step = alight.index >= board.index ? 1 : -1;
      for (std::int32_t i = board.index;; i += step) {
        const auto station =
            static_cast<std::int64_t>(rides_.Entry(rides_.EntryAt(board.slot, i)).station.index());
        if (station != last) stations.append(reinterpret_cast<const char*>(&station), sizeof station);
        last = station;
        if (i == alight.index) break;
      }
    }
    return stations;
  }

  // Whether the stations (StationsOf) hold one twice: a route that comes back to where it was,
  // over the stations it rode out on or past the destination and back, is not one a rider takes.
  bool PassesAStationTwice(const std::string& stations) {
    ++visit_;
    for (std::size_t at = 0; at + sizeof(std::int64_t) <= stations.size(); at += sizeof(std::int64_t)) {
      std::int64_t station = 0;
      std::memcpy(&station, stations.data() + at, sizeof station);
      std::uint32_t& seen = visited_[static_cast<std::size_t>(station)];
      if (seen == visit_) return true;
      seen = visit_;
    }
    return false;
  }

  // Whether a route by the same stations as b, with these figures, is b or b with a change more
  // that gains nothing: no fewer metres, minutes or changes.
  static bool IsNoBetterThan(const RouteChoice& a, const RouteChoice& b) {
    return a.chosenMetres >= b.chosenMetres && a.chosenMinutes >= b.chosenMinutes &&
           a.chosenTransfers >= b.chosenTransfers;
  }

  void Keep(LineSlot line, std::int32_t from, std::int32_t to, const Sums& sums) {
    const std::int64_t found = found_++;
    Candidate candidate;
    candidate.key = KeyOf(sums);
    candidate.found = found;
    if (kept_.size() == count_ && !Before(candidate, kept_.front())) return;
    RouteChoice& figures = candidate.route.figures;
    figures.chosenMetres = static_cast<std::int32_t>(sums.metres);
    figures.chosenMinutes = static_cast<std::int16_t>(sums.minutes);
    figures.chosenTransfers = static_cast<std::int16_t>(sums.transfers);
    figures.chosenStops = static_cast<std::int16_t>(sums.hops - 1);
    legs_.push_back(RideLeg(line, from, to));
    candidate.identity = StationsOf(legs_);
    candidate.route.legs = legs_;
    legs_.pop_back();
    if (PassesAStationTwice(candidate.identity)) return;
    // By the same stations as a kept route: one of the two is the other with a change and back
    // (or the same route found again), and only the better is kept.
    bool replaced = false;
    for (auto it = kept_.begin(); it != kept_.end();) {
      const bool sameStations = it->identity == candidate.identity;
      if (sameStations && IsNoBetterThan(figures, it->route.figures)) return;
      if (sameStations && IsNoBetterThan(it->route.figures, figures)) {
        it = kept_.erase(it);
        replaced = true;
        continue;
      }
      ++it;
    }
    if (replaced) std::make_heap(kept_.begin(), kept_.end(), Before);
    if (kept_.size() == count_) {
      std::pop_heap(kept_.begin(), kept_.end(), Before);
      kept_.pop_back();
    }
    kept_.push_back(std::move(candidate));
    std::push_heap(kept_.begin(), kept_.end(), Before);
  }

  const NetworkModel& network_;
  const RideNetwork& rides_;
  StationId start_;
  StationId dest_;
  std::size_t count_;
  bool bounded_;
  std::array<RouteKey, 4> keyOrder_{};
  EntryBounds bounds_;
  bool firstKeyIsChanges_ = false;
  std::vector<ChosenLeg> legs_;                           // the route so far
  std::int64_t maxChanges_ = 0;                           // this pass's
  std::array<std::vector<Next>, kMostChanges + 1> next_;  // each depth's ways on, their room kept
  bool changedOnFoot_ = false;                            // whether the ride now was boarded by a walk
  std::vector<Candidate> kept_;                           // a heap, the last of the best on top
  std::int64_t found_ = 0;
  std::vector<std::uint32_t> visited_;  // per station, the last visit_ it was passed in
  std::uint32_t visit_ = 0;
  std::vector<std::uint8_t> passed_;  // per station, whether the route so far passes it
};

}  // namespace

std::vector<RankedRoute> FindBestRoutes(const NetworkModel& network, const RideNetwork& rides,
                                        StationId start, StationId dest, RouteCriterion criterion,
                                        std::size_t count, RouteBounds bounds) {
  return Search(network, rides, start, dest, criterion, count, bounds).Run();
}

}  // namespace velquon
