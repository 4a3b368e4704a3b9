#include "engine/route_rounds.h"

#include <algorithm>
#include <cstdlib>

namespace velquon {

namespace {

// What a change adds to the route it leads into: one transfer, and the step's own length.
Packed ChangeOrder(std::size_t c, const ChangeStep& step) {
  return Pack(c, {step.metres, step.minutes, 1, 0});
}

// One more key: a ride writes one key per entry it passes, both ends included.
Packed OneKey(std::size_t c) {
  return Pack(c, {0, 0, 0, 1});
}

Packed Distance(Packed a, Packed b) {
  return a < b ? b - a : a - b;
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
  for (const ChangeStep& step : network.Steps()) stepNode_.push_back(nodeOfEntry_[step.to.index()]);
}

Packed RouteRounds::RideOrder(std::size_t c, EntryId from, EntryId to) const {
  return Distance(Along(c, from), Along(c, to)) + OneKey(c);
}

void RouteRounds::Solve(EntryId dest, const CriteriaSet& criteria, Toward& toward) const {
  const std::size_t kCount = criteria.size;
  const std::size_t cpCount = cpEntry_.size();
  const std::size_t nodeCount = nodeEntry_.size();
  toward.dest = dest;
  toward.criteria = criteria;
  toward.best.assign(kMostChanges * cpCount * kCount, kNoRoute);
  toward.by.assign(kMostChanges * cpCount * kCount, -1);
  toward.node.assign((kMostChanges - 1) * nodeCount * kCount, kNoRoute);
  toward.nodeBy.assign((kMostChanges - 1) * nodeCount * kCount, -1);

  const std::span<const ChangeStep> steps = network_->Steps();
  const LineSlot destLine = network_->Entry(dest).line;
  std::array<Packed, kCriterionCount> rideEnd{};  // the destination's running totals
  for (std::size_t k = 0; k < kCount; ++k) rideEnd[k] = Along(criteria.index[k], dest);

  for (int budget = 1; budget <= kMostChanges; ++budget) {
    Packed* best = &toward.best[static_cast<std::size_t>(budget - 1) * cpCount * kCount];
    std::int32_t* by = &toward.by[static_cast<std::size_t>(budget - 1) * cpCount * kCount];
    const Packed* below =
        budget > 1 ? &toward.node[static_cast<std::size_t>(budget - 2) * nodeCount * kCount] : nullptr;

    // At each change point, its changes in order: onto the destination's line the ride there
    // first, then (budget left) whatever follows the change.
    for (std::size_t g = 0; g < cpCount; ++g) {
      for (const ChangeStep& step : network_->StepsAt(cpEntry_[g])) {
        const auto s = static_cast<std::int32_t>(&step - steps.data());
        for (std::size_t k = 0; k < kCount; ++k) {
          const std::size_t c = criteria.index[k];
          Packed& slot = best[g * kCount + k];
          const Packed change = ChangeOrder(c, step);
          if (step.line == destLine) {
            const Packed ride = Distance(Along(c, step.to), rideEnd[k]) + OneKey(c) + change;
            if (ride < slot) {
              slot = ride;
              by[g * kCount + k] = 2 * s;
            }
          }
          if (below != nullptr) {
            const Packed next = below[static_cast<std::size_t>(stepNode_[s]) * kCount + k];
            if (next < kNoRouteBelow && next + change < slot) {
              slot = next + change;
              by[g * kCount + k] = 2 * s + 1;
            }
          }
        }
      }
    }
    if (budget == kMostChanges) break;

    // From every node, the best change point of its line: before it (a running minimum forwards,
    // the earliest of equal ones kept) or after it (backwards, again the earliest kept); on a tie
    // the one before wins, being earlier in list order.
    Packed* node = &toward.node[static_cast<std::size_t>(budget - 1) * nodeCount * kCount];
    std::int32_t* nodeBy = &toward.nodeBy[static_cast<std::size_t>(budget - 1) * nodeCount * kCount];
    for (std::size_t line = 0; line + 1 < lineNodeBegin_.size(); ++line) {
      const std::size_t first = lineNodeBegin_[line];
      const std::size_t end = lineNodeBegin_[line + 1];
      for (std::size_t k = 0; k < kCount; ++k) {
        const std::size_t c = criteria.index[k];
        Packed runBest = kNoRoute;
        std::int32_t runCp = -1;
        for (std::size_t i = first; i < end; ++i) {
          const std::int32_t g = nodeCp_[i];
          if (g >= 0) {
            const Packed w = best[static_cast<std::size_t>(g) * kCount + k];
            if (w < kNoRouteBelow && w - Along(c, cpEntry_[g]) < runBest) {
              runBest = w - Along(c, cpEntry_[g]);
              runCp = g;
            }
          }
          node[i * kCount + k] = runCp >= 0 ? runBest + Along(c, nodeEntry_[i]) : kNoRoute;
          nodeBy[i * kCount + k] = runCp;
        }
        runBest = kNoRoute;
        runCp = -1;
        for (std::size_t i = end; i-- > first;) {
          const std::int32_t g = nodeCp_[i];
          if (g >= 0) {
            const Packed w = best[static_cast<std::size_t>(g) * kCount + k];
            if (w < kNoRouteBelow && w + Along(c, cpEntry_[g]) <= runBest) {
              runBest = w + Along(c, cpEntry_[g]);
              runCp = g;
            }
          }
          if (runCp < 0) continue;
          const Packed after = runBest - Along(c, nodeEntry_[i]);
          if (after < node[i * kCount + k]) {
            node[i * kCount + k] = after;
            nodeBy[i * kCount + k] = runCp;
          }
        }
      }
    }
  }
}

void RouteRounds::BestFromAll(EntryId start, const Toward& toward, std::span<Start> out) const {
  const std::size_t kCount = toward.criteria.size;
  const std::size_t cpCount = cpEntry_.size();
  const RideEntry& from = network_->Entry(start);
  const bool sameLine = from.line == network_->Entry(toward.dest).line;
  for (std::size_t k = 0; k < kCount; ++k) {
    out[k] = sameLine ? Start{RideOrder(toward.criteria.index[k], start, toward.dest), 0, -1} : Start{};
  }
  const std::size_t firstCp = lineCpBegin_[from.line.index()];
  const std::size_t endCp = lineCpBegin_[from.line.index() + 1];
  for (int budget = 1; budget <= kMostChanges; ++budget) {
    const Packed* best = &toward.best[static_cast<std::size_t>(budget - 1) * cpCount * kCount];
    for (std::size_t k = 0; k < kCount; ++k) {
      const std::size_t c = toward.criteria.index[k];
      const Packed here = Along(c, start);
      Packed least = kNoRoute;
      std::int32_t leastCp = -1;
      for (std::size_t g = firstCp; g < endCp; ++g) {
        const Packed w = best[g * kCount + k];
        if (w >= kNoRouteBelow) continue;
        const Packed route = Distance(here, Along(c, cpEntry_[g])) + w;
        if (route < least) {
          least = route;
          leastCp = static_cast<std::int32_t>(g);
        }
      }
      if (least < out[k].order) out[k] = {least, static_cast<std::int8_t>(budget), leastCp};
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
      out[e * kCount + k] = sameLine ? Start{RideOrder(toward.criteria.index[k], id, toward.dest), 0, -1} : Start{};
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
      const Packed* best = &toward.best[static_cast<std::size_t>(budget - 1) * cpCount * kCount];
      for (std::size_t k = 0; k < kCount; ++k) {
        const std::size_t c = toward.criteria.index[k];
        Packed runBest = kNoRoute;
        std::int32_t runCp = -1;
        for (std::size_t i = 0; i < count; ++i) {
          const std::int32_t g = cpOfEntry_[first + i];
          if (g >= 0) {
            const Packed w = best[static_cast<std::size_t>(g) * kCount + k];
            if (w < kNoRouteBelow && w - along_[(first + i) * kCriterionCount + c] < runBest) {
              runBest = w - along_[(first + i) * kCriterionCount + c];
              runCp = g;
            }
          }
          forward[i] = runCp >= 0 ? runBest + along_[(first + i) * kCriterionCount + c] : kNoRoute;
          forwardCp[i] = runCp;
        }
        runBest = kNoRoute;
        runCp = -1;
        for (std::size_t i = count; i-- > 0;) {
          const Packed here = along_[(first + i) * kCriterionCount + c];
          const std::int32_t g = cpOfEntry_[first + i];
          if (g >= 0) {
            const Packed w = best[static_cast<std::size_t>(g) * kCount + k];
            if (w < kNoRouteBelow && w + here <= runBest) {
              runBest = w + here;
              runCp = g;
            }
          }
          Packed least = forward[i];
          std::int32_t leastCp = forwardCp[i];
          if (runCp >= 0 && runBest - here < least) {
            least = runBest - here;
            leastCp = runCp;
          }
          Start& top = out[(first + i) * kCount + k];
          if (leastCp >= 0 && least < top.order) top = {least, static_cast<std::int8_t>(budget), leastCp};
        }
      }
    }
  }
}

RouteRounds::Start RouteRounds::BestFrom(EntryId start, const Toward& toward, std::size_t k) const {
  std::array<Start, kCriterionCount> all{};
  BestFromAll(start, toward, std::span<Start>(all.data(), toward.criteria.size));
  return all[k];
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
  for (int budget = found.budget;; --budget) {
    legs.push_back(Leg(at, cpEntry_[g]));
    const std::int32_t code =
        toward.by[(static_cast<std::size_t>(budget - 1) * cpCount + static_cast<std::size_t>(g)) * kCount + k];
    const ChangeStep& step = steps[static_cast<std::size_t>(code / 2)];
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
