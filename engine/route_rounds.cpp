/*
 * Finds the best routes to a destination in rounds over the number of changes. The constructor
 * lays the network out in flat arrays of change points, nodes (the entries where a change leaves
 * or arrives) and steps. Solve or SolveFigures then fills a Toward with one layer of summaries per
 * change budget, each built from the layer below, and the readers add the first ride from a
 * start's line. AppendLegs, SameSteps and WalksOf follow step codes that only Solve keeps, so they
 * cannot be used after SolveFigures. Results live in the Toward, not in this object, which points
 * to the network and must not outlive it.
 */
#include "engine/route_rounds.h"

#include <algorithm>
#include <cstdlib>
#include <type_traits>
#include <utility>

namespace velquon {

namespace {

// What a change adds to the route it leads into: one transfer, the step's own length and minutes,
// and what a change is worth in metres and stops (the figures compared; the ones shown leave it
// out again, see RouteRounds::Shown). A walk also passes one more station: both of its ends count
// among the stations passed.
Packed ChangeOrder(std::size_t c, const ChangeStep& step, const RideNetwork& network) {
  // The keys add up without counting a change station twice. A first ride from index 2 to a change
  // at 5 adds the difference, 3, and a ride after it from 7 to 9 adds 3 with both ends: 6 stations
  // passed. With a walk between them it is 7, since the walk's ends are two stations. ChangeStops
  // comes on top of that.
  return Pack(c, {step.metres + network.ChangeMetres(), step.minutes, 1,
                  (step.walk ? 1 : 0) + network.ChangeStops()});
}

// One more key: a ride writes one key per entry it passes, both ends included.
Packed OneKey(std::size_t c) {
  return Pack(c, {0, 0, 0, 1});
}

Packed Distance(Packed a, Packed b) {
  // The larger less the smaller, so a ride towards the front of a line has the same figures as the
  // ride the other way.
  return a < b ? b - a : a - b;
}

// Layer `from` (of `size` items) copied over every layer after it.
template <typename T>
void CopyLayers(std::vector<T>& layers, std::size_t size, std::size_t from) {
  // With empty layers the loop below would have no end, as (to + 1) * 0 never exceeds the size.
  if (size == 0) return;
  const auto begin = layers.begin() + static_cast<std::ptrdiff_t>(from * size);
  for (std::size_t to = from + 1; (to + 1) * size <= layers.size(); ++to)
    std::copy(begin, begin + static_cast<std::ptrdiff_t>(size),
              layers.begin() + static_cast<std::ptrdiff_t>(to * size));
}

}  // namespace

RouteRounds::RouteRounds(const RideNetwork& network) : network_(&network) {
  const std::size_t entryCount = network.EntryCount();
  // Totals from the front of the line, packed for each criterion, so the figures of a ride between
  // two entries of one line come from a single subtraction. The entry's index stands in the stops
  // field: from index 3 to index 8 the difference is 5, one less than the keys written, and OneKey
  // makes up for it.
  along_.resize(entryCount * kCriterionCount);
  for (std::size_t e = 0; e < entryCount; ++e) {
    const RideEntry& entry = network.Entry(EntryId(static_cast<EntryId::Value>(e)));
    for (std::size_t c = 0; c < kCriterionCount; ++c)
      along_[e * kCriterionCount + c] = Pack(c, {entry.metresBefore, entry.minutesBefore, 0, entry.index});
  }

  cpOfEntry_.assign(entryCount, -1);
  nodeOfEntry_.assign(entryCount, -1);
  std::vector<bool> isTarget(entryCount, false);
  // An entry where a change arrives has to be a node even when no change leaves from it: stepNode_
  // is looked up for the target of each step and must not hold -1.
  for (const ChangeStep& step : network.Steps()) isTarget[step.to.index()] = true;
  for (std::size_t slot = 0; slot < network.LineCount(); ++slot) {
    const RideLine& line = network.Lines()[slot];
    // Change points and nodes are numbered line by line, so those of one line are the range from
    // its begin to the next line's begin. The value pushed after the loop closes the range of the
    // last line.
    lineCpBegin_.push_back(static_cast<std::uint32_t>(cpEntry_.size()));
    lineNodeBegin_.push_back(static_cast<std::uint32_t>(nodeEntry_.size()));
    // The change points of a line are numbered before its nodes, because the node loop reads
    // cpOfEntry_ to decide which entries to take.
    for (const std::int32_t i : line.changePoints) {
      const EntryId id = network.EntryAt(LineSlot(static_cast<LineSlot::Value>(slot)), i);
      cpOfEntry_[id.index()] = static_cast<std::int32_t>(cpEntry_.size());
      cpEntry_.push_back(id);
    }
    // In list order, which the running minima of NodesFromBest depend on.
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
    // Only a walk gets stations here, so a valid walkFrom_ also serves as the test for a walk.
    walkFrom_.push_back(step.walk ? network.Entry(step.from).station : StationId());
    walkTo_.push_back(step.walk ? network.Entry(step.to).station : StationId());
    for (std::size_t c = 0; c < kCriterionCount; ++c) {
      stepChange_.push_back(ChangeOrder(c, step, network));
      stepToAlong_.push_back(Along(c, step.to));
    }
  }
  for (const EntryId cp : cpEntry_) {
    const std::span<const ChangeStep> steps = network.StepsAt(cp);
    // The offset of this change point's steps in the network's one list. The solves take the next
    // change point's offset as the end of the range, so that list has to hold the steps in the
    // order of cpEntry_, with nothing in between.
    cpStepBegin_.push_back(static_cast<std::uint32_t>(steps.data() - network.Steps().data()));
  }
  cpStepBegin_.push_back(static_cast<std::uint32_t>(network.Steps().size()));
  for (const EntryId e : nodeEntry_) {
    for (std::size_t c = 0; c < kCriterionCount; ++c) nodeAlong_.push_back(Along(c, e));
  }
}

Packed RouteRounds::RideOrder(std::size_t c, EntryId from, EntryId to) const {
  // The difference of the totals leaves out one end of the ride: from index 4 to index 6 it counts
  // 2 keys, while the ride writes 3.
  return Distance(Along(c, from), Along(c, to)) + OneKey(c);
}

// Sizes the tables for a solve. The destinations must be set before the call, since rideEnd is
// worked out from them. A table is laid out by layer, then change point or node, then slot, where
// a slot is the place of a criterion among those solved, not its number. In a reused Toward,
// resize keeps old values, so a solve has to write or copy every layer.
void RouteRounds::Prepare(const CriteriaSet& criteria, Toward& toward, bool steps) const {
  const std::size_t kCount = criteria.size;
  const std::size_t cpCount = cpEntry_.size();
  const std::size_t nodeCount = nodeEntry_.size();
  toward.criteria = criteria;
  toward.best.resize(kMostChanges * cpCount * kCount);
  // Without steps the code tables have no room, so such a solve must neither write nor read them.
  toward.by.resize(steps ? kMostChanges * cpCount * kCount : 0);
  // One layer less than the summaries have: nodes built from the last budget would only serve a
  // budget beyond it.
  toward.node.resize((kMostChanges - 1) * nodeCount * kCount);
  toward.nodeBy.resize(steps ? (kMostChanges - 1) * nodeCount * kCount : 0);
  toward.rideEnd.clear();
  for (const EntryId dest : toward.dests) {
    for (std::size_t k = 0; k < kCount; ++k)
      toward.rideEnd.push_back(Along(criteria.index[k], dest) + OneKey(criteria.index[k]));
  }
}

// Builds a node layer from a layer of summaries: the ride to a change point of the node's line
// plus that change point's summary, in one pass each way instead of trying every pair. With a
// change point at 300 m and 2000 m from there, the run holds 2000 - 300 = 1700; a node at 800 m
// adds its total and gets 2500, which is the 500 m ride and the 2000 m. Without kSteps, nodeBy is
// not touched and may be null.
template <std::size_t K, bool kSteps>
void RouteRounds::NodesFromBest(const std::array<std::size_t, K> c, const Packed* best, Packed* node,
                                std::int32_t* nodeBy) const {
  // From every node, the best change point of its line: before it (a running minimum
  // forwards, the earliest of equal ones kept) or after it (backwards, again the earliest
  // kept); on a tie the one before wins, being earlier in list order. The node's own change
  // point is not among them: the ride from a node passes a stop.
  for (std::size_t line = 0; line + 1 < lineNodeBegin_.size(); ++line) {
    const std::size_t first = lineNodeBegin_[line];
    const std::size_t end = lineNodeBegin_[line + 1];
    std::array<Packed, K> run{};
    std::array<std::int32_t, K> runCp{};
    run.fill(kNoRoute);
    runCp.fill(-1);
    for (std::size_t i = first; i < end; ++i) {
      const std::int32_t g = nodeCp_[i];
      const Packed* here = &nodeAlong_[i * kCriterionCount];
      ForEachSlot<K>([&](std::size_t k) {
        // Read before the node's own change point enters the run; swapping the two steps would let
        // a route change again where it has just arrived.
        node[i * K + k] = run[k] + here[c[k]];
        if constexpr (kSteps) nodeBy[i * K + k] = runCp[k];
        if (g >= 0) {
          const Packed w = best[static_cast<std::size_t>(g) * K + k] - here[c[k]];
          const bool take = w < run[k];
          run[k] = take ? w : run[k];
          if constexpr (kSteps) runCp[k] = take ? g : runCp[k];
        }
      });
    }
    run.fill(kNoRoute);
    runCp.fill(-1);
    for (std::size_t i = end; i-- > first;) {
      const std::int32_t g = nodeCp_[i];
      const Packed* here = &nodeAlong_[i * kCriterionCount];
      ForEachSlot<K>([&](std::size_t k) {
        // The mirror of the forward pass: a change point at 1200 m with 1000 m to go puts 2200 in
        // the run, and a node at 800 m takes its total off and gets 1400, the 400 m ride and the
        // 1000 m.
        const Packed after = run[k] - here[c[k]];
        Packed slot = node[i * K + k];
        const bool take = after < slot;
        if constexpr (kSteps) nodeBy[i * K + k] = take ? runCp[k] : nodeBy[i * K + k];
        slot = take ? after : slot;
        // A run that has met no route holds kNoRoute moved up or down by some total. Setting it
        // back to the exact mark keeps the shift from growing with the budgets, and lets whole
        // layers be compared for equality.
        node[i * K + k] = slot < kNoRouteBelow ? slot : kNoRoute;
        if (g >= 0) {
          const Packed w = best[static_cast<std::size_t>(g) * K + k] + here[c[k]];
          // Less or equal, where the forward pass has less: going backwards, the earlier change
          // point is met later and must still win a tie.
          const bool takeCp = w <= run[k];
          run[k] = takeCp ? w : run[k];
          if constexpr (kSteps) runCp[k] = takeCp ? g : runCp[k];
        }
      });
    }
  }
}

// Layer budget - 1 gets, at each change point, the least figures to the destination with at most
// `budget` changes, the one made there included. The code kept beside it is 2 * s when step s is
// followed by the ride to the destination, and 2 * s + 1 when the route goes on from that step's
// node. K must equal the number of criteria solved, being the stride of the tables.
template <std::size_t K>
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
  // Small: a station's entries.
  std::array<LineSlot, 8> destLines{};
  // With up to 8 destination entries their lines are read once, ahead of the loops; with more,
  // destLine asks the network at each use.
  const bool fewDests = destCount <= destLines.size();
  for (std::size_t j = 0; j < destCount && fewDests; ++j)
    destLines[j] = network_->Entry(toward.dests[j]).line;
  const auto destLine = [&](std::size_t j) {
    return fewDests ? destLines[j] : network_->Entry(toward.dests[j]).line;
  };
  for (int budget = 1; budget <= kMostChanges; ++budget) {
    const std::size_t layer = static_cast<std::size_t>(budget - 1);
    Packed* best = toward.best.data() + layer * cpCount * K;
    std::int32_t* by = toward.by.data() + layer * cpCount * K;
    // Budget 1 has no nodes below it, so its codes are all even. That is what ends the loops in
    // AppendLegs, SameSteps and WalksOf, which follow a route down one budget at a time.
    const Packed* below = budget > 1 ? toward.node.data() + (layer - 1) * nodeCount * K : nullptr;

    // At each change point, its changes in order: onto a destination's line the ride there
    // first, then (budget left) whatever follows the change.
    for (std::size_t g = 0; g < cpCount; ++g) {
      std::array<Packed, K> least{};
      std::array<std::int32_t, K> leastBy{};
      least.fill(kNoRoute);
      leastBy.fill(-1);
      for (std::uint32_t step = cpStepBegin_[g]; step < cpStepBegin_[g + 1]; ++step) {
        const auto s = static_cast<std::int32_t>(step);
        // A walk that arrives at the destination's station or leaves from the start's is passed
        // over. Because of the second, summaries solved with a valid start on a network with walks
        // hold for routes from that start only.
        if (walks && walkFrom_[step].valid() &&
            (walkTo_[step] == destStation || walkFrom_[step] == toward.start))
          continue;
        const Packed* change = &stepChange_[step * kCriterionCount];
        for (std::size_t j = 0; j < destCount; ++j) {
          // The ride after the step passes a stop.
          if (stepLine_[step] != destLine(j) || networkSteps[step].to == toward.dests[j]) continue;
          const Packed* end = &toward.rideEnd[j * K];
          const Packed* there = &stepToAlong_[step * kCriterionCount];
          ForEachSlot<K>([&](std::size_t k) {
            const Packed at = there[c[k]];
            // `end` already carries one key, so a destination further on takes a plain subtraction
            // and one behind needs two keys added. With the destination at index 5, `end` stands
            // at 6: from index 3 the ride has 6 - 3 = 3 keys, from index 8 it has 8 - 6 + 2 = 4.
            const Packed ride = (at < end[k] ? end[k] - at : at - end[k] + twoKeys[k]) + change[c[k]];
            // Strictly less, so the first of equal routes stays: the earlier step, and for one
            // step the ride to the destination before going on from the node.
            const bool take = ride < least[k];
            least[k] = take ? ride : least[k];
            leastBy[k] = take ? 2 * s : leastBy[k];
          });
        }
        if (below != nullptr) {
          const Packed* next = &below[static_cast<std::size_t>(stepNode_[step]) * K];
          ForEachSlot<K>([&](std::size_t k) {
            const Packed route = next[k] + change[c[k]];
            const bool take = route < least[k];
            least[k] = take ? route : least[k];
            leastBy[k] = take ? 2 * s + 1 : leastBy[k];
          });
        }
      }
      ForEachSlot<K>([&](std::size_t k) {
        best[g * K + k] = least[k] < kNoRouteBelow ? least[k] : kNoRoute;
        by[g * K + k] = leastBy[k];
      });
    }
    // No budget follows that could use nodes of the last one, and toward.node has no layer for
    // them.
    if (budget == kMostChanges) break;
    // A budget that improves nothing leaves the same nodes behind, and so the same summaries at
    // every later budget. The remaining layers are still filled, because readers go straight to
    // the last one. The node tables are copied from layer - 1, the last node layer written; the
    // one for this budget was not built.
    if (budget > 1 && std::equal(best, best + cpCount * K, best - cpCount * K)) {
      CopyLayers(toward.best, cpCount * K, layer);
      CopyLayers(toward.node, nodeCount * K, layer - 1);
      CopyLayers(toward.by, cpCount * K, layer);
      CopyLayers(toward.nodeBy, nodeCount * K, layer - 1);
      break;
    }

    NodesFromBest<K, true>(c, best, toward.node.data() + layer * nodeCount * K,
                           toward.nodeBy.data() + layer * nodeCount * K);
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
  // This is the layer of budget 1 itself, not working room: it is filled in place and read again
  // by each further budget. It must be set to kNoRoute first, since a reused Toward still holds
  // old figures and the loop below takes minima into it.
  Packed* direct = toward.best.data();
  std::fill(direct, direct + cpLayer, kNoRoute);
  for (std::size_t j = 0; j < toward.dests.size(); ++j) {
    const EntryId dest = toward.dests[j];
    const LineSlot destLine = network_->Entry(dest).line;
    const Packed* end = &toward.rideEnd[j * K];
    // The destinations can be the outer loop here: with no step codes kept, the order in which
    // equal routes are met does not show.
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
  // `layer` is the index of the summaries being built, for budget layer + 1; they need the nodes
  // of the layer before.
  for (std::size_t layer = 1; layer < kMostChanges; ++layer) {
    Packed* below = toward.node.data() + (layer - 1) * nodeLayer;
    NodesFromBest<K, false>(c, toward.best.data() + (layer - 1) * cpLayer, below, nullptr);
    if (layer > 1 && std::equal(below, below + nodeLayer, below - nodeLayer)) {
      // The summaries at layer - 1 were built from a node layer equal to this one, so building on
      // would give them again. Both copies therefore start there.
      CopyLayers(toward.best, cpLayer, layer - 1);
      CopyLayers(toward.node, nodeLayer, layer - 1);
      return;
    }
    Packed* best = toward.best.data() + layer * cpLayer;
    for (std::size_t g = 0; g < cpCount; ++g) {
      std::array<Packed, K> least{};
      // Starting from the direct routes keeps those with a single change in every budget, so a
      // larger budget is never worse than a smaller one.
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

// Calls body(std::integral_constant<std::size_t, K>{}) with K the number of criteria (1 to 4), so
// that each solve is compiled for the count it runs with.
template <typename Body>
void ForCriteriaCount(std::size_t count, Body&& body) {
  // K becomes the stride of tables that Prepare sized by the actual count. A count outside 1 to 4,
  // 0 included, would run as 4 and not match them, so the criteria set has to hold one to four.
  switch (count) {
    case 1:
      body(std::integral_constant<std::size_t, 1>{});
      break;
    case 2:
      body(std::integral_constant<std::size_t, 2>{});
      break;
    case 3:
      body(std::integral_constant<std::size_t, 3>{});
      break;
    default:
      body(std::integral_constant<std::size_t, 4>{});
      break;
  }
}

}  // namespace

void RouteRounds::Solve(EntryId dest, const CriteriaSet& criteria, Toward& toward, StationId start) const {
  toward.dests.assign(1, dest);
  toward.start = start;
  Prepare(criteria, toward, true);
  ForCriteriaCount(toward.criteria.size, [&](auto count) { SolveFor<count()>(toward); });
}

void RouteRounds::SolveFigures(std::span<const EntryId> dests, const CriteriaSet& criteria,
                               Toward& toward) const {
  toward.dests.assign(dests.begin(), dests.end());
  // Clears a start left over from an earlier Solve with the same Toward.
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
  // The last layer is enough for the least figures, as its routes include those of the smaller
  // budgets.
  const Packed* last = layers + static_cast<std::size_t>(kMostChanges - 1) * cpCount * K;
  std::array<std::size_t, K> c{};
  std::size_t distance = 0;
  ForEachSlot<K>([&](std::size_t k) {
    c[k] = toward.criteria.index[k];
    // The slot of the distance criterion. It has a meaning only with kDerive, which
    // LeastFromEveryEntry sets only when that criterion was solved.
    distance = c[k] == kDistanceCriterion ? k : distance;
  });
  // `out` has one column per criterion, placed by the criterion's number, while BestFromEveryEntry
  // places by slot. A column neither solved nor derived is left as it was.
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
      // If budget 1 reaches nothing from this line and budget 2 does, a route in the second layer
      // makes exactly two changes. With the number of changes equal, the order by distance alone
      // picks the best of them for the transfers criterion.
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
    // The second pass takes in the change points after the entry and lowers what the first pass
    // wrote. Ties need no rule here, since only figures are given out.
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
          // A plain ride stays on its line, so destination entries on other lines are passed over.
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
        // Compared in the distance order up to here; the figures are now packed again in the
        // transfers order, so the column reads like one solved for that criterion.
        Packed& least = out[e * kColumns + kTransfersCriterion];
        least =
            least < kNoRouteBelow ? Pack(kTransfersCriterion, Unpack(kDistanceCriterion, least)) : kNoRoute;
      }
    }
  }
}

void RouteRounds::LeastFromEveryEntry(const Toward& toward, std::span<Packed> out) const {
  const std::span<const std::uint8_t> solved(toward.criteria.index.data(), toward.criteria.size);
  // Derived only when distance was solved and transfers was not; otherwise the derived figures
  // would go into the column the solve itself fills.
  const bool derive = std::find(solved.begin(), solved.end(), kDistanceCriterion) != solved.end() &&
                      std::find(solved.begin(), solved.end(), kTransfersCriterion) == solved.end();
  switch (toward.criteria.size) {
    case 1:
      if (derive) {
        LeastFromEveryEntryFor<1, true>(toward, out);
      } else {
        LeastFromEveryEntryFor<1, false>(toward, out);
      }
      break;
    case 2:
      if (derive) {
        LeastFromEveryEntryFor<2, true>(toward, out);
      } else {
        LeastFromEveryEntryFor<2, false>(toward, out);
      }
      break;
    case 3:
      if (derive) {
        LeastFromEveryEntryFor<3, true>(toward, out);
      } else {
        LeastFromEveryEntryFor<3, false>(toward, out);
      }
      break;
    default:
      LeastFromEveryEntryFor<4, false>(toward, out);
      break;
  }
}

// Gives the best route from one entry for each solved criterion, by slot. `distance` is the slot
// of the distance criterion and matters only when fewestChanges is asked for: that one gets the
// shortest route at the first budget that reaches the destination at all.
void RouteRounds::BestFromAll(EntryId start, const Toward& toward, std::span<Start> out, std::size_t distance,
                              Start* fewestChanges) const {
  const std::size_t kCount = toward.criteria.size;
  const std::size_t cpCount = cpEntry_.size();
  const RideEntry& from = network_->Entry(start);
  const bool sameLine = from.line == network_->Entry(toward.Dest()).line;
  const std::size_t firstCp = lineCpBegin_[from.line.index()];
  const std::size_t endCp = lineCpBegin_[from.line.index() + 1];
  if (fewestChanges != nullptr) *fewestChanges = Start{};
  for (std::size_t k = 0; k < kCount; ++k) {
    const std::size_t c = toward.criteria.index[k];
    // On the destination's line the plain ride is the one to beat, with budget 0 and no change
    // point. Elsewhere the default Start stands, whose budget below 0 means no route.
    out[k] = sameLine ? Start{RideOrder(c, start, toward.Dest()), 0, -1} : Start{};
    const bool fewest = fewestChanges != nullptr && k == distance;
    if (fewest && sameLine) *fewestChanges = out[k];
    const Packed here = Along(c, start);
    for (int budget = 1; budget <= kMostChanges; ++budget) {
      const Packed* best = toward.best.data() + static_cast<std::size_t>(budget - 1) * cpCount * kCount;
      Packed least = kNoRoute;
      std::int32_t leastCp = -1;
      for (std::size_t g = firstCp; g < endCp; ++g) {
        if (cpEntry_[g] == start) continue;  // a route leaves its start by a ride
        // With the start at 1000 m, the change point at 1600 m and 900 m to go from there, the
        // route is 600 + 900 = 1500 m.
        const Packed route = Distance(here, Along(c, cpEntry_[g])) + best[g * kCount + k];
        const bool take = route < least;
        least = take ? route : least;
        leastCp = take ? static_cast<std::int32_t>(g) : leastCp;
      }
      // Taken once, at the first budget with a route: later budgets may be shorter but not with
      // fewer changes. After a plain ride the budget is already 0 and nothing replaces it.
      if (least < kNoRouteBelow && fewest && fewestChanges->budget < 0)
        *fewestChanges = {least, static_cast<std::int8_t>(budget), leastCp};
      // Strictly less, as in the scan above: equal routes keep the smaller budget, and within a
      // budget the earlier change point.
      if (least < kNoRouteBelow && least < out[k].order)
        out[k] = {least, static_cast<std::int8_t>(budget), leastCp};
    }
  }
  if (fewestChanges != nullptr && fewestChanges->budget >= 0)
    fewestChanges->order = Pack(kTransfersCriterion, Unpack(kDistanceCriterion, fewestChanges->order));
}

void RouteRounds::BestFromEveryEntry(const Toward& toward, std::span<Start> out) const {
  const std::size_t kCount = toward.criteria.size;
  const std::size_t cpCount = cpEntry_.size();
  const std::size_t layerSize = cpCount * kCount;
  const LineSlot destLine = network_->Entry(toward.Dest()).line;
  for (std::size_t e = 0; e < network_->EntryCount(); ++e) {
    const EntryId id(static_cast<EntryId::Value>(e));
    const bool sameLine = network_->Entry(id).line == destLine;
    for (std::size_t k = 0; k < kCount; ++k)
      out[e * kCount + k] =
          sameLine ? Start{RideOrder(toward.criteria.index[k], id, toward.Dest()), 0, -1} : Start{};
  }
  // A budget's summaries are never worse than the one's before (its routes include theirs), so
  // the last budget's hold every change point's best, first reached at the earliest budget whose
  // summary equals it. Of equal routes the earliest budget comes first, then the earliest change
  // point: one pass each way along a line over (figures, budget) finds what a pass per budget
  // would.
  const Packed* last = toward.best.data() + static_cast<std::size_t>(kMostChanges - 1) * layerSize;
  thread_local std::vector<std::int8_t> firstBudget;
  firstBudget.resize(layerSize);
  // Finds the layer where the final summary first appears: 900, then 700 from budget 2 to the
  // last, gives 2. A change point with no route gets 1, and the kNoRouteBelow tests below keep it
  // out.
  for (std::size_t i = 0; i < layerSize; ++i) {
    int budget = 1;
    while (budget < kMostChanges &&
           toward.best[static_cast<std::size_t>(budget - 1) * layerSize + i] != last[i])
      ++budget;
    firstBudget[i] = static_cast<std::int8_t>(budget);
  }
  // Kept per thread for their room only; the forward pass writes them for each line and criterion
  // before the backward pass reads them.
  thread_local std::vector<Packed> forward;
  thread_local std::vector<std::int32_t> forwardCp;
  thread_local std::vector<std::int8_t> forwardBudget;
  for (std::size_t slot = 0; slot < network_->LineCount(); ++slot) {
    const RideLine& line = network_->Lines()[slot];
    const std::size_t firstCp = lineCpBegin_[slot];
    // With no change point on the line, the plain rides or the empty Starts written above are the
    // answer.
    if (firstCp == lineCpBegin_[slot + 1]) continue;
    const auto first = static_cast<std::size_t>(line.first.value());
    const auto count = static_cast<std::size_t>(line.count);
    forward.resize(count);
    forwardCp.resize(count);
    forwardBudget.resize(count);
    for (std::size_t k = 0; k < kCount; ++k) {
      const std::size_t c = toward.criteria.index[k];
      Packed runBest = kNoRoute;
      std::int32_t runCp = -1;
      std::int8_t runBudget = kMostChanges;
      for (std::size_t i = 0; i < count; ++i) {
        const Packed here = along_[(first + i) * kCriterionCount + c];
        // Taken in after the entry's own figures: a route leaves its start by a ride.
        forward[i] = runCp >= 0 ? runBest + here : kNoRoute;
        forwardCp[i] = runCp;
        forwardBudget[i] = runBudget;
        const std::int32_t g = cpOfEntry_[first + i];
        if (g >= 0) {
          const std::size_t at = static_cast<std::size_t>(g) * kCount + k;
          const Packed w = last[at];
          const Packed route = w - here;
          // Of equal routes the smaller budget wins; with equal budgets the change point met first
          // stays, which in this direction is the earlier one.
          if (w < kNoRouteBelow && (route < runBest || (route == runBest && firstBudget[at] < runBudget))) {
            runBest = route;
            runCp = g;
            runBudget = firstBudget[at];
          }
        }
      }
      runBest = kNoRoute;
      runCp = -1;
      runBudget = kMostChanges;
      for (std::size_t i = count; i-- > 0;) {
        const Packed here = along_[(first + i) * kCriterionCount + c];
        Packed least = forward[i];
        std::int32_t leastCp = forwardCp[i];
        std::int8_t leastBudget = forwardBudget[i];
        if (runCp >= 0) {
          const Packed after = runBest - here;
          // On a full tie the change point before the entry stays, as in NodesFromBest.
          if (after < least || (after == least && runBudget < leastBudget)) {
            least = after;
            leastCp = runCp;
            leastBudget = runBudget;
          }
        }
        Start& top = out[(first + i) * kCount + k];
        // A plain ride already written gives way only to a route that is strictly better.
        if (leastCp >= 0 && least < top.order) top = {least, leastBudget, leastCp};
        const std::int32_t g = cpOfEntry_[first + i];
        if (g >= 0) {
          const std::size_t at = static_cast<std::size_t>(g) * kCount + k;
          const Packed w = last[at];
          const Packed route = w + here;
          // Here the earlier change point is met last, so it takes over on equal budgets too.
          if (w < kNoRouteBelow && (route < runBest || (route == runBest && firstBudget[at] <= runBudget))) {
            runBest = route;
            runCp = g;
            runBudget = firstBudget[at];
          }
        }
      }
    }
  }
}

RideLeg RouteRounds::Leg(EntryId from, EntryId to) const {
  const RideEntry& a = network_->Entry(from);
  const RideEntry& b = network_->Entry(to);
  // The totals run from the front of the line, so a ride the other way gives negative differences;
  // a leg's figures are their size.
  return {a.line, from, to, std::abs(b.metresBefore - a.metresBefore),
          static_cast<std::int16_t>(std::abs(b.minutesBefore - a.minutesBefore))};
}

// Follows the codes from the start's first change point and appends the legs in travel order,
// after whatever `legs` already holds. A code of 7 means step 3 and on from its node, with one
// budget less; a code of 6 means step 3 and then the ride to the destination, where the route
// ends. `k` must be the slot that `found` was read for, as the codes differ between criteria.
void RouteRounds::AppendLegs(EntryId start, const Start& found, const Toward& toward, std::size_t k,
                             std::vector<RideLeg>& legs) const {
  if (found.budget < 0) return;
  if (found.budget == 0) {
    legs.push_back(Leg(start, toward.Dest()));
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
    // A change inside a station adds no leg of its own; a walk stands as a leg between the two
    // rides.
    if (step.walk) legs.push_back({step.line, step.from, step.to, step.metres, step.minutes, true});
    if (code % 2 == 0) {
      legs.push_back(Leg(step.to, toward.Dest()));
      return;
    }
    at = step.to;
    const auto node = static_cast<std::size_t>(stepNode_[static_cast<std::size_t>(code / 2)]);
    // The summaries of this budget were built on node layer budget - 2, so the next change point
    // is read there, and the loop goes on one budget lower.
    g = toward.nodeBy[(static_cast<std::size_t>(budget - 2) * nodeCount + node) * kCount + k];
  }
}

// Tells whether slot l takes the same steps as slot k from the change point in `found` on, so that
// legs built for one can stand for the other. The first ride and the budget are taken from `found`
// for both; whether l's own answer begins the same way is for the caller to compare.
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
    // Equal codes are not enough: an odd code says only that the route goes on from the node, and
    // the two criteria may ride on to different change points.
    if (next[l] != g) return false;
  }
}

// Adds up the metres walked on a found route and tells whether one of its walks leaves from
// `station`, by following the codes as AppendLegs does but building no legs. A route with no
// change, or no route, gives the default Walked.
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
