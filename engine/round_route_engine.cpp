#include "engine/round_route_engine.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace velquon {

namespace {

// The criterion that compares metres first: its least route has the shortest distance.
constexpr std::size_t kByMetres = [] {
  for (std::size_t c = 0; c < kCriterionCount; ++c) {
    if (kCriteria[c].keyOrder[0] == RouteKey::Metres) return c;
  }
  return kCriterionCount;
}();
static_assert(kByMetres < kCriterionCount,
              "the shortest distance needs a criterion that compares metres first");

// A query's buffers, one per entry of its destination (each as large as the network's change points
// and nodes), stay with the thread for the next query; see QueryBuffersKept.
thread_local std::vector<RouteRounds::Toward> queryScratch;

CriteriaSet AllCriteria() {
  CriteriaSet set;
  for (std::size_t c = 0; c < kCriterionCount; ++c) set.index[set.size++] = static_cast<std::uint8_t>(c);
  return set;
}

// What a whole table solves: the transfers criterion's figures come from the distance criterion's
// summaries (RouteRounds::LeastFromEveryEntry).
CriteriaSet TableCriteria() {
  CriteriaSet set;
  for (std::size_t c = 0; c < kCriterionCount; ++c) {
    if (c != kTransfersCriterion) set.index[set.size++] = static_cast<std::uint8_t>(c);
  }
  return set;
}

// Unpacked with the criterion known when compiled, so that every shift is a constant: a whole
// table unpacks four figures for each of its pairs.
template <std::size_t C>
RouteFigures FiguresFor(Packed order) {
  constexpr std::array<unsigned, 4> kAt = kFieldShift[C];
  const auto field = [&](RouteKey key) {
    return (order >> kAt[static_cast<std::size_t>(key)]) & ((Packed{1} << BitsOf(key)) - 1);
  };
  return {static_cast<std::int32_t>(field(RouteKey::Metres)),
          static_cast<std::int16_t>(field(RouteKey::Minutes)),
          static_cast<std::int16_t>(field(RouteKey::Transfers)),
          static_cast<std::int16_t>(field(RouteKey::Stops) - 2)};
}

// A choice among the unpackings written out, which the compiler inlines, where a table of them
// would be a call for each route.
[[gnu::always_inline]] inline RouteFigures FiguresOf(std::size_t criterion, Packed order) {
  RouteFigures figures;
  [&]<std::size_t... C>(std::index_sequence<C...>) {
    ((criterion == C ? (figures = FiguresFor<C>(order), true) : false) || ...);
  }
  (std::make_index_sequence<kCriterionCount>{});
  return figures;
}

// A pair's figures under every criterion from their packed orders (`orderOf(c)`), none where
// there is no route; the shortest metres are the distance criterion's.
template <typename OrderOf>
void UnpackPairFigures(PairFigures& figures, const OrderOf& orderOf) {
  [&]<std::size_t... C>(std::index_sequence<C...>) {
    ((figures.routes[C] = orderOf(C) < kNoRouteBelow ? FiguresFor<C>(orderOf(C)) : RouteFigures{}), ...);
  }
  (std::make_index_sequence<kCriterionCount>{});
  figures.shortestMetres = figures.routes[kByMetres].metres;
}

// Criterion c's route: a copy of the first earlier criterion's where that is the same route
// (`isSame(earlier)`), since the criteria often agree, or else its figures unpacked from `order`
// and its legs read (`readLegs`).
template <typename IsSame, typename ReadLegs>
void WriteRoute(FoundRoutes& found, std::size_t c, Packed order, const IsSame& isSame,
                const ReadLegs& readLegs) {
  FoundRoute& route = found.routes[c];
  std::size_t same = 0;
  while (same < c && !isSame(same)) ++same;
  if (same < c) {
    found.sameAs[c] = static_cast<std::uint8_t>(same);
    route.figures = found.routes[same].figures;
    route.legs = found.routes[same].legs;
    return;
  }
  route.figures = FiguresOf(c, order);
  route.legs.reserve(static_cast<std::size_t>(route.figures.transfers) + 1);
  readLegs(route.legs);
}

// The best of one candidate pair replaces the best so far only when strictly less: of equal
// routes the earlier candidate pair's stays.
struct Best {
  RouteRounds::Start start;
  EntryId from;
  std::size_t dest = 0;  // which destination candidate
};

}  // namespace

