#include "engine/route_rounds.h"

#include <algorithm>
#include <cstdlib>

namespace velquon {

namespace {

// What a change adds to the route it leads into: one transfer, and the step's own length. A walk
// also passes one more station: both of its ends count among the stations passed.
Packed ChangeOrder(std::size_t c, const ChangeStep& step) {
  return Pack(c, {step.metres, step.minutes, 1, step.walk ? 1 : 0});
}

// One more key: a ride writes one key per entry it passes, both ends included.
Packed OneKey(std::size_t c) {
  return Pack(c, {0, 0, 0, 1});
}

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
      stepChange_.push_back(ChangeOrder(c, step));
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
}

Packed RouteRounds::RideOrder(std::size_t c, EntryId from, EntryId to) const {
  return Distance(Along(c, from), Along(c, to)) + OneKey(c);
}

void RouteRounds::Solve(EntryId dest, const CriteriaSet& criteria, Toward& toward, bool steps,
                        StationId start) const {
  const std::size_t kCount = criteria.size;
  const std::size_t cpCount = cpEntry_.size();
  const std::size_t nodeCount = nodeEntry_.size();
  toward.dest = dest;
  toward.criteria = criteria;
  toward.best.resize(kMostChanges * cpCount * kCount);
  toward.by.resize(steps ? kMostChanges * cpCount * kCount : 0);
  toward.node.resize((kMostChanges - 1) * nodeCount * kCount);
  toward.nodeBy.resize(steps ? (kMostChanges - 1) * nodeCount * kCount : 0);

  const LineSlot destLine = network_->Entry(dest).line;

  switch (criteria.size) {
    case 1:
      SolveFor<1>(destLine, toward, steps, start);
      break;
    case 2:
      SolveFor<2>(destLine, toward, steps, start);
      break;
    case 3:
      SolveFor<3>(destLine, toward, steps, start);
      break;
    default:
      SolveFor<4>(destLine, toward, steps, start);
      break;
  }
}

template <std::size_t K>
void RouteRounds::SolveFor(LineSlot destLine, Toward& toward, bool steps, StationId start) const {
  if (steps) {
    SolveFor<K, true>(destLine, toward, start);
  } else {
    SolveFor<K, false>(destLine, toward, start);
  }
}

// The criteria side by side in every loop: their running minima are independent, so the
// processor works on them at once. The comparisons go either way about as often: they are
// written as selections, which the compiler turns into conditional moves rather than branches
// it would mispredict.
//
// A budget whose routes are no better than the budget below's, at every change point, ends the
// solve: the summaries of every node are then those of the budget below, so each further budget
// is solved from the same summaries as this one and comes out the same, steps and all. Its layers
// are copied instead.
template <std::size_t K, bool kSteps>
void RouteRounds::SolveFor(LineSlot destLine, Toward& toward, StationId start) const {
  const std::size_t cpCount = cpEntry_.size();
  const std::size_t nodeCount = nodeEntry_.size();
  const std::span<const ChangeStep> networkSteps = network_->Steps();
  const bool walks = network_->HasWalks();
  const StationId destStation = network_->Entry(toward.dest).station;
  std::array<std::size_t, K> c{};
  std::array<Packed, K> rideEnd{};
  std::array<Packed, K> twoKeys{};
  for (std::size_t k = 0; k < K; ++k) {
    c[k] = toward.criteria.index[k];
    rideEnd[k] = Along(c[k], toward.dest) + OneKey(c[k]);
    twoKeys[k] = 2 * OneKey(c[k]);
  }
  for (int budget = 1; budget <= kMostChanges; ++budget) {
    const std::size_t layer = static_cast<std::size_t>(budget - 1);
    Packed* best = toward.best.data() + layer * cpCount * K;
    std::int32_t* by = kSteps ? toward.by.data() + layer * cpCount * K : nullptr;
    const Packed* below = budget > 1 ? toward.node.data() + (layer - 1) * nodeCount * K : nullptr;

    // At each change point, its changes in order: onto the destination's line the ride there
    // first, then (budget left) whatever follows the change.
    for (std::size_t g = 0; g < cpCount; ++g) {
      std::array<Packed, K> least{};
      std::array<std::int32_t, K> leastBy{};
      least.fill(kNoRoute);
      leastBy.fill(-1);
      for (std::uint32_t step = cpStepBegin_[g]; step < cpStepBegin_[g + 1]; ++step) {
        const auto s = static_cast<std::int32_t>(step);
        if (walks && walkFrom_[step].valid() && (walkTo_[step] == destStation || walkFrom_[step] == start))
          continue;
        // The ride after the step passes a stop.
        if (stepLine_[step] == destLine && networkSteps[step].to != toward.dest) {
          for (std::size_t k = 0; k < K; ++k) {
            const Packed there = stepToAlong_[step * kCriterionCount + c[k]];
            const Packed ride = (there < rideEnd[k] ? rideEnd[k] - there : there - rideEnd[k] + twoKeys[k]) +
                                stepChange_[step * kCriterionCount + c[k]];
            const bool take = ride < least[k];
            least[k] = take ? ride : least[k];
            leastBy[k] = take ? 2 * s : leastBy[k];
          }
        }
        if (below != nullptr) {
          const Packed* next = &below[static_cast<std::size_t>(stepNode_[step]) * K];
          for (std::size_t k = 0; k < K; ++k) {
            const Packed route = next[k] + stepChange_[step * kCriterionCount + c[k]];
            const bool take = route < least[k];
            least[k] = take ? route : least[k];
            leastBy[k] = take ? 2 * s + 1 : leastBy[k];
          }
        }
      }
      for (std::size_t k = 0; k < K; ++k) {
        best[g * K + k] = least[k] < kNoRouteBelow ? least[k] : kNoRoute;
        if constexpr (kSteps) by[g * K + k] = leastBy[k];
      }
    }
    if (budget == kMostChanges) break;
    if (budget > 1 && std::equal(best, best + cpCount * K, best - cpCount * K)) {
      CopyLayers(toward.best, cpCount * K, layer);
      CopyLayers(toward.node, nodeCount * K, layer - 1);
      if constexpr (kSteps) {
        CopyLayers(toward.by, cpCount * K, layer);
        CopyLayers(toward.nodeBy, nodeCount * K, layer - 1);
      }
      break;
    }

    // From every node, the best change point of its line: before it (a running minimum
    // forwards, the earliest of equal ones kept) or after it (backwards, again the earliest
    // kept); on a tie the one before wins, being earlier in list order. The node's own change
    // point is not among them: the ride from a node passes a stop.
    Packed* node = toward.node.data() + layer * nodeCount * K;
    std::int32_t* nodeBy = kSteps ? toward.nodeBy.data() + layer * nodeCount * K : nullptr;
    for (std::size_t line = 0; line + 1 < lineNodeBegin_.size(); ++line) {
      const std::size_t first = lineNodeBegin_[line];
      const std::size_t end = lineNodeBegin_[line + 1];
      std::array<Packed, K> run{};
      std::array<std::int32_t, K> runCp{};
      run.fill(kNoRoute);
      runCp.fill(-1);
      for (std::size_t i = first; i < end; ++i) {
        const std::int32_t g = nodeCp_[i];
        for (std::size_t k = 0; k < K; ++k) {
          const Packed here = nodeAlong_[i * kCriterionCount + c[k]];
          node[i * K + k] = run[k] + here;
          if constexpr (kSteps) nodeBy[i * K + k] = runCp[k];
          if (g >= 0) {
            const Packed w = best[static_cast<std::size_t>(g) * K + k] - here;
            const bool take = w < run[k];
            run[k] = take ? w : run[k];
            runCp[k] = take ? g : runCp[k];
          }
        }
      }
      run.fill(kNoRoute);
      runCp.fill(-1);
      for (std::size_t i = end; i-- > first;) {
        const std::int32_t g = nodeCp_[i];
        for (std::size_t k = 0; k < K; ++k) {
          const Packed here = nodeAlong_[i * kCriterionCount + c[k]];
          const Packed after = run[k] - here;
          Packed slot = node[i * K + k];
          const bool take = after < slot;
          if constexpr (kSteps) nodeBy[i * K + k] = take ? runCp[k] : nodeBy[i * K + k];
          slot = take ? after : slot;
          node[i * K + k] = slot < kNoRouteBelow ? slot : kNoRoute;
          if (g >= 0) {
            const Packed w = best[static_cast<std::size_t>(g) * K + k] + here;
            const bool take = w <= run[k];
            run[k] = take ? w : run[k];
            runCp[k] = take ? g : runCp[k];
          }
        }
      }
    }
  }
}

void RouteRounds::BestFromEveryEntry(const Toward& toward, std::span<Start> out) const {
  const std::size_t kCount = toward.criteria.size;
  const std::size_t cpCount = cpEntry_.size();
  const LineSlot destLine = network_->Entry(toward.dest).line;
  for (std::size_t e = 0; e < network_->EntryCount(); ++e) {
    const EntryId id(static_cast<EntryId::Value>(e));
    const bool sameLine = network_->Entry(id).line == destLine;
    for (std::size_t k = 0; k < kCount; ++k)
      out[e * kCount + k] =
          sameLine ? Start{RideOrder(toward.criteria.index[k], id, toward.dest), 0, -1} : Start{};
  }
  std::vector<Packed> forward;
  std::vector<std::int32_t> forwardCp;
  for (std::size_t slot = 0; slot < network_->LineCount(); ++slot) {
    const RideLine& line = network_->Lines()[slot];
    const std::size_t firstCp = lineCpBegin_[slot];
    if (firstCp == lineCpBegin_[slot + 1]) continue;
    const auto first = static_cast<std::size_t>(line.first.value());
    const auto count = static_cast<std::size_t>(line.count);
    forward.resize(count);
    forwardCp.resize(count);
    for (int budget = 1; budget <= kMostChanges; ++budget) {
      const Packed* best = toward.best.data() + static_cast<std::size_t>(budget - 1) * cpCount * kCount;
      for (std::size_t k = 0; k < kCount; ++k) {
        const std::size_t c = toward.criteria.index[k];
        Packed runBest = kNoRoute;
        std::int32_t runCp = -1;
        for (std::size_t i = 0; i < count; ++i) {
          // Taken in after the entry's own figures: a route leaves its start by a ride.
          forward[i] = runCp >= 0 ? runBest + along_[(first + i) * kCriterionCount + c] : kNoRoute;
          forwardCp[i] = runCp;
          const std::int32_t g = cpOfEntry_[first + i];
          if (g >= 0) {
            const Packed w = best[static_cast<std::size_t>(g) * kCount + k];
            if (w < kNoRouteBelow && w - along_[(first + i) * kCriterionCount + c] < runBest) {
              runBest = w - along_[(first + i) * kCriterionCount + c];
              runCp = g;
            }
          }
        }
        runBest = kNoRoute;
        runCp = -1;
        for (std::size_t i = count; i-- > 0;) {
          const Packed here = along_[(first + i) * kCriterionCount + c];
          Packed least = forward[i];
          std::int32_t leastCp = forwardCp[i];
          if (runCp >= 0 && runBest - here < least) {
            least = runBest - here;
            leastCp = runCp;
          }
          Start& top = out[(first + i) * kCount + k];
          if (leastCp >= 0 && least < top.order) top = {least, static_cast<std::int8_t>(budget), leastCp};
          const std::int32_t g = cpOfEntry_[first + i];
          if (g >= 0) {
            const Packed w = best[static_cast<std::size_t>(g) * kCount + k];
            if (w < kNoRouteBelow && w + here <= runBest) {
              runBest = w + here;
              runCp = g;
            }
          }
        }
      }
    }
  }
}

void RouteRounds::LeastFromEveryEntry(const Toward& toward, std::span<Packed> out) const {
  const std::size_t kCount = toward.criteria.size;
  const std::size_t cpCount = cpEntry_.size();
  const LineSlot destLine = network_->Entry(toward.dest).line;
  const Packed* best = toward.best.data() + static_cast<std::size_t>(kMostChanges - 1) * cpCount * kCount;
  for (std::size_t slot = 0; slot < network_->LineCount(); ++slot) {
    const RideLine& line = network_->Lines()[slot];
    const auto first = static_cast<std::size_t>(line.first.value());
    const auto count = static_cast<std::size_t>(line.count);
    const bool onDestLine = LineSlot(static_cast<LineSlot::Value>(slot)) == destLine;
    for (std::size_t k = 0; k < kCount; ++k) {
      const std::size_t c = toward.criteria.index[k];
      Packed run = kNoRoute;
      for (std::size_t i = 0; i < count; ++i) {
        const std::size_t e = first + i;
        const Packed here = along_[e * kCriterionCount + c];
        const std::int32_t g = cpOfEntry_[e];
        out[e * kCount + k] = run + here;  // before its own change point: a route leaves by a ride
        if (g >= 0) run = std::min(run, best[static_cast<std::size_t>(g) * kCount + k] - here);
      }
      run = kNoRoute;
      for (std::size_t i = count; i-- > 0;) {
        const std::size_t e = first + i;
        const Packed here = along_[e * kCriterionCount + c];
        const std::int32_t g = cpOfEntry_[e];
        Packed least = std::min(out[e * kCount + k], run - here);
        if (g >= 0) run = std::min(run, best[static_cast<std::size_t>(g) * kCount + k] + here);
        if (onDestLine)
          least = std::min(least, RideOrder(c, EntryId(static_cast<EntryId::Value>(e)), toward.dest));
        out[e * kCount + k] = least < kNoRouteBelow ? least : kNoRoute;
      }
    }
  }
}

void RouteRounds::BestFromAll(EntryId start, const Toward& toward, std::span<Start> out) const {
  const std::size_t kCount = toward.criteria.size;
  const std::size_t cpCount = cpEntry_.size();
  const RideEntry& from = network_->Entry(start);
  const bool sameLine = from.line == network_->Entry(toward.dest).line;
  const std::size_t firstCp = lineCpBegin_[from.line.index()];
  const std::size_t endCp = lineCpBegin_[from.line.index() + 1];
  for (std::size_t k = 0; k < kCount; ++k) {
    const std::size_t c = toward.criteria.index[k];
    out[k] = sameLine ? Start{RideOrder(c, start, toward.dest), 0, -1} : Start{};
    const Packed here = Along(c, start);
    for (int budget = 1; budget <= kMostChanges; ++budget) {
      const Packed* best = toward.best.data() + static_cast<std::size_t>(budget - 1) * cpCount * kCount;
      Packed least = kNoRoute;
      std::int32_t leastCp = -1;
      for (std::size_t g = firstCp; g < endCp; ++g) {
        if (cpEntry_[g] == start) continue;  // a route leaves its start by a ride
        const Packed route = Distance(here, Along(c, cpEntry_[g])) + best[g * kCount + k];
        const bool take = route < least;
        least = take ? route : least;
        leastCp = take ? static_cast<std::int32_t>(g) : leastCp;
      }
      if (least < kNoRouteBelow && least < out[k].order)
        out[k] = {least, static_cast<std::int8_t>(budget), leastCp};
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
  if (found.budget == 0) {
    legs.push_back(Leg(start, toward.dest));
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
      legs.push_back(Leg(step.to, toward.dest));
      return;
    }
    at = step.to;
    const auto node = static_cast<std::size_t>(stepNode_[static_cast<std::size_t>(code / 2)]);
    g = toward.nodeBy[(static_cast<std::size_t>(budget - 2) * nodeCount + node) * kCount + k];
  }
}

}  // namespace velquon
