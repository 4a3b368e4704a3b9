#include "engine/rounds/route_rounds.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <queue>
#include <type_traits>
#include <utility>

namespace velquon {

namespace {

// What a change adds to the route it leads into: one transfer, the step's own length and minutes,
// and what a change is worth in metres and stops (the figures compared; the ones shown leave it
// out again, see RouteRounds::Shown). A walk also passes one more station: both of its ends count
// among the stations passed.
Packed ChangeOrder(std::size_t c, const ChangeStep& step, const RideNetwork& network) {
  return Pack(c, {step.metres + network.ChangeMetres(), step.minutes, 1,
                  (step.walk ? 1 : 0) + network.ChangeStops()});
}

// One more key: a ride writes one key per entry it passes, both ends included.
Packed OneKey(std::size_t c) {
  return Pack(c, {0, 0, 0, 1});
}

// Change points with at least this many changes at one station take the best of them from the
// station's two best (RouteRounds::SolveFor).
constexpr std::uint32_t kFewestChangesTakenAtOnce = 4;

Packed Distance(Packed a, Packed b) {
  return a < b ? b - a : a - b;
}

// Layer `from` (of `size` items) copied over every layer after it.
template <typename T>
void CopyLayers(std::vector<T>& layers, std::size_t size, std::size_t from) {
  if (size == 0) return;
  const auto begin = layers.begin() + static_cast<std::ptrdiff_t>(from * size);
  for (std::size_t to = from + 1; (to + 1) * size <= layers.size(); ++to)
    std::copy(begin, begin + static_cast<std::ptrdiff_t>(size),
              layers.begin() + static_cast<std::ptrdiff_t>(to * size));
}

}  // namespace

RouteRounds::RouteRounds(const RideNetwork& network) : network_(&network) {
  const std::size_t entryCount = network.EntryCount();
  along_.resize(entryCount * kCriterionCount);
  for (std::size_t e = 0; e < entryCount; ++e) {
    const RideEntry& entry = network.Entry(EntryId(static_cast<EntryId::Value>(e)));
    for (std::size_t c = 0; c < kCriterionCount; ++c)
      along_[e * kCriterionCount + c] = Pack(c, {entry.metresBefore, entry.minutesBefore, 0, entry.index});
  }

  cpOfEntry_.assign(entryCount, -1);
  nodeOfEntry_.assign(entryCount, -1);
  std::vector<bool> isTarget(entryCount, false);
  for (const ChangeStep& step : network.Steps()) isTarget[step.to.index()] = true;
  for (std::size_t slot = 0; slot < network.LineCount(); ++slot) {
    const RideLine& line = network.Lines()[slot];
    lineCpBegin_.push_back(static_cast<std::uint32_t>(cpEntry_.size()));
    lineNodeBegin_.push_back(static_cast<std::uint32_t>(nodeEntry_.size()));
    for (const std::int32_t i : line.changePoints) {
      const EntryId id = network.EntryAt(LineSlot(static_cast<LineSlot::Value>(slot)), i);
      cpOfEntry_[id.index()] = static_cast<std::int32_t>(cpEntry_.size());
      cpEntry_.push_back(id);
    }
    for (std::int32_t i = 0; i < line.count; ++i) {
      const EntryId id = network.EntryAt(LineSlot(static_cast<LineSlot::Value>(slot)), i);
      if (cpOfEntry_[id.index()] < 0 && !isTarget[id.index()]) continue;
      nodeOfEntry_[id.index()] = static_cast<std::int32_t>(nodeEntry_.size());
      nodeEntry_.push_back(id);
      nodeCp_.push_back(cpOfEntry_[id.index()]);
    }
  }
  lineCpBegin_.push_back(static_cast<std::uint32_t>(cpEntry_.size()));
  lineNodeBegin_.push_back(static_cast<std::uint32_t>(nodeEntry_.size()));
  for (const ChangeStep& step : network.Steps()) {
    stepNode_.push_back(nodeOfEntry_[step.to.index()]);
    stepLine_.push_back(step.line);
    walkFrom_.push_back(step.walk ? network.Entry(step.from).station : StationId());
    walkTo_.push_back(step.walk ? network.Entry(step.to).station : StationId());
    for (std::size_t c = 0; c < kCriterionCount; ++c) {
      stepChange_.push_back(ChangeOrder(c, step, network));
      stepToAlong_.push_back(Along(c, step.to));
    }
  }
  for (const EntryId cp : cpEntry_) {
    const std::span<const ChangeStep> steps = network.StepsAt(cp);
    cpStepBegin_.push_back(static_cast<std::uint32_t>(steps.data() - network.Steps().data()));
  }
  cpStepBegin_.push_back(static_cast<std::uint32_t>(network.Steps().size()));
  for (const EntryId e : nodeEntry_) {
    for (std::size_t c = 0; c < kCriterionCount; ++c) nodeAlong_.push_back(Along(c, e));
  }

  // Per line, the lines its changes and walks lead to.
  lineNext_.resize(network.LineCount());
  for (std::size_t line = 0; line < network.LineCount(); ++line) {
    std::vector<std::int32_t>& next = lineNext_[line];
    for (std::size_t g = lineCpBegin_[line]; g < lineCpBegin_[line + 1]; ++g) {
      for (std::uint32_t step = cpStepBegin_[g]; step < cpStepBegin_[g + 1]; ++step)
        next.push_back(stepLine_[step].value());
    }
    std::sort(next.begin(), next.end());
    next.erase(std::unique(next.begin(), next.end()), next.end());
  }

  // Per station, the first entry of each line there in slot order, as nodes: where changes lead.
  const std::size_t stationCount = network.StationCount();
  // Entries come line by line, so a line's first entry at a station is the first since its line began.
  std::vector<std::vector<std::int32_t>> linesAt(stationCount);
  std::vector<LineSlot> lastLineAt(stationCount);
  for (std::size_t e = 0; e < entryCount; ++e) {
    const RideEntry& entry = network.Entry(EntryId(static_cast<EntryId::Value>(e)));
    LineSlot& last = lastLineAt[entry.station.index()];
    if (last == entry.line) continue;
    last = entry.line;
    // Where no change leads to it, no change point's changes hold it either.
    if (nodeOfEntry_[e] >= 0) linesAt[entry.station.index()].push_back(nodeOfEntry_[e]);
  }
  for (const std::vector<std::int32_t>& at : linesAt) {
    stationLineBegin_.push_back(static_cast<std::uint32_t>(stationLineNode_.size()));
    stationLineNode_.insert(stationLineNode_.end(), at.begin(), at.end());
  }
  stationLineBegin_.push_back(static_cast<std::uint32_t>(stationLineNode_.size()));
  // A change point whose changes at its station are to every other line there, in slot order
  // (as every loaded network has them), takes the best of them from its station's two best.
  stepsOnto_.resize(network.LineCount());
  for (std::size_t g = 0; g < cpEntry_.size(); ++g) {
    const RideEntry& entry = network.Entry(cpEntry_[g]);
    const std::size_t station = entry.station.index();
    const std::uint32_t begin = cpStepBegin_[g];
    std::uint32_t step = begin;
    std::int32_t own = -1;
    bool every = true;
    for (std::uint32_t i = stationLineBegin_[station]; i < stationLineBegin_[station + 1] && every; ++i) {
      const auto node = static_cast<std::size_t>(stationLineNode_[i]);
      if (network.Entry(nodeEntry_[node]).line == entry.line) {
        own = static_cast<std::int32_t>(i - stationLineBegin_[station]);
        continue;
      }
      every = step < cpStepBegin_[g + 1] && !network.Steps()[step].walk &&
              stepNode_[step] == static_cast<std::int32_t>(node);
      ++step;
    }
    // Taking a few changes in turn costs less than keeping the station's two best.
    every = every && step - begin >= kFewestChangesTakenAtOnce;
    cpStation_.push_back(static_cast<std::int32_t>(station));
    cpOwnLine_.push_back(own);
    cpChangesEnd_.push_back(every ? step : begin);
    if (!every) continue;
    if (summedStations_.empty() || summedStations_.back() != static_cast<std::int32_t>(station))
      summedStations_.push_back(static_cast<std::int32_t>(station));
    for (std::uint32_t t = begin; t < step; ++t)
      stepsOnto_[stepLine_[t].index()].push_back({static_cast<std::int32_t>(g), t});
  }
  std::sort(summedStations_.begin(), summedStations_.end());
  summedStations_.erase(std::unique(summedStations_.begin(), summedStations_.end()), summedStations_.end());
}

void RouteRounds::KeepLeastFigures() {
  // Between every two stations the least metres, the least minutes and the fewest hops over every
  // line either way and every walk, each on its own: what any route between them rides and walks
  // at least of each.
  const RideNetwork& network = *network_;
  const std::size_t stationCount = network.StationCount();
  if (stationCount > kMostStationsBounded) return;
  struct Hop {
    std::int32_t to;
    std::int32_t metres;
    std::int32_t minutes;
  };
  std::vector<std::vector<Hop>> hops(stationCount);
  for (const RideLine& line : network.Lines()) {
    for (std::int32_t i = 1; i < line.count; ++i) {
      const RideEntry& a = network.Entry(EntryId(static_cast<EntryId::Value>(line.first.value() + i - 1)));
      const RideEntry& b = network.Entry(EntryId(static_cast<EntryId::Value>(line.first.value() + i)));
      const std::int32_t metres = b.metresBefore - a.metresBefore;
      const std::int32_t minutes = b.minutesBefore - a.minutesBefore;
      hops[a.station.index()].push_back({static_cast<std::int32_t>(b.station.index()), metres, minutes});
      hops[b.station.index()].push_back({static_cast<std::int32_t>(a.station.index()), metres, minutes});
    }
  }
  for (const DescribedWalk& walk : network.Walks()) {
    hops[walk.from.index()].push_back(
        {static_cast<std::int32_t>(walk.to.index()), walk.metres, walk.minutes});
    hops[walk.to.index()].push_back(
        {static_cast<std::int32_t>(walk.from.index()), walk.metres, walk.minutes});
  }
  // A hop passes one station more, and so does a walk (both its ends are passed).
  const auto least = [&](std::vector<std::int32_t>& figures, auto weight) {
    figures.assign(stationCount * stationCount, std::numeric_limits<std::int32_t>::max());
    using Reached = std::pair<std::int64_t, std::int32_t>;
    std::priority_queue<Reached, std::vector<Reached>, std::greater<>> queue;
    for (std::size_t from = 0; from < stationCount; ++from) {
      std::int32_t* at = &figures[from * stationCount];
      at[from] = 0;
      queue.emplace(0, static_cast<std::int32_t>(from));
      while (!queue.empty()) {
        const auto [here, station] = queue.top();
        queue.pop();
        if (here > at[station]) continue;
        for (const Hop& hop : hops[static_cast<std::size_t>(station)]) {
          const std::int64_t there = here + weight(hop);
          if (there >= at[hop.to]) continue;
          at[hop.to] = static_cast<std::int32_t>(there);
          queue.emplace(there, hop.to);
        }
      }
    }
  };
  least(stationMetres_, [](const Hop& hop) { return hop.metres; });
  if (stationCount > kMostStationsBoundedByEveryFigure) return;
  least(stationMinutes_, [](const Hop& hop) { return hop.minutes; });
  least(stationHops_, [](const Hop&) { return 1; });
}

bool RouteRounds::LeastBetween(StationId a, StationId b, LeastFigures& least) const {
  if (stationMetres_.empty()) return false;
  const std::size_t at = a.index() * network_->StationCount() + b.index();
  const bool every = !stationMinutes_.empty();
  least = {stationMetres_[at], every ? stationMinutes_[at] : 0, every ? stationHops_[at] : 0};
  return true;
}

Packed RouteRounds::RideOrder(std::size_t c, EntryId from, EntryId to) const {
  return Distance(Along(c, from), Along(c, to)) + OneKey(c);
}

void RouteRounds::Prepare(const CriteriaSet& criteria, Toward& toward, bool steps) const {
  const std::size_t kCount = criteria.size;
  const std::size_t cpCount = cpEntry_.size();
  const std::size_t nodeCount = nodeEntry_.size();
  toward.criteria = criteria;
  toward.best.resize(kMostChanges * cpCount * kCount);
  toward.by.resize(steps ? kMostChanges * cpCount * kCount : 0);
  toward.node.resize((kMostChanges - 1) * nodeCount * kCount);
  toward.nodeBy.resize(steps ? (kMostChanges - 1) * nodeCount * kCount : 0);
  const bool many = steps && toward.dests.size() > 1;
  toward.bestDest.resize(many ? kMostChanges * cpCount * kCount : 0);
  toward.nodeDest.resize(many ? (kMostChanges - 1) * nodeCount * kCount : 0);
  toward.rideEnd.clear();
  for (const EntryId dest : toward.dests) {
    for (std::size_t k = 0; k < kCount; ++k)
      toward.rideEnd.push_back(Along(criteria.index[k], dest) + OneKey(criteria.index[k]));
  }
}

template <std::size_t K, bool kSteps, bool kMany>
void RouteRounds::NodesFromBest(const std::array<std::size_t, K> c, const Packed* best,
                                const std::int32_t* bestDest, Packed* node, std::int32_t* nodeBy,
                                std::int32_t* nodeDest, const std::int8_t* reach, int most,
                                const std::uint8_t* left) const {
  // From every node, the best change point of its line: before it (a running minimum
  // forwards, the earliest of equal ones kept) or after it (backwards, again the earliest
  // kept); on a tie the one before wins, being earlier in list order. The node's own change
  // point is not among them: the ride from a node passes a stop. Toward several destination
  // entries, routes compare by their figures and then by the destination entry they end at.
  for (std::size_t line = 0; line + 1 < lineNodeBegin_.size(); ++line) {
    if (reach != nullptr && reach[line] > most) continue;
    const std::size_t first = lineNodeBegin_[line];
    const std::size_t end = lineNodeBegin_[line + 1];
    if (left != nullptr && left[line] != 0) {
      // Every change point of the line is left out: so is every route from its nodes.
      std::fill(node + first * K, node + end * K, kNoRoute);
      if constexpr (kSteps) std::fill(nodeBy + first * K, nodeBy + end * K, -1);
      if constexpr (kMany) std::fill(nodeDest + first * K, nodeDest + end * K, 0);
      continue;
    }
    std::array<Packed, K> run{};
    std::array<std::int32_t, K> runCp{};
    std::array<std::int32_t, K> runDest{};
    run.fill(kNoRoute);
    runCp.fill(-1);
    runDest.fill(0);
    for (std::size_t i = first; i < end; ++i) {
      const std::int32_t g = nodeCp_[i];
      const Packed* here = &nodeAlong_[i * kCriterionCount];
      ForEachSlot<K>([&](std::size_t k) {
        node[i * K + k] = run[k] + here[c[k]];
        if constexpr (kSteps) nodeBy[i * K + k] = runCp[k];
        if constexpr (kMany) nodeDest[i * K + k] = runDest[k];
        if (g >= 0) {
          const std::size_t at = static_cast<std::size_t>(g) * K + k;
          const Packed w = best[at] - here[c[k]];
          bool take = w < run[k];
          if constexpr (kMany) take = take || (w == run[k] && bestDest[at] < runDest[k]);
          run[k] = take ? w : run[k];
          if constexpr (kSteps) runCp[k] = take ? g : runCp[k];
          if constexpr (kMany) runDest[k] = take ? bestDest[at] : runDest[k];
        }
      });
    }
    run.fill(kNoRoute);
    runCp.fill(-1);
    runDest.fill(0);
    for (std::size_t i = end; i-- > first;) {
      const std::int32_t g = nodeCp_[i];
      const Packed* here = &nodeAlong_[i * kCriterionCount];
      ForEachSlot<K>([&](std::size_t k) {
        const Packed after = run[k] - here[c[k]];
        Packed slot = node[i * K + k];
        bool take = after < slot;
        if constexpr (kMany) take = take || (after == slot && runDest[k] < nodeDest[i * K + k]);
        if constexpr (kSteps) nodeBy[i * K + k] = take ? runCp[k] : nodeBy[i * K + k];
        if constexpr (kMany) nodeDest[i * K + k] = take ? runDest[k] : nodeDest[i * K + k];
        slot = take ? after : slot;
        node[i * K + k] = slot < kNoRouteBelow ? slot : kNoRoute;
        if (g >= 0) {
          const std::size_t at = static_cast<std::size_t>(g) * K + k;
          const Packed w = best[at] + here[c[k]];
          bool takeCp = w <= run[k];
          if constexpr (kMany) takeCp = w < run[k] || (w == run[k] && bestDest[at] <= runDest[k]);
          run[k] = takeCp ? w : run[k];
          if constexpr (kSteps) runCp[k] = takeCp ? g : runCp[k];
          if constexpr (kMany) runDest[k] = takeCp ? bestDest[at] : runDest[k];
        }
      });
    }
  }
}

template <std::size_t K, bool kMany>
void RouteRounds::SolveFor(Toward& toward) const {
  const std::size_t cpCount = cpEntry_.size();
  const std::size_t nodeCount = nodeEntry_.size();
  const std::size_t destCount = toward.dests.size();
  const std::span<const ChangeStep> networkSteps = network_->Steps();
  const bool walks = network_->HasWalks();
  const StationId destStation = network_->Entry(toward.Dest()).station;
  std::array<std::size_t, K> c{};
  std::array<Packed, K> twoKeys{};
  ForEachSlot<K>([&](std::size_t k) {
    c[k] = toward.criteria.index[k];
    twoKeys[k] = 2 * OneKey(c[k]);
  });
  // Per line, the first of the destination entries on it (its place in `dests`), and per
  // destination entry the next on its line: a step onto a line without one rides to none.
  thread_local std::vector<std::int32_t> firstDestOn;
  thread_local std::vector<std::int32_t> nextDestOn;
  firstDestOn.assign(network_->LineCount(), -1);
  nextDestOn.assign(destCount, -1);
  for (std::size_t j = destCount; j-- > 0;) {
    const std::size_t line = network_->Entry(toward.dests[j]).line.index();
    nextDestOn[j] = firstDestOn[line];
    firstDestOn[line] = static_cast<std::int32_t>(j);
  }
  // The rides onto a destination's line just after a change at one station, the same at every
  // budget: for each destination entry in turn, the changes onto its line in step order, so the
  // first of equal ones stays.
  const std::size_t cpLayer = cpCount * K;
  thread_local std::vector<Packed> direct;
  thread_local std::vector<std::int32_t> directBy;
  thread_local std::vector<std::int32_t> directDest;
  direct.assign(cpLayer, kNoRoute);
  directBy.assign(cpLayer, -1);
  directDest.assign(cpLayer, 0);
  for (std::size_t j = 0; j < destCount; ++j) {
    const EntryId dest = toward.dests[j];
    const Packed* end = &toward.rideEnd[j * K];
    for (const StepOnto& onto : stepsOnto_[network_->Entry(dest).line.index()]) {
      // The ride after the step passes a stop.
      if (networkSteps[onto.step].to == dest) continue;
      const Packed* change = &stepChange_[onto.step * kCriterionCount];
      const Packed* there = &stepToAlong_[onto.step * kCriterionCount];
      const std::size_t g = static_cast<std::size_t>(onto.changePoint) * K;
      ForEachSlot<K>([&](std::size_t k) {
        const Packed at = there[c[k]];
        const Packed ride = (at < end[k] ? end[k] - at : at - end[k] + twoKeys[k]) + change[c[k]];
        if (ride >= direct[g + k]) return;
        direct[g + k] = ride;
        directBy[g + k] = 2 * static_cast<std::int32_t>(onto.step);
        directDest[g + k] = static_cast<std::int32_t>(j);
      });
    }
  }
  // Per station and budget, the best and second best route onward from its lines' first entries
  // (by figures, then destination entry, then slot order): a change point whose changes lead to
  // every other line there takes the best that is not its own line.
  const std::size_t stationCount = stationLineBegin_.size() - 1;
  struct Onward {
    Packed order = kNoRoute;
    std::int32_t dest = 0;
    std::int32_t line = -1;  // its place among the station's lines
  };
  thread_local std::vector<Onward> first;
  thread_local std::vector<Onward> second;
  first.resize(stationCount * K);
  second.resize(stationCount * K);
  std::array<Packed, K> oneChange{};
  ForEachSlot<K>([&](std::size_t k) { oneChange[k] = Pack(c[k], {0, 0, 1, 0}); });
  // From a known start, a budget's summaries are read only on the lines its start's lines reach
  // with the changes left after it: the lines farther than that are left out.
  const std::size_t lineCount = network_->LineCount();
  thread_local std::vector<std::int8_t> reached;
  thread_local std::vector<std::int32_t> queue;
  const std::int8_t* reach = nullptr;
  if (toward.start.valid()) {
    reached.assign(lineCount, kMostChanges);
    queue.clear();
    for (const EntryId e : network_->EntriesOf(toward.start)) {
      std::int8_t& at = reached[network_->Entry(e).line.index()];
      if (at != 0) queue.push_back(static_cast<std::int32_t>(network_->Entry(e).line.index()));
      at = 0;
    }
    for (std::size_t next = 0; next < queue.size(); ++next) {
      const auto line = static_cast<std::size_t>(queue[next]);
      if (reached[line] + 1 >= kMostChanges) continue;
      for (const std::int32_t other : lineNext_[line]) {
        std::int8_t& at = reached[static_cast<std::size_t>(other)];
        if (at <= reached[line] + 1) continue;
        at = static_cast<std::int8_t>(reached[line] + 1);
        queue.push_back(other);
      }
    }
    reach = reached.data();
  }

  // From a known start, the least route found so far bounds every other: a route through a
  // change point rides and walks at least the least metres (minutes, hops) from the start's
  // station to the change point's and from there to the destination's (stationMetres_), so where
  // those alone make more than the least route found under every criterion solved, no route
  // through it can be chosen and it is left out (its summaries kept as none, which only routes
  // more than the bound would have read). Before the least budget that reaches the destination
  // from the start nothing is found, so nothing is left out where the transfers criterion's route
  // is read (BestFromAll).
  std::array<Packed, K> bound{};
  bound.fill(kNoRoute);
  // Several criteria are left out together only where the least minutes and hops are kept too:
  // the metres alone rule out nothing under a criterion that compares minutes or stops first.
  const bool bounded =
      toward.start.valid() && !stationMetres_.empty() && (K == 1 || !stationMinutes_.empty());
  thread_local std::vector<Packed> atLeast;            // [change point][criterion]: its routes' least
  thread_local std::vector<std::uint8_t> leftOut;      // per change point
  thread_local std::vector<std::uint8_t> lineLeftOut;  // per line: all its change points
  bool leaving = false;
  std::array<Packed, K> leftAbove{};  // the bounds the change points were last left out by
  leftAbove.fill(kNoRoute);
  const std::span<const EntryId> startEntries =
      bounded ? network_->EntriesOf(toward.start) : std::span<const EntryId>();
  // The least route from the start's entries with the changes solved so far.
  const auto boundFrom = [&](const Packed* best) {
    for (const EntryId s : startEntries) {
      const std::size_t line = network_->Entry(s).line.index();
      const Packed* here = &along_[s.index() * kCriterionCount];
      for (std::size_t g = lineCpBegin_[line]; g < lineCpBegin_[line + 1]; ++g) {
        if (cpEntry_[g] == s) continue;  // a route leaves its start by a ride
        const Packed* there = &along_[cpEntry_[g].index() * kCriterionCount];
        ForEachSlot<K>([&](std::size_t k) {
          bound[k] = std::min(bound[k], Distance(here[c[k]], there[c[k]]) + best[g * K + k]);
        });
      }
    }
  };
  // The change points whose least figures already make more than the bounds.
  const auto leaveOut = [&] {
    bool tighter = false;
    ForEachSlot<K>([&](std::size_t k) { tighter = tighter || bound[k] < leftAbove[k]; });
    if (!tighter) return;
    if (!leaving) {
      const std::size_t stations = network_->StationCount();
      const auto row = [&](const std::vector<std::int32_t>& figures, StationId station) {
        return figures.empty() ? nullptr : &figures[station.index() * stations];
      };
      const std::int32_t* metresFrom = row(stationMetres_, toward.start);
      const std::int32_t* metresTo = row(stationMetres_, destStation);
      const std::int32_t* minutesFrom = row(stationMinutes_, toward.start);
      const std::int32_t* minutesTo = row(stationMinutes_, destStation);
      const std::int32_t* hopsFrom = row(stationHops_, toward.start);
      const std::int32_t* hopsTo = row(stationHops_, destStation);
      const auto sum = [](const std::int32_t* a, const std::int32_t* b, std::size_t x, unsigned bits) {
        if (a == nullptr) return std::int64_t{0};
        return std::min(std::int64_t{a[x]} + b[x], (std::int64_t{1} << bits) - 1);
      };
      atLeast.resize(cpCount * K);
      for (std::size_t g = 0; g < cpCount; ++g) {
        const auto x = static_cast<std::size_t>(cpStation_[g]);
        const std::int64_t metres = std::int64_t{metresFrom[x]} + metresTo[x];
        const Figures figures{std::min(metres, (std::int64_t{1} << kMetresBits) - 1),
                              sum(minutesFrom, minutesTo, x, kMinutesBits), 0,
                              sum(hopsFrom, hopsTo, x, kKeysBits)};
        ForEachSlot<K>([&](std::size_t k) {
          atLeast[g * K + k] = metres >= (std::int64_t{1} << kMetresBits) ? kNoRoute : Pack(c[k], figures);
        });
      }
      leftOut.resize(cpCount);
      lineLeftOut.resize(lineCount);
    }
    leftAbove = bound;
    for (std::size_t line = 0; line < lineCount; ++line) {
      std::uint8_t all = 1;
      for (std::size_t g = lineCpBegin_[line]; g < lineCpBegin_[line + 1]; ++g) {
        std::uint8_t out = 1;
        ForEachSlot<K>([&](std::size_t k) { out &= atLeast[g * K + k] > leftAbove[k] ? 1 : 0; });
        leftOut[g] = out;
        all &= out;
      }
      lineLeftOut[line] = all;
    }
    leaving = true;
  };
  for (const EntryId s : startEntries) {
    for (std::size_t j = 0; j < destCount; ++j) {
      if (network_->Entry(toward.dests[j]).line != network_->Entry(s).line) continue;
      ForEachSlot<K>(
          [&](std::size_t k) { bound[k] = std::min(bound[k], RideOrder(c[k], s, toward.dests[j])); });
    }
  }
  if (bounded && bound[0] < kNoRouteBelow) leaveOut();

  for (int budget = 1; budget <= kMostChanges; ++budget) {
    const std::size_t layer = static_cast<std::size_t>(budget - 1);
    Packed* best = toward.best.data() + layer * cpLayer;
    std::int32_t* by = toward.by.data() + layer * cpLayer;
    std::int32_t* bestDest = kMany ? toward.bestDest.data() + layer * cpLayer : nullptr;
    const Packed* below = budget > 1 ? toward.node.data() + (layer - 1) * nodeCount * K : nullptr;
    const std::int32_t* belowDest =
        kMany && budget > 1 ? toward.nodeDest.data() + (layer - 1) * nodeCount * K : nullptr;
    if (below != nullptr) {
      for (const std::int32_t summed : summedStations_) {
        const auto station = static_cast<std::size_t>(summed);
        const std::uint32_t lineBegin = stationLineBegin_[station];
        const std::uint32_t lineEnd = stationLineBegin_[station + 1];
        ForEachSlot<K>([&](std::size_t k) {
          Onward top;
          Onward next;
          for (std::uint32_t i = lineBegin; i < lineEnd; ++i) {
            const std::size_t at = static_cast<std::size_t>(stationLineNode_[i]) * K + k;
            const Onward here{below[at], kMany ? belowDest[at] : 0, static_cast<std::int32_t>(i - lineBegin)};
            if (here.order < top.order || (here.order == top.order && here.dest < top.dest)) {
              next = top;
              top = here;
            } else if (here.order < next.order || (here.order == next.order && here.dest < next.dest)) {
              next = here;
            }
          }
          first[station * K + k] = top;
          second[station * K + k] = next;
        });
      }
    }

    // At each change point, its changes in order: onto a destination's line the ride there
    // first, then (budget left) whatever follows the change; then its walks likewise.
    const int most = kMostChanges - budget;
    for (std::size_t line = 0; line < lineCount; ++line) {
      if (reach != nullptr && reach[line] > most) continue;
      for (std::size_t g = lineCpBegin_[line]; g < lineCpBegin_[line + 1]; ++g) {
        if (leaving && leftOut[g] != 0) {
          ForEachSlot<K>([&](std::size_t k) {
            best[g * K + k] = kNoRoute;
            by[g * K + k] = -1;
            if constexpr (kMany) bestDest[g * K + k] = 0;
          });
          continue;
        }
        std::array<Packed, K> least{};
        std::array<std::int32_t, K> leastBy{};
        std::array<std::int32_t, K> leastDest{};
        ForEachSlot<K>([&](std::size_t k) {
          least[k] = direct[g * K + k];
          leastBy[k] = directBy[g * K + k];
          leastDest[k] = directDest[g * K + k];
        });
        const std::uint32_t changesEnd = cpChangesEnd_[g];
        if (below != nullptr && changesEnd > cpStepBegin_[g]) {
          const auto station = static_cast<std::size_t>(cpStation_[g]);
          const std::int32_t own = cpOwnLine_[g];
          ForEachSlot<K>([&](std::size_t k) {
            const Onward& top = first[station * K + k];
            const Onward& pick = top.line != own ? top : second[station * K + k];
            if (pick.order >= kNoRouteBelow) return;
            const Packed route = pick.order + oneChange[k];
            // The step's place among the change point's: its station's lines but its own.
            const std::int32_t place = pick.line - (own >= 0 && pick.line > own ? 1 : 0);
            const std::int32_t code = 2 * (static_cast<std::int32_t>(cpStepBegin_[g]) + place) + 1;
            const bool take =
                route < least[k] || (route == least[k] && (pick.dest < leastDest[k] ||
                                                           (pick.dest == leastDest[k] && code < leastBy[k])));
            if (!take) return;
            least[k] = route;
            leastBy[k] = code;
            leastDest[k] = pick.dest;
          });
        }
        for (std::uint32_t step = changesEnd; step < cpStepBegin_[g + 1]; ++step) {
          const auto s = static_cast<std::int32_t>(step);
          if (walks && walkFrom_[step].valid() &&
              (walkTo_[step] == destStation || walkFrom_[step] == toward.start))
            continue;
          const Packed* change = &stepChange_[step * kCriterionCount];
          for (std::int32_t j = firstDestOn[stepLine_[step].index()]; j >= 0;
               j = nextDestOn[static_cast<std::size_t>(j)]) {
            // The ride after the step passes a stop.
            if (networkSteps[step].to == toward.dests[static_cast<std::size_t>(j)]) continue;
            const Packed* end = &toward.rideEnd[static_cast<std::size_t>(j) * K];
            const Packed* there = &stepToAlong_[step * kCriterionCount];
            ForEachSlot<K>([&](std::size_t k) {
              const Packed at = there[c[k]];
              const Packed ride = (at < end[k] ? end[k] - at : at - end[k] + twoKeys[k]) + change[c[k]];
              bool take = ride < least[k];
              if constexpr (kMany) take = take || (ride == least[k] && j < leastDest[k]);
              least[k] = take ? ride : least[k];
              leastBy[k] = take ? 2 * s : leastBy[k];
              if constexpr (kMany) leastDest[k] = take ? j : leastDest[k];
            });
          }
          if (below != nullptr) {
            const std::size_t at = static_cast<std::size_t>(stepNode_[step]) * K;
            const Packed* next = &below[at];
            ForEachSlot<K>([&](std::size_t k) {
              const Packed route = next[k] + change[c[k]];
              bool take = route < least[k];
              if constexpr (kMany) take = take || (route == least[k] && belowDest[at + k] < leastDest[k]);
              least[k] = take ? route : least[k];
              leastBy[k] = take ? 2 * s + 1 : leastBy[k];
              if constexpr (kMany) leastDest[k] = take ? belowDest[at + k] : leastDest[k];
            });
          }
        }
        ForEachSlot<K>([&](std::size_t k) {
          best[g * K + k] = least[k] < kNoRouteBelow ? least[k] : kNoRoute;
          by[g * K + k] = leastBy[k];
          if constexpr (kMany) bestDest[g * K + k] = leastDest[k];
        });
      }
    }
    if (bounded) {
      boundFrom(best);
      leaveOut();
    }
    if (budget == kMostChanges) break;
    // The same as the budget before wherever a later budget is read: so is every later budget.
    bool same = budget > 1;
    for (std::size_t line = 0; line < lineCount && same; ++line) {
      if (reach != nullptr && reach[line] > most) continue;
      const std::size_t from = lineCpBegin_[line] * K;
      const std::size_t to = lineCpBegin_[line + 1] * K;
      same = std::equal(best + from, best + to, best + from - cpLayer) &&
             (!kMany || std::equal(bestDest + from, bestDest + to, bestDest + from - cpLayer));
    }
    if (same) {
      CopyLayers(toward.best, cpCount * K, layer);
      CopyLayers(toward.node, nodeCount * K, layer - 1);
      CopyLayers(toward.by, cpCount * K, layer);
      CopyLayers(toward.nodeBy, nodeCount * K, layer - 1);
      if constexpr (kMany) {
        CopyLayers(toward.bestDest, cpCount * K, layer);
        CopyLayers(toward.nodeDest, nodeCount * K, layer - 1);
      }
      break;
    }

    NodesFromBest<K, true, kMany>(c, best, bestDest, toward.node.data() + layer * nodeCount * K,
                                  toward.nodeBy.data() + layer * nodeCount * K,
                                  kMany ? toward.nodeDest.data() + layer * nodeCount * K : nullptr, reach,
                                  kMostChanges - budget, leaving ? lineLeftOut.data() : nullptr);
  }
}

// A figures-only solve: of equal routes any will do, and no steps are kept. The routes that
// change at a change point onto a destination's line and ride there are the same at every budget,
// and they are all budget 1 holds, so they are worked out once; each further budget adds to them
// the changes onto a node of the budget below. The node layer is compared with the one before:
// when it is the same, so is every budget after it, and the solve stops a budget earlier than
// comparing the budgets' own summaries would.
template <std::size_t K>
void RouteRounds::SolveFiguresFor(Toward& toward) const {
  const std::size_t cpCount = cpEntry_.size();
  const std::size_t nodeCount = nodeEntry_.size();
  const std::size_t cpLayer = cpCount * K;
  const std::size_t nodeLayer = nodeCount * K;
  const std::span<const ChangeStep> networkSteps = network_->Steps();
  std::array<std::size_t, K> c{};
  std::array<Packed, K> twoKeys{};
  ForEachSlot<K>([&](std::size_t k) {
    c[k] = toward.criteria.index[k];
    twoKeys[k] = 2 * OneKey(c[k]);
  });
  Packed* direct = toward.best.data();
  std::fill(direct, direct + cpLayer, kNoRoute);
  for (std::size_t j = 0; j < toward.dests.size(); ++j) {
    const EntryId dest = toward.dests[j];
    const LineSlot destLine = network_->Entry(dest).line;
    const Packed* end = &toward.rideEnd[j * K];
    for (std::size_t g = 0; g < cpCount; ++g) {
      for (std::uint32_t step = cpStepBegin_[g]; step < cpStepBegin_[g + 1]; ++step) {
        // The ride after the step passes a stop.
        if (stepLine_[step] != destLine || networkSteps[step].to == dest) continue;
        const Packed* change = &stepChange_[step * kCriterionCount];
        const Packed* there = &stepToAlong_[step * kCriterionCount];
        ForEachSlot<K>([&](std::size_t k) {
          const Packed at = there[c[k]];
          const Packed ride = (at < end[k] ? end[k] - at : at - end[k] + twoKeys[k]) + change[c[k]];
          direct[g * K + k] = std::min(direct[g * K + k], ride);
        });
      }
    }
  }
  for (std::size_t i = 0; i < cpLayer; ++i) direct[i] = direct[i] < kNoRouteBelow ? direct[i] : kNoRoute;
  for (std::size_t layer = 1; layer < kMostChanges; ++layer) {
    Packed* below = toward.node.data() + (layer - 1) * nodeLayer;
    NodesFromBest<K, false, false>(c, toward.best.data() + (layer - 1) * cpLayer, nullptr, below, nullptr,
                                   nullptr, nullptr, 0, nullptr);
    if (layer > 1 && std::equal(below, below + nodeLayer, below - nodeLayer)) {
      CopyLayers(toward.best, cpLayer, layer - 1);
      CopyLayers(toward.node, nodeLayer, layer - 1);
      return;
    }
    Packed* best = toward.best.data() + layer * cpLayer;
    for (std::size_t g = 0; g < cpCount; ++g) {
      std::array<Packed, K> least{};
      ForEachSlot<K>([&](std::size_t k) { least[k] = direct[g * K + k]; });
      for (std::uint32_t step = cpStepBegin_[g]; step < cpStepBegin_[g + 1]; ++step) {
        const Packed* next = &below[static_cast<std::size_t>(stepNode_[step]) * K];
        const Packed* change = &stepChange_[step * kCriterionCount];
        ForEachSlot<K>([&](std::size_t k) { least[k] = std::min(least[k], next[k] + change[c[k]]); });
      }
      ForEachSlot<K>(
          [&](std::size_t k) { best[g * K + k] = least[k] < kNoRouteBelow ? least[k] : kNoRoute; });
    }
  }
}

namespace {

// Calls body(std::integral_constant<std::size_t, K>{}) with K the number of criteria, so that each
// solve is compiled for the count it runs with: one instance for each count from 1 to the table's
// (a set holds at least the distance criterion, and at most every row of kCriteria).
template <typename Body, std::size_t... kLess>
void ForCriteriaCountIn(std::size_t count, Body& body, std::index_sequence<kLess...> /*counts*/) {
  static_assert(sizeof...(kLess) == std::tuple_size_v<decltype(CriteriaSet::index)>,
                "one instance for every number of criteria a set can hold");
  (void)((count == kLess + 1 && (body(std::integral_constant<std::size_t, kLess + 1>{}), true)) || ...);
}

template <typename Body>
void ForCriteriaCount(std::size_t count, Body&& body) {
  ForCriteriaCountIn(count, body, std::make_index_sequence<kCriterionCount>{});
}

}  // namespace

void RouteRounds::Solve(std::span<const EntryId> dests, const CriteriaSet& criteria, Toward& toward,
                        StationId start) const {
  toward.dests.assign(dests.begin(), dests.end());
  toward.start = start;
  Prepare(criteria, toward, true);
  ForCriteriaCount(toward.criteria.size, [&](auto count) {
    if (toward.dests.size() > 1) {
      SolveFor<count(), true>(toward);
    } else {
      SolveFor<count(), false>(toward);
    }
  });
}

void RouteRounds::SolveFigures(std::span<const EntryId> dests, const CriteriaSet& criteria,
                               Toward& toward) const {
  toward.dests.assign(dests.begin(), dests.end());
  toward.start = StationId();
  Prepare(criteria, toward, false);
  ForCriteriaCount(toward.criteria.size, [&](auto count) { SolveFiguresFor<count()>(toward); });
}

// Per line, running minima forwards and backwards over the last budget's summaries for every
// criterion solved and, when the transfers criterion is read from the distance criterion, over the
// summaries of the least budget that reaches a destination from the line; then the plain rides on
// a destination's line.
template <std::size_t K, bool kDerive>
void RouteRounds::LeastFromEveryEntryFor(const Toward& toward, std::span<Packed> out) const {
  const std::size_t cpCount = cpEntry_.size();
  const Packed* layers = toward.best.data();
  const Packed* last = layers + static_cast<std::size_t>(kMostChanges - 1) * cpCount * K;
  std::array<std::size_t, K> c{};
  std::size_t distance = 0;
  ForEachSlot<K>([&](std::size_t k) {
    c[k] = toward.criteria.index[k];
    distance = c[k] == kDistanceCriterion ? k : distance;
  });
  constexpr std::size_t kColumns = kCriterionCount;
  for (std::size_t slot = 0; slot < network_->LineCount(); ++slot) {
    const RideLine& line = network_->Lines()[slot];
    const auto first = static_cast<std::size_t>(line.first.value());
    const auto end = first + static_cast<std::size_t>(line.count);
    bool onDestLine = false;
    for (const EntryId dest : toward.dests)
      onDestLine = onDestLine || network_->Entry(dest).line.index() == slot;
    // The least budget that reaches a destination from the line: 0 on a destination's line, where
    // only the plain ride has no change.
    const Packed* fewest = nullptr;
    if constexpr (kDerive) {
      for (int budget = 1; budget <= kMostChanges && !onDestLine && fewest == nullptr; ++budget) {
        const Packed* layer = layers + static_cast<std::size_t>(budget - 1) * cpCount * K;
        for (std::size_t g = lineCpBegin_[slot]; g < lineCpBegin_[slot + 1]; ++g) {
          if (layer[g * K + distance] < kNoRouteBelow) fewest = layer;
        }
      }
    }
    std::array<Packed, K> run{};
    Packed runFewest = kNoRoute;
    run.fill(kNoRoute);
    for (std::size_t e = first; e < end; ++e) {
      const std::int32_t g = cpOfEntry_[e];
      const Packed* here = &along_[e * kCriterionCount];
      // Written before the entry's own change point is taken in: a route leaves by a ride.
      ForEachSlot<K>([&](std::size_t k) { out[e * kColumns + c[k]] = run[k] + here[c[k]]; });
      if constexpr (kDerive) out[e * kColumns + kTransfersCriterion] = runFewest + here[kDistanceCriterion];
      if (g >= 0) {
        const Packed* best = &last[static_cast<std::size_t>(g) * K];
        ForEachSlot<K>([&](std::size_t k) { run[k] = std::min(run[k], best[k] - here[c[k]]); });
        if (kDerive && fewest != nullptr)
          runFewest = std::min(runFewest,
                               fewest[static_cast<std::size_t>(g) * K + distance] - here[kDistanceCriterion]);
      }
    }
    run.fill(kNoRoute);
    runFewest = kNoRoute;
    for (std::size_t e = end; e-- > first;) {
      const std::int32_t g = cpOfEntry_[e];
      const Packed* here = &along_[e * kCriterionCount];
      ForEachSlot<K>([&](std::size_t k) {
        Packed& least = out[e * kColumns + c[k]];
        least = std::min(least, run[k] - here[c[k]]);
      });
      if constexpr (kDerive) {
        Packed& least = out[e * kColumns + kTransfersCriterion];
        least = std::min(least, runFewest - here[kDistanceCriterion]);
      }
      if (g >= 0) {
        const Packed* best = &last[static_cast<std::size_t>(g) * K];
        ForEachSlot<K>([&](std::size_t k) { run[k] = std::min(run[k], best[k] + here[c[k]]); });
        if (kDerive && fewest != nullptr)
          runFewest = std::min(runFewest,
                               fewest[static_cast<std::size_t>(g) * K + distance] + here[kDistanceCriterion]);
      }
    }
    for (std::size_t e = first; e < end; ++e) {
      const EntryId from(static_cast<EntryId::Value>(e));
      if (onDestLine) {
        for (const EntryId dest : toward.dests) {
          if (network_->Entry(dest).line.index() != slot) continue;
          ForEachSlot<K>([&](std::size_t k) {
            Packed& least = out[e * kColumns + c[k]];
            least = std::min(least, RideOrder(c[k], from, dest));
          });
          if constexpr (kDerive) {
            Packed& least = out[e * kColumns + kTransfersCriterion];
            least = std::min(least, RideOrder(kDistanceCriterion, from, dest));
          }
        }
      }
      ForEachSlot<K>([&](std::size_t k) {
        Packed& least = out[e * kColumns + c[k]];
        least = least < kNoRouteBelow ? least : kNoRoute;
      });
      if constexpr (kDerive) {
        Packed& least = out[e * kColumns + kTransfersCriterion];
        least =
            least < kNoRouteBelow ? Pack(kTransfersCriterion, Unpack(kDistanceCriterion, least)) : kNoRoute;
      }
    }
  }
}

void RouteRounds::LeastFromEveryEntry(const Toward& toward, std::span<Packed> out) const {
  const std::span<const std::uint8_t> solved(toward.criteria.index.data(), toward.criteria.size);
  const bool derive = std::find(solved.begin(), solved.end(), kDistanceCriterion) != solved.end() &&
                      std::find(solved.begin(), solved.end(), kTransfersCriterion) == solved.end();
  // Deriving needs a criterion left unsolved (transfers), so the count of every criterion never derives.
  ForCriteriaCount(toward.criteria.size, [&](auto count) {
    if constexpr (count() < kCriterionCount) {
      if (derive) {
        LeastFromEveryEntryFor<count(), true>(toward, out);
        return;
      }
    }
    LeastFromEveryEntryFor<count(), false>(toward, out);
  });
}

void RouteRounds::BestFromAll(EntryId start, const Toward& toward, std::span<Start> out, std::size_t distance,
                              Start* fewestChanges) const {
  const std::size_t kCount = toward.criteria.size;
  const std::size_t cpCount = cpEntry_.size();
  const RideEntry& from = network_->Entry(start);
  const bool many = !toward.bestDest.empty();
  const std::size_t firstCp = lineCpBegin_[from.line.index()];
  const std::size_t endCp = lineCpBegin_[from.line.index() + 1];
  // (figures, destination entry) compared in that order: of equal routes the one toward the
  // earlier destination entry comes first.
  const auto less = [](Packed a, std::int32_t aDest, const Start& b) {
    return a < b.order || (a == b.order && aDest < b.dest);
  };
  if (fewestChanges != nullptr) *fewestChanges = Start{};
  for (std::size_t k = 0; k < kCount; ++k) {
    const std::size_t c = toward.criteria.index[k];
    out[k] = Start{};
    for (std::size_t j = 0; j < toward.dests.size(); ++j) {
      if (network_->Entry(toward.dests[j]).line != from.line) continue;
      const Packed ride = RideOrder(c, start, toward.dests[j]);
      if (less(ride, static_cast<std::int32_t>(j), out[k]))
        out[k] = {ride, 0, -1, static_cast<std::int32_t>(j)};
    }
    const bool fewest = fewestChanges != nullptr && k == distance;
    if (fewest && out[k].budget == 0) *fewestChanges = out[k];
    const Packed here = Along(c, start);
    for (int budget = 1; budget <= kMostChanges; ++budget) {
      const std::size_t layer = static_cast<std::size_t>(budget - 1) * cpCount * kCount;
      const Packed* best = toward.best.data() + layer;
      const std::int32_t* bestDest = many ? toward.bestDest.data() + layer : nullptr;
      Start least;
      for (std::size_t g = firstCp; g < endCp; ++g) {
        if (cpEntry_[g] == start) continue;  // a route leaves its start by a ride
        const Packed route = Distance(here, Along(c, cpEntry_[g])) + best[g * kCount + k];
        const std::int32_t dest = many ? bestDest[g * kCount + k] : 0;
        if (less(route, dest, least))
          least = {route, static_cast<std::int8_t>(budget), static_cast<std::int32_t>(g), dest};
      }
      if (least.order >= kNoRouteBelow) continue;
      if (fewest && fewestChanges->budget < 0) *fewestChanges = least;
      if (less(least.order, least.dest, out[k])) out[k] = least;
    }
  }
  if (fewestChanges != nullptr && fewestChanges->budget >= 0)
    fewestChanges->order = Pack(kTransfersCriterion, Unpack(kDistanceCriterion, fewestChanges->order));
}

void RouteRounds::BestFromEveryEntry(const Toward& toward, std::span<Start> out) const {
  const std::size_t kCount = toward.criteria.size;
  const std::size_t cpCount = cpEntry_.size();
  const std::size_t layerSize = cpCount * kCount;
  const bool many = !toward.bestDest.empty();
  for (std::size_t e = 0; e < network_->EntryCount() * kCount; ++e) out[e] = Start{};
  // The plain rides, toward each destination entry on the line in turn: of equal ones the
  // earlier entry's stays.
  for (std::size_t j = 0; j < toward.dests.size(); ++j) {
    const EntryId dest = toward.dests[j];
    const RideLine& line = network_->Line(network_->Entry(dest).line);
    for (std::int32_t i = 0; i < line.count; ++i) {
      const EntryId id(static_cast<EntryId::Value>(line.first.value() + i));
      for (std::size_t k = 0; k < kCount; ++k) {
        const Packed ride = RideOrder(toward.criteria.index[k], id, dest);
        Start& top = out[id.index() * kCount + k];
        if (ride < top.order) top = {ride, 0, -1, static_cast<std::int32_t>(j)};
      }
    }
  }
  // A budget's summaries are never worse than the one's before (its routes include theirs), so
  // the last budget's hold every change point's best, first reached at the earliest budget whose
  // summary equals it. Of equal routes the one toward the earlier destination entry comes first,
  // then the earliest budget, then the earliest change point: one pass each way along a line over
  // (figures, entry, budget) finds what a pass per budget would.
  const Packed* last = toward.best.data() + static_cast<std::size_t>(kMostChanges - 1) * layerSize;
  const std::int32_t* lastDest =
      many ? toward.bestDest.data() + static_cast<std::size_t>(kMostChanges - 1) * layerSize : nullptr;
  thread_local std::vector<std::int8_t> firstBudget;
  firstBudget.resize(layerSize);
  for (std::size_t i = 0; i < layerSize; ++i) {
    int budget = 1;
    while (budget < kMostChanges) {
      const std::size_t at = static_cast<std::size_t>(budget - 1) * layerSize + i;
      if (toward.best[at] == last[i] && (!many || toward.bestDest[at] == lastDest[i])) break;
      ++budget;
    }
    firstBudget[i] = static_cast<std::int8_t>(budget);
  }
  // (figures, destination entry, budget) compared in that order.
  struct Key {
    Packed order = kNoRoute;
    std::int32_t dest = 0;
    std::int8_t budget = kMostChanges;
  };
  const auto before = [](const Key& a, const Key& b) {
    return a.order < b.order ||
           (a.order == b.order && (a.dest < b.dest || (a.dest == b.dest && a.budget < b.budget)));
  };
  const auto same = [](const Key& a, const Key& b) {
    return a.order == b.order && a.dest == b.dest && a.budget == b.budget;
  };
  thread_local std::vector<Key> forward;
  thread_local std::vector<std::int32_t> forwardCp;
  for (std::size_t slot = 0; slot < network_->LineCount(); ++slot) {
    const RideLine& line = network_->Lines()[slot];
    const std::size_t firstCp = lineCpBegin_[slot];
    if (firstCp == lineCpBegin_[slot + 1]) continue;
    const auto first = static_cast<std::size_t>(line.first.value());
    const auto count = static_cast<std::size_t>(line.count);
    forward.resize(count);
    forwardCp.resize(count);
    for (std::size_t k = 0; k < kCount; ++k) {
      const std::size_t c = toward.criteria.index[k];
      Key run;
      std::int32_t runCp = -1;
      for (std::size_t i = 0; i < count; ++i) {
        const Packed here = along_[(first + i) * kCriterionCount + c];
        // Taken in after the entry's own figures: a route leaves its start by a ride.
        forward[i] = runCp >= 0 ? Key{run.order + here, run.dest, run.budget} : Key{};
        forwardCp[i] = runCp;
        const std::int32_t g = cpOfEntry_[first + i];
        if (g >= 0) {
          const std::size_t at = static_cast<std::size_t>(g) * kCount + k;
          const Key route{last[at] - here, many ? lastDest[at] : 0, firstBudget[at]};
          if (last[at] < kNoRouteBelow && (runCp < 0 || before(route, run))) {
            run = route;
            runCp = g;
          }
        }
      }
      run = Key{};
      runCp = -1;
      for (std::size_t i = count; i-- > 0;) {
        const Packed here = along_[(first + i) * kCriterionCount + c];
        Key least = forward[i];
        std::int32_t leastCp = forwardCp[i];
        if (runCp >= 0) {
          const Key after{run.order - here, run.dest, run.budget};
          if (leastCp < 0 || before(after, least)) {
            least = after;
            leastCp = runCp;
          }
        }
        Start& top = out[(first + i) * kCount + k];
        if (leastCp >= 0 && (least.order < top.order || (least.order == top.order && least.dest < top.dest)))
          top = {least.order, least.budget, leastCp, least.dest};
        const std::int32_t g = cpOfEntry_[first + i];
        if (g >= 0) {
          const std::size_t at = static_cast<std::size_t>(g) * kCount + k;
          const Key route{last[at] + here, many ? lastDest[at] : 0, firstBudget[at]};
          // Backwards, of equal ones the earlier change point is met later.
          if (last[at] < kNoRouteBelow && (runCp < 0 || before(route, run) || same(route, run))) {
            run = route;
            runCp = g;
          }
        }
      }
    }
  }
}

RideLeg RouteRounds::Leg(EntryId from, EntryId to) const {
  const RideEntry& a = network_->Entry(from);
  const RideEntry& b = network_->Entry(to);
  return {a.line, from, to, std::abs(b.metresBefore - a.metresBefore),
          static_cast<std::int16_t>(std::abs(b.minutesBefore - a.minutesBefore))};
}

void RouteRounds::AppendLegs(EntryId start, const Start& found, const Toward& toward, std::size_t k,
                             std::vector<RideLeg>& legs) const {
  if (found.budget < 0) return;
  const EntryId dest = toward.dests[static_cast<std::size_t>(found.dest)];
  if (found.budget == 0) {
    legs.push_back(Leg(start, dest));
    return;
  }
  const std::size_t kCount = toward.criteria.size;
  const std::size_t cpCount = cpEntry_.size();
  const std::size_t nodeCount = nodeEntry_.size();
  const std::span<const ChangeStep> steps = network_->Steps();
  EntryId at = start;
  std::int32_t g = found.changePoint;
  for (int budget = static_cast<int>(static_cast<unsigned char>(found.budget));; --budget) {
    legs.push_back(Leg(at, cpEntry_[g]));
    const std::int32_t code =
        toward
            .by[(static_cast<std::size_t>(budget - 1) * cpCount + static_cast<std::size_t>(g)) * kCount + k];
    const ChangeStep& step = steps[static_cast<std::size_t>(code / 2)];
    if (step.walk) legs.push_back({step.line, step.from, step.to, step.metres, step.minutes, true});
    if (code % 2 == 0) {
      legs.push_back(Leg(step.to, dest));
      return;
    }
    at = step.to;
    const auto node = static_cast<std::size_t>(stepNode_[static_cast<std::size_t>(code / 2)]);
    g = toward.nodeBy[(static_cast<std::size_t>(budget - 2) * nodeCount + node) * kCount + k];
  }
}

bool RouteRounds::SameSteps(const Start& found, const Toward& toward, std::size_t k, std::size_t l) const {
  if (found.budget <= 0) return true;  // no route, or the plain ride
  const std::size_t kCount = toward.criteria.size;
  const std::size_t cpCount = cpEntry_.size();
  const std::size_t nodeCount = nodeEntry_.size();
  std::int32_t g = found.changePoint;
  for (int budget = static_cast<int>(static_cast<unsigned char>(found.budget));; --budget) {
    const std::int32_t* codes =
        &toward.by[(static_cast<std::size_t>(budget - 1) * cpCount + static_cast<std::size_t>(g)) * kCount];
    const std::int32_t code = codes[k];
    if (codes[l] != code) return false;
    if (code % 2 == 0) return true;
    const auto node = static_cast<std::size_t>(stepNode_[static_cast<std::size_t>(code / 2)]);
    const std::int32_t* next =
        &toward.nodeBy[(static_cast<std::size_t>(budget - 2) * nodeCount + node) * kCount];
    g = next[k];
    if (next[l] != g) return false;
  }
}

RouteRounds::Walked RouteRounds::WalksOf(const Start& found, const Toward& toward, std::size_t k,
                                         StationId station) const {
  Walked walked;
  if (found.budget <= 0) return walked;
  const std::size_t kCount = toward.criteria.size;
  const std::size_t cpCount = cpEntry_.size();
  const std::size_t nodeCount = nodeEntry_.size();
  const std::span<const ChangeStep> steps = network_->Steps();
  std::int32_t g = found.changePoint;
  for (int budget = static_cast<int>(static_cast<unsigned char>(found.budget));; --budget) {
    const std::int32_t code =
        toward
            .by[(static_cast<std::size_t>(budget - 1) * cpCount + static_cast<std::size_t>(g)) * kCount + k];
    const auto s = static_cast<std::size_t>(code / 2);
    if (steps[s].walk) {
      walked.metres += steps[s].metres;
      walked.fromStation = walked.fromStation || walkFrom_[s] == station;
    }
    if (code % 2 == 0) return walked;
    const auto node = static_cast<std::size_t>(stepNode_[s]);
    g = toward.nodeBy[(static_cast<std::size_t>(budget - 2) * nodeCount + node) * kCount + k];
  }
}

}  // namespace velquon