std::int32_t RiddenMetres(const FoundRoute& route) {
  std::int32_t metres = route.figures.metres;
  for (const RideLeg& leg : route.legs) metres -= leg.walk ? leg.metres : 0;
  return metres;
}

bool RoundRouteEngine::FitsPackedFigures(const RideNetwork& network) {
  constexpr std::int64_t kRidesPerRoute = kMostChanges + 1;
  const std::int64_t metres =
      network.LongestMetres() * kRidesPerRoute + network.LongestWalkMetres() * kMostChanges;
  const std::int64_t minutes =
      network.LongestMinutes() * kRidesPerRoute + network.LongestWalkMinutes() * kMostChanges;
  return metres < (std::int64_t{1} << kMetresBits) && minutes <= std::numeric_limits<std::int16_t>::max() &&
         minutes < (std::int64_t{1} << kMinutesBits) &&
         network.LongestCount() * kRidesPerRoute + kMostChanges < (std::int64_t{1} << kKeysBits);
}

RoundRouteEngine::RoundRouteEngine(RideNetwork network, SolveAhead ahead)
    : network_(std::move(network)), rounds_(network_), counts_(network_) {
  const std::size_t entries = network_.EntryCount();
  // A network with walks is solved per query: a walk never leaves the query's start station.
  if (ahead == SolveAhead::Never || entries > kMostEntriesSolvedUpFront || network_.HasWalks()) return;
  const std::size_t stations = network_.StationCount();
  upFront_.resize(entries);
  upFrontPairs_.resize(stations * stations);
  upFrontCounts_.resize(stations * stations);
  // Only the steps taken are read again, to write a route's legs: the summaries' figures go on to
  // the next destination's solve, which writes all of them over.
  std::vector<Packed> spareBest;
  std::vector<Packed> spareNode;
  std::vector<std::vector<RouteRounds::Start>> fromEntry;  // per entry of the destination station
  std::vector<std::int64_t> countByLine(network_.LineCount());
  for (std::size_t to = 0; to < stations; ++to) {
    const StationId dest(static_cast<StationId::Value>(to));
    const std::span<const EntryId> dests = network_.EntriesOf(dest);
    if (fromEntry.size() < dests.size()) fromEntry.resize(dests.size());
    for (std::size_t j = 0; j < dests.size(); ++j) {
      RouteRounds::Toward& toward = upFront_[dests[j].index()].toward;
      toward.best = std::move(spareBest);
      toward.node = std::move(spareNode);
      rounds_.Solve(dests[j], AllCriteria(), toward);
      fromEntry[j].resize(entries * kCriterionCount);
      rounds_.BestFromEveryEntry(toward, fromEntry[j]);
      spareBest = std::move(toward.best);
      spareNode = std::move(toward.node);
      toward.best = {};
      toward.node = {};
    }
    counts_.TowardStation(network_, dest, countByLine);
    for (std::size_t from = 0; from < stations; ++from) {
      if (from == to) continue;
      const std::size_t at = from * stations + to;
      // Made up here and written once, so that the store is not read back while it is written.
      StoredPair pair;
      std::int64_t count = 0;
      // A query takes the least of its candidate pairs, of equal ones the earliest: start entries
      // in their order, for each the destination's in theirs.
      for (const EntryId s : network_.EntriesOf(StationId(static_cast<StationId::Value>(from)))) {
        count = AddRouteCounts(count, countByLine[network_.Entry(s).line.index()]);
        for (std::size_t j = 0; j < dests.size(); ++j) {
          const RouteRounds::Start* here = &fromEntry[j][s.index() * kCriterionCount];
          for (std::size_t c = 0; c < kCriterionCount; ++c) {
            // Field by field: a whole StoredBest made up first and copied in is written and read
            // back through memory in pieces that do not line up, which stalls every copy.
            StoredBest& stored = pair[c];
            if (here[c].order < stored.order) {
              stored.order = here[c].order;
              stored.changePoint = static_cast<std::int16_t>(here[c].changePoint);
              stored.budget = here[c].budget;
              stored.dest = static_cast<std::uint8_t>(j);
              stored.from = s;
            }
          }
        }
      }
      upFrontPairs_[at] = pair;
      upFrontCounts_[at] = count;
    }
  }
}

std::size_t RoundRouteEngine::HeldBytes() const {
  std::size_t bytes =
      upFrontPairs_.capacity() * sizeof(StoredPair) + upFrontCounts_.capacity() * sizeof(std::int64_t);
  for (const Solved& solved : upFront_) {
    bytes += solved.toward.by.capacity() * sizeof(std::int32_t) +
             solved.toward.nodeBy.capacity() * sizeof(std::int32_t);
  }
  return bytes;
}

