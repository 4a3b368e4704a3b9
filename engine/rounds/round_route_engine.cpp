#include "engine/rounds/round_route_engine.h"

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

// A query's buffers (as large as the network's change points and nodes, whatever the destination's
// entries) stay with the thread for the next query; see KeptQueryBytes.
thread_local RouteRounds::Toward queryScratch;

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

// What each change adds to the metres and stops compared (RideNetwork::ChangeMetres): the
// figures shown leave it out.
struct ChangeWeights {
  std::int64_t metres = 0;
  std::int64_t stops = 0;
  [[nodiscard]] bool None() const { return metres == 0 && stops == 0; }
};

ChangeWeights WeightsOf(const RideNetwork& network) {
  return {network.ChangeMetres(), network.ChangeStops()};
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

// The figures shown of figures compared: without what the changes are worth. A network that
// charges nothing for a change shows what it compares, and skips this.
RouteFigures Shown(RouteFigures figures, ChangeWeights weights) {
  figures.metres = static_cast<std::int32_t>(figures.metres - weights.metres * figures.transfers);
  figures.stops = static_cast<std::int16_t>(figures.stops - weights.stops * figures.transfers);
  return figures;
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
void UnpackPairFigures(PairFigures& figures, ChangeWeights weights, const OrderOf& orderOf) {
  [&]<std::size_t... C>(std::index_sequence<C...>) {
    ((figures.routes[C] = orderOf(C) < kNoRouteBelow ? FiguresFor<C>(orderOf(C)) : RouteFigures{}), ...);
  }
  (std::make_index_sequence<kCriterionCount>{});
  if (!weights.None()) {
    for (RouteFigures& route : figures.routes) route = Shown(route, weights);
  }
  figures.shortestMetres = figures.routes[kByMetres].metres;
}

// Criterion c's route: a copy of the first earlier criterion's where that is the same route
// (`isSame(earlier)`), since the criteria often agree, or else its figures unpacked from `order`
// and its legs read (`readLegs`).
template <typename IsSame, typename ReadLegs>
void WriteRoute(FoundRoutes& found, std::size_t c, Packed order, ChangeWeights weights, const IsSame& isSame,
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
  if (!weights.None()) route.figures = Shown(route.figures, weights);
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

namespace {

void ClearRoutes(FoundRoutes& found) {
  found.routeCount = 0;
  found.shortestMetres = 0;
  for (std::size_t c = 0; c < kCriterionCount; ++c) {
    found.routes[c].figures = {};
    found.routes[c].legs.clear();
    found.sameAs[c] = static_cast<std::uint8_t>(c);
  }
}

}  // namespace

std::int32_t RiddenMetres(const FoundRoute& route) {
  std::int32_t metres = route.figures.metres;
  for (const RideLeg& leg : route.legs) metres -= leg.walk ? leg.metres : 0;
  return metres;
}

bool RoundRouteEngine::FitsPackedFigures(const RideNetwork& network) {
  static_assert(kMostChanges + 1 == kMostRidesPerRoute && kMostChanges == kMostWalksPerRoute);
  // A change is a walk or a change at a station, and adds what a change is worth.
  const std::int64_t metres = network.LongestMetres() * kMostRidesPerRoute +
                              (network.LongestWalkMetres() + network.ChangeMetres()) * kMostWalksPerRoute;
  const std::int64_t minutes =
      network.LongestMinutes() * kMostRidesPerRoute +
      std::max(network.LongestWalkMinutes(), network.LongestChangeMinutes()) * kMostWalksPerRoute;
  return metres <= kMostRouteMetres && minutes <= kMostRouteMinutes &&
         network.LongestCount() * kMostRidesPerRoute +
                 (std::int64_t{network.ChangeStops()} + 1) * kMostWalksPerRoute <=
             kMostRouteEntries;
}

RoundRouteEngine::RoundRouteEngine(RideNetwork network, SolveAhead ahead, StationBound bound)
    : network_(std::move(network)), rounds_(network_), counts_(network_) {
  const std::size_t entries = network_.EntryCount();
  // A network with walks is solved per query: a walk never leaves the query's start station.
  if (ahead == SolveAhead::Never || entries > kMostEntriesSolvedUpFront || network_.HasWalks()) {
    std::size_t changePoints = 0;
    for (const RideLine& line : network_.Lines()) changePoints += line.changePoints.size();
    if (bound == StationBound::Always ||
        static_cast<double>(changePoints) >=
            kFewestChangePointsBounded * static_cast<double>(network_.LineCount()))
      rounds_.KeepLeastFigures();
    return;
  }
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
      rounds_.Solve(dests.subspan(j, 1), AllCriteria(), toward);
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
  std::size_t bytes = upFrontPairs_.capacity() * sizeof(StoredPair) +
                      upFrontCounts_.capacity() * sizeof(std::int64_t) + rounds_.LeastFiguresBytes();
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
  ClearRoutes(found);
  if (!start.valid() || !dest.valid() || start == dest) return;
  if (!upFront_.empty()) {
    AnswerStored(start, dest, criteria, found);
    return;
  }
  AnswerBetween(start, dest, criteria, found);
  if (network_.HasWalks()) AddJourneysWithWalks(start, dest, criteria, found);
}

namespace {

// What a query between two stations solves for the criteria asked: the distance criterion in slot
// 0, then the others in the order asked; the transfers criterion's route is read from the distance
// criterion's summaries (RouteRounds::BestFromAll), `fewestChanges` when it is asked.
CriteriaSet SolvedBetween(std::span<const RouteCriterion> criteria, bool& fewestChanges) {
  fewestChanges = false;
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
  return asked;
}

}  // namespace

void RoundRouteEngine::AnswerBetween(StationId start, StationId dest,
                                     std::span<const RouteCriterion> criteria, FoundRoutes& found) const {
  bool fewestChanges = false;
  const CriteriaSet asked = SolvedBetween(criteria, fewestChanges);
  // One solve toward all the destination's entries (RouteRounds::Solve); its buffers stay with
  // the thread for the next query.
  RouteRounds::Toward& toward = queryScratch;
  rounds_.Solve(network_.EntriesOf(dest), asked, toward, start);
  ReadBetween(start, dest, toward, fewestChanges, found);
}

bool RoundRouteEngine::ReadBetween(StationId start, StationId dest, const RouteRounds::Toward& toward,
                                   bool fewestChanges, FoundRoutes& found,
                                   const RouteRounds::Start* fromEntry,
                                   const RouteRounds::Start* fewestFromEntry) const {
  const std::span<const EntryId> starts = network_.EntriesOf(start);
  const CriteriaSet& asked = toward.criteria;

  // Slot k of `asked` is criterion asked.index[k] (the distance criterion in slot 0). Of equal
  // routes the earlier start entry's stays; within one, the solve put the earlier destination
  // entry's first.
  std::array<Best, kCriterionCount> best{};
  std::array<RouteRounds::Start, kCriterionCount> here{};
  Best fewest;
  RouteRounds::Start fewestHere;
  for (const EntryId s : starts) {
    if (fromEntry != nullptr) {
      std::copy_n(fromEntry + s.index() * asked.size, asked.size, here.begin());
      if (fewestChanges) fewestHere = fewestFromEntry[s.index()];
    } else {
      rounds_.BestFromAll(s, toward, std::span<RouteRounds::Start>(here.data(), asked.size), 0,
                          fewestChanges ? &fewestHere : nullptr);
    }
    if (fewestChanges && fewestHere.order < fewest.start.order)
      fewest = {fewestHere, s, static_cast<std::size_t>(fewestHere.dest)};
    for (std::size_t k = 0; k < asked.size; ++k) {
      if (here[k].order < best[k].start.order) best[k] = {here[k], s, static_cast<std::size_t>(here[k].dest)};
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
  // Summaries solved for every start may hold a walk from this one, which its own solve leaves
  // out; where a chosen route has none, it is also the earliest least of the routes that have none.
  if (!toward.start.valid() && network_.HasWalks()) {
    for (std::size_t c = 0; c < kCriterionCount; ++c) {
      const Best* mine = chosen[c];
      if (mine != nullptr && mine->start.order < kNoRouteBelow &&
          rounds_.WalksOf(mine->start, toward, slotOf[c], start).fromStation)
        return false;
    }
  }
  found.routeCount = counts_.OfQuery(network_, start, dest);
  const auto sameRoute = [&](std::size_t a, std::size_t b) {
    const Best* x = chosen[a];
    const Best& y = *chosen[b];
    return x != nullptr && x->start.order < kNoRouteBelow && x->from == y.from && x->dest == y.dest &&
           x->start.budget == y.start.budget && x->start.changePoint == y.start.changePoint &&
           rounds_.SameSteps(y.start, toward, slotOf[a], slotOf[b]);
  };
  for (std::size_t c = 0; c < kCriterionCount; ++c) {
    const Best* mine = chosen[c];
    if (mine == nullptr || mine->start.order >= kNoRouteBelow) continue;
    WriteRoute(
        found, c, mine->start.order, WeightsOf(network_),
        [&](std::size_t earlier) { return sameRoute(earlier, c); },
        [&](std::vector<RideLeg>& legs) {
          rounds_.AppendLegs(mine->from, mine->start, toward, slotOf[c], legs);
        });
  }
  found.shortestMetres = RiddenMetres(found.routes[kByMetres]);
  return true;
}

void RoundRouteEngine::BetweenFrom(StationId start, StationId dest, std::span<const RouteCriterion> criteria,
                                   const EndSolves* solved, FoundRoutes& found) const {
  if (solved != nullptr) {
    const auto at = std::find(solved->stations.begin(), solved->stations.end(), dest);
    const auto t = static_cast<std::size_t>(at - solved->stations.begin());
    if (at != solved->stations.end() &&
        ReadBetween(start, dest, solved->toward[t], solved->fewestChanges, found, solved->fromEntry[t].data(),
                    solved->fewestFromEntry[t].data()))
      return;
  }
  AnswerBetween(start, dest, criteria, found);
}

void RoundRouteEngine::RoutesFromEveryStart(
    StationId dest, std::span<const RouteCriterion> criteria, std::size_t first, std::size_t count,
    const std::function<void(StationId, const FoundRoutes&)>& each) const {
  thread_local FoundRoutes found;  // its legs' room serves the next start
  const std::size_t end = std::min(network_.StationCount(), first + std::min(count, network_.StationCount()));
  if (!upFront_.empty()) {
    for (std::size_t station = first; station < end; ++station) {
      const StationId start(static_cast<StationId::Value>(station));
      if (start == dest) continue;
      ClearRoutes(found);
      AnswerStored(start, dest, criteria, found);
      each(start, found);
    }
    return;
  }
  // Toward the destination and each station a walk joins to it, one solve serves every start: a
  // start's own solve differs only where a route walks from it (ReadBetween), and is made there.
  thread_local EndSolves solved;
  const CriteriaSet asked = SolvedBetween(criteria, solved.fewestChanges);
  solved.stations.assign(1, dest);
  for (const DescribedWalk& walk : network_.Walks()) {
    if (walk.from != dest && walk.to != dest) continue;
    const StationId there = walk.from == dest ? walk.to : walk.from;
    if (std::find(solved.stations.begin(), solved.stations.end(), there) == solved.stations.end())
      solved.stations.push_back(there);
  }
  const std::size_t ends = solved.stations.size();
  if (solved.toward.size() < ends) {
    solved.toward.resize(ends);
    solved.fromEntry.resize(ends);
    solved.fewestFromEntry.resize(ends);
  }
  // Each start entry's best routes are read from every entry at once (RouteRounds::
  // BestFromEveryEntry and FewestFromEveryEntry give what BestFromAll gives from each).
  for (std::size_t t = 0; t < ends; ++t) {
    rounds_.Solve(network_.EntriesOf(solved.stations[t]), asked, solved.toward[t]);
    solved.fromEntry[t].resize(network_.EntryCount() * asked.size);
    rounds_.BestFromEveryEntry(solved.toward[t], solved.fromEntry[t]);
    solved.fewestFromEntry[t].resize(network_.EntryCount());
    if (solved.fewestChanges) rounds_.FewestFromEveryEntry(solved.toward[t], 0, solved.fewestFromEntry[t]);
  }
  for (std::size_t station = first; station < end; ++station) {
    const StationId start(static_cast<StationId::Value>(station));
    if (start == dest) continue;
    ClearRoutes(found);
    BetweenFrom(start, dest, criteria, &solved, found);
    if (network_.HasWalks()) AddJourneysWithWalks(start, dest, criteria, found, &solved);
    each(start, found);
  }
}

std::size_t RoundRouteEngine::KeptQueryBytes() {
  const RouteRounds::Toward& toward = queryScratch;
  return toward.best.capacity() * sizeof(Packed) + toward.by.capacity() * sizeof(std::int32_t) +
         toward.node.capacity() * sizeof(Packed) + toward.nodeBy.capacity() * sizeof(std::int32_t) +
         toward.rideEnd.capacity() * sizeof(Packed) + toward.dests.capacity() * sizeof(EntryId) +
         toward.bestDest.capacity() * sizeof(std::int32_t) +
         toward.nodeDest.capacity() * sizeof(std::int32_t);
}

namespace {

// A route's figures as a criterion compares them: each change weighed at its metres and stops.
bool IsLess(std::size_t c, const RouteFigures& a, const RouteFigures& b, ChangeWeights weights) {
  const auto figure = [&](const RouteFigures& f, RouteKey key) -> std::int64_t {
    switch (key) {
      case RouteKey::Metres:
        return f.metres + weights.metres * f.transfers;
      case RouteKey::Minutes:
        return f.minutes;
      case RouteKey::Transfers:
        return f.transfers;
      case RouteKey::Stops:
        return f.stops + weights.stops * f.transfers;
    }
    return 0;
  };
  for (const RouteKey key : kCriteria[c].keyOrder) {
    if (figure(a, key) != figure(b, key)) return figure(a, key) < figure(b, key);
  }
  return false;
}

}  // namespace

void RoundRouteEngine::AddJourneysWithWalks(StationId start, StationId dest,
                                            std::span<const RouteCriterion> criteria, FoundRoutes& found,
                                            const EndSolves* solved) const {
  // The stations a journey may ride from or to, each with the walk that joins it to the end, in
  // the network's order of walks after the end itself.
  struct End {
    StationId station;
    const DescribedWalk* walk = nullptr;
  };
  const auto endsAt = [&](StationId station, StationId other, std::vector<End>& ends) {
    ends.assign(1, {station, nullptr});
    for (const DescribedWalk& walk : network_.Walks()) {
      if (walk.from != station && walk.to != station) continue;
      const StationId there = walk.from == station ? walk.to : walk.from;
      if (there != other) ends.push_back({there, &walk});
    }
  };
  thread_local std::vector<End> froms;
  thread_local std::vector<End> tos;
  endsAt(start, dest, froms);
  endsAt(dest, start, tos);
  if (froms.size() == 1 && tos.size() == 1) return;
  std::array<bool, kCriterionCount> asked{};
  asked[kByMetres] = true;
  for (const RouteCriterion criterion : criteria) asked[CriterionIndex(criterion)] = true;
  const ChangeWeights weights = WeightsOf(network_);
  // Whether no route between the two stations, its walks added, can be less than the route
  // already found under any criterion asked: its least figures between them (each on its own,
  // RouteRounds::LeastBetween; no change where one line serves both, else one at least) are not
  // less, and no figure of a route is below them, so no figure vector is either (keys compare in
  // order). A journey replaces one found only when strictly less, so leaving those out changes
  // no answer nor which of equal ones stays.
  const auto cannotBeLess = [&](const End& from, const End& to) {
    RouteRounds::LeastFigures least;
    if (!rounds_.LeastBetween(from.station, to.station, least)) return false;
    if (least.metres == std::numeric_limits<std::int32_t>::max()) return true;  // no route at all
    std::int64_t metres = least.metres;
    std::int64_t minutes = least.minutes;
    bool oneLine = false;
    for (const EntryId a : network_.EntriesOf(from.station)) {
      for (const EntryId b : network_.EntriesOf(to.station))
        oneLine = oneLine || network_.Entry(a).line == network_.Entry(b).line;
    }
    const std::int64_t transfers = oneLine ? 0 : 1;
    // The stops compared count each change's weight: a hop more than the two ends passes a
    // station, and the weight of the change counted below is taken off that.
    std::int64_t stops = std::max<std::int64_t>(least.hops - 2 - weights.stops * transfers, 0);
    for (const DescribedWalk* walk : {from.walk, to.walk}) {
      if (walk == nullptr) continue;
      metres += walk->metres;
      minutes += walk->minutes;
      ++stops;
    }
    if (minutes > kJourneyMinutesHeld) return true;  // not weighed
    const RouteFigures bound{
        static_cast<std::int32_t>(std::min<std::int64_t>(metres, std::numeric_limits<std::int32_t>::max())),
        static_cast<std::int16_t>(minutes), static_cast<std::int16_t>(transfers),
        static_cast<std::int16_t>(std::min<std::int64_t>(stops, std::numeric_limits<std::int16_t>::max()))};
    for (std::size_t c = 0; c < kCriterionCount; ++c) {
      if (asked[c] && (found.routes[c].legs.empty() || IsLess(c, bound, found.routes[c].figures, weights)))
        return false;
    }
    return true;
  };
  thread_local FoundRoutes between;
  for (const End& from : froms) {
    for (const End& to : tos) {
      if ((from.walk == nullptr && to.walk == nullptr) || from.station == to.station) continue;
      if (cannotBeLess(from, to)) continue;
      ClearRoutes(between);
      BetweenFrom(from.station, to.station, criteria, solved, between);
      for (std::size_t c = 0; c < kCriterionCount; ++c) {
        FoundRoute& route = between.routes[c];
        if (!asked[c] || route.legs.empty()) continue;
        // Both ends of a walk count among the stations passed; neither walk is a change.
        std::int32_t minutes = route.figures.minutes;
        for (const DescribedWalk* walk : {from.walk, to.walk}) {
          if (walk == nullptr) continue;
          route.figures.metres += walk->metres;
          minutes += walk->minutes;
          ++route.figures.stops;
        }
        // A journey longer than the answers' minutes hold is not weighed (kJourneyMinutesHeld).
        if (minutes > kJourneyMinutesHeld) continue;
        route.figures.minutes = static_cast<std::int16_t>(minutes);
        FoundRoute& mine = found.routes[c];
        if (!mine.legs.empty() && !IsLess(c, route.figures, mine.figures, weights)) continue;
        mine.figures = route.figures;
        mine.legs.clear();
        if (from.walk != nullptr) {
          const EntryId board = network_.EntriesOf(start).front();
          const EntryId alight = route.legs.front().board;
          mine.legs.push_back({network_.Entry(alight).line, board, alight, from.walk->metres,
                               static_cast<std::int16_t>(from.walk->minutes), true});
        }
        mine.legs.insert(mine.legs.end(), route.legs.begin(), route.legs.end());
        if (to.walk != nullptr) {
          const EntryId board = route.legs.back().alight;
          const EntryId alight = network_.EntriesOf(dest).front();
          mine.legs.push_back({network_.Entry(alight).line, board, alight, to.walk->metres,
                               static_cast<std::int16_t>(to.walk->minutes), true});
        }
      }
    }
  }
  for (std::size_t c = 0; c < kCriterionCount; ++c) {
    found.sameAs[c] = static_cast<std::uint8_t>(c);
    for (std::size_t earlier = 0; earlier < c; ++earlier) {
      if (asked[earlier] && !found.routes[c].legs.empty() &&
          found.routes[earlier].legs == found.routes[c].legs) {
        found.sameAs[c] = static_cast<std::uint8_t>(earlier);
        break;
      }
    }
  }
  found.shortestMetres = RiddenMetres(found.routes[kByMetres]);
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
    WriteRoute(found, c, mine.order, WeightsOf(network_), sameRoute, [&](std::vector<RideLeg>& legs) {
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
    UnpackPairFigures(figures, WeightsOf(network_), [&](std::size_t c) { return best[c]; });
    each(start, figures);
  }
}

void RoundRouteEngine::EveryStartWithWalks(
    StationId dest, const std::function<void(StationId, const PairFigures&)>& each) const {
  // The stations a journey may ride to: the destination, then each a walk joins to it. Toward
  // each the summaries are solved with their steps, once for every start: the fare's metres
  // leave the shortest route's walks out, which only its steps tell. They cannot leave out the
  // walks from each start station at once, so where a best route between the stations a journey
  // rides walks from the first of them, those two stations are solved for that start (a best
  // route that does not is also the best of those that may not).
  struct End {
    StationId station;
    const DescribedWalk* walk = nullptr;
  };
  const auto endsAt = [&](StationId station, std::vector<End>& ends) {
    ends.assign(1, {station, nullptr});
    for (const DescribedWalk& walk : network_.Walks()) {
      if (walk.from == station || walk.to == station)
        ends.push_back({walk.from == station ? walk.to : walk.from, &walk});
    }
  };
  thread_local std::vector<End> tos;
  thread_local std::vector<End> froms;
  // Per end, one solve toward all its entries (RouteRounds::Solve), read from every entry.
  thread_local std::vector<RouteRounds::Toward> stepped;
  thread_local std::vector<std::vector<RouteRounds::Start>> fromEntry;
  endsAt(dest, tos);
  if (stepped.size() < tos.size()) stepped.resize(tos.size());
  if (fromEntry.size() < tos.size()) fromEntry.resize(tos.size());
  for (std::size_t t = 0; t < tos.size(); ++t) {
    rounds_.Solve(network_.EntriesOf(tos[t].station), AllCriteria(), stepped[t]);
    fromEntry[t].resize(network_.EntryCount() * kCriterionCount);
    rounds_.BestFromEveryEntry(stepped[t], fromEntry[t]);
  }
  const ChangeWeights weights = WeightsOf(network_);
  PairFigures figures;
  for (std::size_t station = 0; station < network_.StationCount(); ++station) {
    const StationId start(static_cast<StationId::Value>(station));
    if (start == dest) continue;
    endsAt(start, froms);
    // Per criterion the least journey so far, its figures shown and the metres it walks.
    std::array<RouteFigures, kCriterionCount> chosen{};
    std::array<bool, kCriterionCount> found{};
    std::int32_t walkedByDistance = 0;
    for (const End& from : froms) {
      if (from.walk != nullptr && from.station == dest) continue;
      for (std::size_t t = 0; t < tos.size(); ++t) {
        const End& to = tos[t];
        if ((to.walk != nullptr && to.station == start) || from.station == to.station) continue;
        // The best route between the two stations, under each criterion.
        std::array<Best, kCriterionCount> best{};
        for (const EntryId s : network_.EntriesOf(from.station)) {
          for (std::size_t c = 0; c < kCriterionCount; ++c) {
            const RouteRounds::Start& here = fromEntry[t][s.index() * kCriterionCount + c];
            if (here.order < best[c].start.order) best[c] = {here, s, static_cast<std::size_t>(here.dest)};
          }
        }
        // Its figures and the metres it walks; where a best route walks from the first station,
        // which the solve for every start cannot leave out, the pair is solved for that station.
        std::array<RouteFigures, kCriterionCount> core{};
        std::array<std::int32_t, kCriterionCount> coreWalked{};
        std::array<bool, kCriterionCount> coreFound{};
        bool solveForStart = false;
        for (std::size_t c = 0; c < kCriterionCount; ++c) {
          if (best[c].start.order >= kNoRouteBelow) continue;
          const RouteRounds::Walked walked = rounds_.WalksOf(best[c].start, stepped[t], c, from.station);
          solveForStart = solveForStart || walked.fromStation;
          core[c] = Shown(FiguresOf(c, best[c].start.order), weights);
          coreWalked[c] = walked.metres;
          coreFound[c] = true;
        }
        if (solveForStart) {
          thread_local FoundRoutes between;
          ClearRoutes(between);
          AnswerBetween(from.station, to.station, kAllCriteria, between);
          for (std::size_t c = 0; c < kCriterionCount; ++c) {
            const FoundRoute& route = between.routes[c];
            coreFound[c] = !route.legs.empty();
            core[c] = route.figures;
            coreWalked[c] = route.figures.metres - RiddenMetres(route);
          }
        }
        for (std::size_t c = 0; c < kCriterionCount; ++c) {
          if (!coreFound[c]) continue;
          RouteFigures route = core[c];
          std::int32_t walkedMetres = coreWalked[c];
          std::int32_t minutes = route.minutes;
          for (const DescribedWalk* walk : {from.walk, to.walk}) {
            if (walk == nullptr) continue;
            route.metres += walk->metres;
            walkedMetres += walk->metres;
            minutes += walk->minutes;
            ++route.stops;
          }
          if (minutes > kJourneyMinutesHeld) continue;
          route.minutes = static_cast<std::int16_t>(minutes);
          if (found[c] && !IsLess(c, route, chosen[c], weights)) continue;
          found[c] = true;
          chosen[c] = route;
          if (c == kByMetres) walkedByDistance = walkedMetres;
        }
      }
    }
    figures.routeCount = counts_.OfQuery(network_, start, dest);
    figures.routes = chosen;
    figures.shortestMetres = found[kByMetres] ? chosen[kByMetres].metres - walkedByDistance : 0;
    each(start, figures);
  }
}

void RoundRouteEngine::AnswerEveryStart(
    StationId dest, const std::function<void(StationId, const PairFigures&)>& each) const {
  const std::span<const EntryId> dests = network_.EntriesOf(dest);
  if (network_.HasWalks()) {
    EveryStartWithWalks(dest, each);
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
      UnpackPairFigures(figures, WeightsOf(network_), [&](std::size_t c) { return pair[c].order; });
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
