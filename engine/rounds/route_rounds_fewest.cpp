#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/rounds/route_rounds.h"

namespace velquon {

void RouteRounds::FewestFromEveryEntry(const Toward& toward, std::size_t distance,
                                       std::span<Start> out) const {
  const std::size_t kCount = toward.criteria.size;
  const std::size_t cpCount = cpEntry_.size();
  const bool many = !toward.bestDest.empty();
  const std::size_t c = toward.criteria.index[distance];
  for (Start& start : out) start = Start{};
  // (figures, destination entry) compared in that order, as BestFromAll compares them.
  const auto less = [](Packed a, std::int32_t aDest, Packed b, std::int32_t bDest) {
    return a < b || (a == b && aDest < bDest);
  };
  // The plain rides, toward each destination entry on the line in turn: of equal ones the
  // earlier entry's stays.
  for (std::size_t j = 0; j < toward.dests.size(); ++j) {
    const EntryId dest = toward.dests[j];
    const RideLine& line = network_->Line(network_->Entry(dest).line);
    for (std::int32_t i = 0; i < line.count; ++i) {
      const EntryId id(static_cast<EntryId::Value>(line.first.value() + i));
      const Packed ride = RideOrder(c, id, dest);
      Start& top = out[id.index()];
      if (ride < top.order) top = {ride, 0, -1, static_cast<std::int32_t>(j)};
    }
  }
  // Budget by budget, the least route from each entry by any change point of its line but its
  // own, of equal ones the earliest change point's: running minima forwards over the change
  // points before the entry and backwards over those after it. An entry keeps the first budget's
  // that reaches the destination.
  thread_local std::vector<Start> forward;
  for (std::size_t slot = 0; slot < network_->LineCount(); ++slot) {
    if (lineCpBegin_[slot] == lineCpBegin_[slot + 1]) continue;
    const RideLine& line = network_->Lines()[slot];
    const auto first = static_cast<std::size_t>(line.first.value());
    const auto count = static_cast<std::size_t>(line.count);
    forward.resize(count);
    for (int budget = 1; budget <= kMostChanges; ++budget) {
      const std::size_t layer = static_cast<std::size_t>(budget - 1) * cpCount * kCount;
      const Packed* best = toward.best.data() + layer;
      const std::int32_t* bestDest = many ? toward.bestDest.data() + layer : nullptr;
      const auto budgetHeld = static_cast<std::int8_t>(budget);
      Packed run = kNoRoute;
      std::int32_t runDest = 0;
      std::int32_t runCp = -1;
      for (std::size_t i = 0; i < count; ++i) {
        const Packed here = Along(c, EntryId(static_cast<EntryId::Value>(first + i)));
        forward[i] = runCp >= 0 ? Start{run + here, budgetHeld, runCp, runDest} : Start{};
        const std::int32_t g = cpOfEntry_[first + i];
        if (g < 0) continue;
        const std::size_t at = static_cast<std::size_t>(g) * kCount + distance;
        if (best[at] >= kNoRouteBelow) continue;
        const Packed route = best[at] - here;
        const std::int32_t dest = many ? bestDest[at] : 0;
        if (runCp < 0 || less(route, dest, run, runDest)) {
          run = route;
          runDest = dest;
          runCp = g;
        }
      }
      run = kNoRoute;
      runDest = 0;
      runCp = -1;
      for (std::size_t i = count; i-- > 0;) {
        const Packed here = Along(c, EntryId(static_cast<EntryId::Value>(first + i)));
        Start least = forward[i];
        if (runCp >= 0 && (least.changePoint < 0 || less(run - here, runDest, least.order, least.dest)))
          least = {run - here, budgetHeld, runCp, runDest};
        Start& top = out[first + i];
        if (top.budget < 0 && least.changePoint >= 0) top = least;
        const std::int32_t g = cpOfEntry_[first + i];
        if (g < 0) continue;
        const std::size_t at = static_cast<std::size_t>(g) * kCount + distance;
        if (best[at] >= kNoRouteBelow) continue;
        const Packed route = best[at] + here;
        const std::int32_t dest = many ? bestDest[at] : 0;
        // Backwards, of equal ones the earlier change point is met later.
        if (runCp < 0 || !less(run, runDest, route, dest)) {
          run = route;
          runDest = dest;
          runCp = g;
        }
      }
    }
  }
  for (Start& start : out) {
    if (start.budget >= 0) start.order = Pack(kTransfersCriterion, Unpack(kDistanceCriterion, start.order));
  }
}

}  // namespace velquon