FoundRoutes RoundRouteEngine::Answer(StationId start, StationId dest,
                                     std::span<const RouteCriterion> criteria) const {
  FoundRoutes found;
  Answer(start, dest, criteria, found);
  return found;
}

void RoundRouteEngine::Answer(StationId start, StationId dest, std::span<const RouteCriterion> criteria,
                              FoundRoutes& found) const {
  found.routeCount = 0;
  found.shortestMetres = 0;
  for (std::size_t c = 0; c < kCriterionCount; ++c) {
    found.routes[c].figures = {};
    found.routes[c].legs.clear();
    found.sameAs[c] = static_cast<std::uint8_t>(c);
  }
  if (!start.valid() || !dest.valid() || start == dest) return;
  if (!upFront_.empty()) {
    AnswerStored(start, dest, criteria, found);
    return;
  }
  found.routeCount = counts_.OfQuery(network_, start, dest);
  const std::span<const EntryId> starts = network_.EntriesOf(start);
  const std::span<const EntryId> dests = network_.EntriesOf(dest);

  // Solved per query, where the transfers criterion's route is read from the distance criterion's
  // summaries (RouteRounds::BestFromAll).
  bool fewestChanges = false;
  CriteriaSet asked;
  asked.index[asked.size++] = static_cast<std::uint8_t>(kByMetres);
  for (const RouteCriterion criterion : criteria) {
    const auto c = static_cast<std::uint8_t>(CriterionIndex(criterion));
    if (c == kTransfersCriterion) {
      fewestChanges = true;
      continue;
    }
    if (std::find(asked.index.begin(), asked.index.begin() + static_cast<std::ptrdiff_t>(asked.size), c) ==
        asked.index.begin() + static_cast<std::ptrdiff_t>(asked.size))
      asked.index[asked.size++] = c;
  }

  std::vector<RouteRounds::Toward>& scratch = queryScratch;
  thread_local std::vector<const RouteRounds::Toward*> towards;
  towards.resize(dests.size());
  if (scratch.size() < dests.size()) scratch.resize(dests.size());
  for (std::size_t j = 0; j < dests.size(); ++j) {
    rounds_.Solve(dests[j], asked, scratch[j], start);
    towards[j] = &scratch[j];
  }

  // Slot k of `asked` is criterion asked.index[k] (the distance criterion in slot 0).
  std::array<Best, kCriterionCount> best{};
  std::array<RouteRounds::Start, kCriterionCount> here{};
  Best fewest;
  RouteRounds::Start fewestHere;
  for (const EntryId s : starts) {
    for (std::size_t j = 0; j < dests.size(); ++j) {
      rounds_.BestFromAll(s, *towards[j], std::span<RouteRounds::Start>(here.data(), asked.size), 0,
                          fewestChanges ? &fewestHere : nullptr);
      if (fewestChanges && fewestHere.order < fewest.start.order) fewest = {fewestHere, s, j};
      for (std::size_t k = 0; k < asked.size; ++k) {
        if (here[k].order < best[k].start.order) best[k] = {here[k], s, j};
      }
    }
  }
  // Per criterion asked, its best and the slot of the summaries its steps are read from.
  std::array<const Best*, kCriterionCount> chosen{};
  std::array<std::size_t, kCriterionCount> slotOf{};
  for (std::size_t k = 0; k < asked.size; ++k) {
    chosen[asked.index[k]] = &best[k];
    slotOf[asked.index[k]] = k;
  }
  if (fewestChanges) chosen[kTransfersCriterion] = &fewest;  // slot 0: the distance criterion's
  const auto sameRoute = [&](std::size_t a, std::size_t b) {
    const Best* x = chosen[a];
    const Best& y = *chosen[b];
    return x != nullptr && x->start.order < kNoRouteBelow && x->from == y.from && x->dest == y.dest &&
           x->start.budget == y.start.budget && x->start.changePoint == y.start.changePoint &&
           rounds_.SameSteps(y.start, *towards[y.dest], slotOf[a], slotOf[b]);
  };
  for (std::size_t c = 0; c < kCriterionCount; ++c) {
    const Best* mine = chosen[c];
    if (mine == nullptr || mine->start.order >= kNoRouteBelow) continue;
    WriteRoute(
        found, c, mine->start.order, [&](std::size_t earlier) { return sameRoute(earlier, c); },
        [&](std::vector<RideLeg>& legs) {
          rounds_.AppendLegs(mine->from, mine->start, *towards[mine->dest], slotOf[c], legs);
        });
  }
  found.shortestMetres = RiddenMetres(found.routes[kByMetres]);
  // A destination with more entries than most (a complex where many lines meet) had buffers of its
  // own for the rest: they go now, or what the thread keeps would grow to the largest complex ever
  // asked, under the most criteria.
  if (scratch.size() > kQueryBuffersKept) scratch.resize(kQueryBuffersKept);
}

std::size_t RoundRouteEngine::KeptQueryBytes() {
  std::size_t bytes = 0;
  for (const RouteRounds::Toward& toward : queryScratch) {
    bytes += toward.best.capacity() * sizeof(Packed) + toward.by.capacity() * sizeof(std::int32_t) +
             toward.node.capacity() * sizeof(Packed) + toward.nodeBy.capacity() * sizeof(std::int32_t) +
             toward.rideEnd.capacity() * sizeof(Packed) + toward.dests.capacity() * sizeof(EntryId);
  }
  return bytes;
}

void RoundRouteEngine::AnswerStored(StationId start, StationId dest, std::span<const RouteCriterion> criteria,
                                    FoundRoutes& found) const {
  const std::size_t at = start.index() * network_.StationCount() + dest.index();
  const StoredPair& pair = upFrontPairs_[at];
  found.routeCount = upFrontCounts_[at];
  const std::span<const EntryId> dests = network_.EntriesOf(dest);
  std::array<bool, kCriterionCount> asked{};
  asked[kByMetres] = true;
  for (const RouteCriterion criterion : criteria) asked[CriterionIndex(criterion)] = true;
  const auto startOf = [](const StoredBest& best) {
    return RouteRounds::Start{best.order, best.budget, best.changePoint};
  };
  const auto towardOf = [&](const StoredBest& best) -> const RouteRounds::Toward& {
    return upFront_[dests[best.dest].index()].toward;
  };
  for (std::size_t c = 0; c < kCriterionCount; ++c) {
    const StoredBest& mine = pair[c];
    if (!asked[c] || mine.order >= kNoRouteBelow) continue;
    const auto sameRoute = [&](std::size_t other) {
      const StoredBest& theirs = pair[other];
      return asked[other] && theirs.order < kNoRouteBelow && theirs.from == mine.from &&
             theirs.dest == mine.dest && theirs.budget == mine.budget &&
             theirs.changePoint == mine.changePoint &&
             rounds_.SameSteps(startOf(mine), towardOf(mine), other, c);
    };
    WriteRoute(found, c, mine.order, sameRoute, [&](std::vector<RideLeg>& legs) {
      rounds_.AppendLegs(mine.from, startOf(mine), towardOf(mine), c, legs);
    });
  }
  found.shortestMetres = RiddenMetres(found.routes[kByMetres]);
}

template <typename LeastAt>
void RoundRouteEngine::EveryStartFrom(StationId dest, std::size_t solves,
                                      std::span<const std::int64_t> countByLine,
                                      const std::function<void(StationId, const PairFigures&)>& each,
                                      LeastAt leastAt) const {
  // The entries are read in their order, line by line, into their stations' least: reading each
  // station's entries in turn would jump about the network for each.
  const std::size_t stations = network_.StationCount();
  thread_local std::vector<std::array<Packed, kCriterionCount>> least;
  thread_local std::vector<std::int64_t> counts;
  std::array<Packed, kCriterionCount> none{};
  none.fill(kNoRoute);
  least.assign(stations, none);
  counts.assign(stations, 0);
  for (std::size_t slot = 0; slot < network_.LineCount(); ++slot) {
    const RideLine& line = network_.Lines()[slot];
    const std::int64_t count = countByLine[slot];
    const auto first = static_cast<std::size_t>(line.first.value());
    for (std::size_t e = first; e < first + static_cast<std::size_t>(line.count); ++e) {
      const std::size_t station = network_.Entry(EntryId(static_cast<EntryId::Value>(e))).station.index();
      counts[station] = AddRouteCounts(counts[station], count);
      std::array<Packed, kCriterionCount>& best = least[station];
      for (std::size_t j = 0; j < solves; ++j) {
        ForEachSlot<kCriterionCount>(
            [&](std::size_t c) { best[c] = std::min(best[c], leastAt(j, e * kCriterionCount + c)); });
      }
    }
  }
  PairFigures figures;
  for (std::size_t station = 0; station < stations; ++station) {
    const StationId start(static_cast<StationId::Value>(station));
    if (start == dest) continue;
    const std::array<Packed, kCriterionCount>& best = least[station];
    figures.routeCount = counts[station];
    UnpackPairFigures(figures, [&](std::size_t c) { return best[c]; });
    each(start, figures);
  }
}

void RoundRouteEngine::AnswerEveryStart(
    StationId dest, const std::function<void(StationId, const PairFigures&)>& each) const {
  const std::span<const EntryId> dests = network_.EntriesOf(dest);
  if (network_.HasWalks()) {
    // The fare's metres leave the shortest route's walks out, which only its legs tell, so the
    // summaries are solved with their steps, once for every start. They cannot leave out the
    // walks from each start station at once: a start whose best route walks from it is answered
    // by a query of its own (a best route that does not is also the best of those that may not).
    thread_local std::vector<RouteRounds::Toward> stepped;
    thread_local std::vector<std::vector<RouteRounds::Start>> fromEntry;
    if (stepped.size() < dests.size()) stepped.resize(dests.size());
    if (fromEntry.size() < dests.size()) fromEntry.resize(dests.size());
    for (std::size_t j = 0; j < dests.size(); ++j) {
      rounds_.Solve(dests[j], AllCriteria(), stepped[j]);
      fromEntry[j].resize(network_.EntryCount() * kCriterionCount);
      rounds_.BestFromEveryEntry(stepped[j], fromEntry[j]);
    }
    PairFigures figures;
    for (std::size_t station = 0; station < network_.StationCount(); ++station) {
      const StationId start(static_cast<StationId::Value>(station));
      if (start == dest) continue;
      std::array<Best, kCriterionCount> best{};
      for (const EntryId s : network_.EntriesOf(start)) {
        for (std::size_t j = 0; j < dests.size(); ++j) {
          for (std::size_t c = 0; c < kCriterionCount; ++c) {
            const RouteRounds::Start& here = fromEntry[j][s.index() * kCriterionCount + c];
            if (here.order < best[c].start.order) best[c] = {here, s, j};
          }
        }
      }
      bool walksFromStart = false;
      for (std::size_t c = 0; c < kCriterionCount; ++c) {
        RouteFigures route;
        if (best[c].start.order < kNoRouteBelow) {
          route = FiguresOf(c, best[c].start.order);
          const RouteRounds::Walked walked = rounds_.WalksOf(best[c].start, stepped[best[c].dest], c, start);
          walksFromStart = walksFromStart || walked.fromStation;
          if (c == kByMetres) figures.shortestMetres = route.metres - walked.metres;
        } else if (c == kByMetres) {
          figures.shortestMetres = 0;
        }
        figures.routes[c] = route;
      }
      figures.routeCount = counts_.OfQuery(network_, start, dest);
      if (walksFromStart) {
        thread_local FoundRoutes found;
        Answer(start, dest, kAllCriteria, found);
        figures.shortestMetres = found.shortestMetres;
        for (std::size_t c = 0; c < kCriterionCount; ++c) figures.routes[c] = found.routes[c].figures;
      }
      each(start, figures);
    }
    return;
  }
  if (!upFront_.empty()) {
    PairFigures figures;
    for (std::size_t station = 0; station < network_.StationCount(); ++station) {
      const StationId start(static_cast<StationId::Value>(station));
      if (start == dest) continue;
      const std::size_t at = station * network_.StationCount() + dest.index();
      const StoredPair& pair = upFrontPairs_[at];
      figures.routeCount = upFrontCounts_[at];
      UnpackPairFigures(figures, [&](std::size_t c) { return pair[c].order; });
      each(start, figures);
    }
    return;
  }
  thread_local std::vector<std::int64_t> countByLine;
  countByLine.resize(network_.LineCount());
  counts_.TowardStation(network_, dest, countByLine);
  // Only the figures are solved, toward all the destination's entries at once: a table shows no
  // legs, and of equal routes any gives the same figures.
  thread_local Least scratch;
  rounds_.SolveFigures(dests, TableCriteria(), scratch.toward);
  scratch.fromEntry.resize(network_.EntryCount() * kCriterionCount);
  rounds_.LeastFromEveryEntry(scratch.toward, scratch.fromEntry);
  EveryStartFrom(dest, 1, countByLine, each,
                 [&](std::size_t, std::size_t at) { return scratch.fromEntry[at]; });
}

}  // namespace velquon
