#include "engine/fast_route_engine.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "engine/route_search.h"

namespace velquon {

namespace {

constexpr std::int64_t kCountCeiling = std::int64_t{1} << 40;  // far above any 16-bit count
constexpr std::int64_t kMaxRouteCount = std::numeric_limits<std::int16_t>::max();
constexpr int kDeepestStored = kMaxSearchDepth;

// Field widths of a packed order. Stops stand in as keys minus transfers: they differ from it by
// the same 2 for every route, and unlike stops it never goes below 0.
enum Field : std::size_t { kMetres, kMinutes, kTransfers, kStopsPlus2 };
constexpr std::array<unsigned, 4> kFieldBits{kPackedMetresBits, kPackedMinutesBits, kPackedTransfersBits,
                                             kPackedKeysBits};
static_assert(kPackedMetresBits + kPackedMinutesBits + kPackedTransfersBits + kPackedKeysBits == 64);

// The criterion's keys in the order of comparison, as the choice compares them.
constexpr std::array<std::array<Field, 4>, 4> kKeyOrder{{
    {kMetres, kTransfers, kStopsPlus2, kMinutes},  // Milage
    {kMinutes, kMetres, kTransfers, kStopsPlus2},  // Minute
    {kTransfers, kMetres, kStopsPlus2, kMinutes},  // Interchange
    {kStopsPlus2, kMetres, kTransfers, kMinutes},  // Station
}};

template <std::size_t Criterion>
constexpr unsigned ShiftOf(Field field) {
  unsigned shift = 64;
  for (const Field f : kKeyOrder[Criterion]) {
    shift -= kFieldBits[f];
    if (f == field) return shift;
  }
  return 0;
}

template <std::size_t Criterion>
constexpr PackedOrder Pack(std::uint64_t metres, std::uint64_t minutes, std::uint64_t transfers,
                           std::uint64_t stopsPlus2) {
  return (metres << ShiftOf<Criterion>(kMetres)) | (minutes << ShiftOf<Criterion>(kMinutes)) |
         (transfers << ShiftOf<Criterion>(kTransfers)) | (stopsPlus2 << ShiftOf<Criterion>(kStopsPlus2));
}

template <std::size_t Criterion>
constexpr std::uint64_t FieldOf(PackedOrder order, Field field) {
  return (order >> ShiftOf<Criterion>(field)) & ((std::uint64_t{1} << kFieldBits[field]) - 1);
}

template <typename Each>
void ForEachCriterion(Each&& each) {
  each(std::integral_constant<std::size_t, 0>{});
  each(std::integral_constant<std::size_t, 1>{});
  each(std::integral_constant<std::size_t, 2>{});
  each(std::integral_constant<std::size_t, 3>{});
}

// The packed figures of a last walk, or of the plain walk of depth 0: no transfer.
std::array<PackedOrder, 4> PackWalk(std::int32_t metres, std::int32_t minutes, std::int32_t keys) {
  std::array<PackedOrder, 4> packed{};
  ForEachCriterion([&](auto c) {
    packed[c] = Pack<c>(static_cast<std::uint64_t>(metres), static_cast<std::uint64_t>(minutes), 0,
                        static_cast<std::uint64_t>(keys));
  });
  return packed;
}

// What a walk adds to the route that follows it: the change station ends the walk and begins the
// rest, so one transfer, and one key fewer than the walk writes counts towards the stops.
std::array<PackedOrder, 4> PackLeadIn(std::int32_t metres, std::int32_t minutes, std::int32_t keys) {
  std::array<PackedOrder, 4> packed{};
  ForEachCriterion([&](auto c) {
    packed[c] = Pack<c>(static_cast<std::uint64_t>(metres), static_cast<std::uint64_t>(minutes), 1,
                        static_cast<std::uint64_t>(keys - 1));
  });
  return packed;
}

// The figures that decide the choice; stops are keys minus transfers minus 2.
struct RouteFigures {
  std::int32_t metres = 0;
  std::int32_t minutes = 0;
  std::int32_t transfers = 0;
  std::int32_t keys = 0;
};

template <std::size_t Criterion>
RouteFigures Unpack(PackedOrder order) {
  RouteFigures f;
  f.metres = static_cast<std::int32_t>(FieldOf<Criterion>(order, kMetres));
  f.minutes = static_cast<std::int32_t>(FieldOf<Criterion>(order, kMinutes));
  f.transfers = static_cast<std::int32_t>(FieldOf<Criterion>(order, kTransfers));
  f.keys = static_cast<std::int32_t>(FieldOf<Criterion>(order, kStopsPlus2)) + f.transfers;
  return f;
}

RouteFigures UnpackFor(std::size_t criterion, PackedOrder order) {
  switch (criterion) {
    case 0:
      return Unpack<0>(order);
    case 1:
      return Unpack<1>(order);
    case 2:
      return Unpack<2>(order);
    default:
      return Unpack<3>(order);
  }
}

std::size_t CriterionIndex(RouteCriterion criterion) {
  return static_cast<std::size_t>(std::find(kAllCriteria.begin(), kAllCriteria.end(), criterion) -
                                  kAllCriteria.begin());
}

}  // namespace

std::optional<FastRouteEngine> FastRouteEngine::Compile(const LineLists& lines) {
  std::optional<StationGraph> graph = CompileStationGraph(lines);
  if (!graph) return std::nullopt;
  FastRouteEngine engine(std::move(*graph));
  engine.BuildSummaries();
  return engine;
}

std::size_t FastRouteEngine::SummaryIndex(std::size_t dest, int depth, std::size_t targetSlot) const {
  return (dest * kDeepestStored + static_cast<std::size_t>(depth - 1)) * targetCount_ + targetSlot;
}

const SearchSummary& FastRouteEngine::Stored(EntryId dest, int depth, EntryId from) const {
  const auto slot = static_cast<std::size_t>(targetSlot_[static_cast<std::size_t>(from)]);
  return summaries_[SummaryIndex(static_cast<std::size_t>(dest), depth, slot)];
}

// One call of the search at depth 1 or more: change points in list order, their lines in the order
// of the expansion, the routes of a deeper call in its own order.
namespace {

// Adds routes (their best per criterion, led in by a walk) to a call's summary: a route replaces
// the best one only when strictly less, so of equal routes the earliest stays.
void Offer(SearchSummary& summary, const std::array<PackedOrder, 4>& rest,
           const std::array<PackedOrder, 4>& leadIn, std::int64_t count, std::size_t point,
           std::uint8_t change) {
  const bool first = summary.count == 0;
  ForEachCriterion([&](auto criterion) {
    const PackedOrder route = rest[criterion] + leadIn[criterion];
    BestRoute& best = summary.best[criterion];
    if (first || route < best.order) best = {route, static_cast<std::uint8_t>(point), change};
  });
  summary.count = std::min(summary.count + count, kCountCeiling);
}

std::array<PackedOrder, 4> Orders(const SearchSummary& summary) {
  return {summary.best[0].order, summary.best[1].order, summary.best[2].order, summary.best[3].order};
}

}  // namespace

SearchSummary FastRouteEngine::Summarise(EntryId from, int depth, EntryId dest) const {
  SearchSummary summary;
  const LineKey destLine = graph_.LineKeyOf(dest);
  const std::vector<ChangePoint>& points = graph_.LineOf(from).changePoints;
  for (std::size_t p = 0; p < points.size(); ++p) {
    const ChangePoint& point = points[p];
    const std::array<PackedOrder, 4> leadIn =
        PackLeadIn(graph_.WalkMetres(from, point.entry), graph_.WalkMinutes(from, point.entry),
                   graph_.WalkKeys(from, point.entry));
    for (std::uint8_t c = 0; c < point.changeCount; ++c) {
      const LineChange& change = point.changes[c];
      if (change.target < 0) continue;
      if (change.lineKey == destLine) {
        Offer(summary,
              PackWalk(graph_.WalkMetres(change.target, dest), graph_.WalkMinutes(change.target, dest),
                       graph_.WalkKeys(change.target, dest)),
              leadIn, 1, p, c);
      } else if (depth > 1) {
        const SearchSummary& deeper = Stored(dest, depth - 1, change.target);
        if (deeper.count > 0) Offer(summary, Orders(deeper), leadIn, deeper.count, p, c);
      }
    }
  }
  return summary;
}

void FastRouteEngine::BuildSummaries() {
  targetSlot_.assign(graph_.EntryCount(), -1);
  std::vector<EntryId> targets;
  // Lines in fill order and their change points in list order: change points by entry id.
  for (std::size_t slot = 0; slot < kFillOrder.size(); ++slot) {
    for (const ChangePoint& point : graph_.Line(static_cast<LineSlot>(slot)).changePoints) {
      for (std::uint8_t c = 0; c < point.changeCount; ++c) {
        const EntryId target = point.changes[c].target;
        if (target >= 0 && targetSlot_[static_cast<std::size_t>(target)] < 0) {
          targetSlot_[static_cast<std::size_t>(target)] = static_cast<std::int16_t>(targets.size());
          targets.push_back(target);
        }
      }
    }
  }
  targetCount_ = targets.size();
  summaries_.assign(graph_.EntryCount() * kDeepestStored * targetCount_, SearchSummary{});
  for (std::size_t dest = 0; dest < graph_.EntryCount(); ++dest) {
    for (int depth = 1; depth <= kDeepestStored; ++depth) {
      for (std::size_t slot = 0; slot < targetCount_; ++slot) {
        summaries_[SummaryIndex(dest, depth, slot)] =
            Summarise(targets[slot], depth, static_cast<EntryId>(dest));
      }
    }
  }
}

// The whole query in the order FindAllRoutes stores it: start candidates, destination candidates,
// depths 0 to 5.
std::optional<FastRouteEngine::TopSummary> FastRouteEngine::SummariseQuery(StationId start,
                                                                           StationId dest) const {
  TopSummary top;
  const std::vector<EntryId>& starts = graph_.EntriesOf(start);
  const std::vector<EntryId>& dests = graph_.EntriesOf(dest);
  auto offer = [&](const std::array<PackedOrder, 4>& routes, std::int64_t count, std::size_t s, std::size_t d,
                   int depth, const std::array<BestRoute, 4>* origins) {
    const bool first = top.count == 0;
    ForEachCriterion([&](auto criterion) {
      TopBest& best = top.best[criterion];
      if (first || routes[criterion] < best.order) {
        best.order = routes[criterion];
        best.startCandidate = static_cast<std::uint8_t>(s);
        best.destCandidate = static_cast<std::uint8_t>(d);
        best.depth = static_cast<std::uint8_t>(depth);
        best.point = origins != nullptr ? (*origins)[criterion].point : 0;
        best.change = origins != nullptr ? (*origins)[criterion].change : 0;
      }
    });
    top.count = std::min(top.count + count, kCountCeiling);
  };

  SearchSummary computed;
  for (std::size_t s = 0; s < starts.size(); ++s) {
    for (std::size_t d = 0; d < dests.size(); ++d) {
      const EntryId from = starts[s];
      const EntryId to = dests[d];
      if (graph_.LineKeyOf(from) == graph_.LineKeyOf(to)) {
        offer(PackWalk(graph_.WalkMetres(from, to), graph_.WalkMinutes(from, to), graph_.WalkKeys(from, to)),
              1, s, d, 0, nullptr);
      }
      // A start that some change leads to has its calls summed up already; any other start's are
      // summed up here from the stored calls they make.
      const bool stored = targetSlot_[static_cast<std::size_t>(from)] >= 0;
      for (int depth = 1; depth <= kMaxSearchDepth; ++depth) {
        if (!stored) computed = Summarise(from, depth, to);
        const SearchSummary& call = stored ? Stored(to, depth, from) : computed;
        if (call.count == 0) continue;
        offer(Orders(call), call.count, s, d, depth, &call.best);
      }
    }
  }
  if (top.count > kMaxRouteCount) return std::nullopt;
  return top;
}

void FastRouteEngine::AppendPath(EntryId from, int depth, EntryId dest, std::size_t criterion,
                                 const BestRoute& best, std::string& path) const {
  const ChangePoint& point = graph_.LineOf(from).changePoints[best.point];
  const LineChange& change = point.changes[best.change];
  graph_.AppendWalkKeys(from, point.entry, path);
  if (change.lineKey == graph_.LineKeyOf(dest)) {
    graph_.AppendWalkKeys(change.target, dest, path);
  } else {
    AppendPath(change.target, depth - 1, dest, criterion,
               Stored(dest, depth - 1, change.target).best[criterion], path);
  }
}

RouteChoice FastRouteEngine::MakeChoice(const TopSummary& summary, std::size_t criterion, StationId start,
                                        StationId dest) const {
  RouteChoice choice;
  if (summary.count == 0) return choice;
  const TopBest& best = summary.best[criterion];
  const RouteFigures figures = UnpackFor(criterion, best.order);
  // The least metres of all routes lead the shortest-distance keys.
  choice.shortestMetres = Unpack<0>(summary.best[0].order).metres;
  choice.chosenMetres = figures.metres;
  choice.chosenMinutes = static_cast<std::int16_t>(figures.minutes);
  choice.chosenTransfers = static_cast<std::int16_t>(figures.transfers);
  choice.chosenStops = static_cast<std::int16_t>(figures.keys - figures.transfers - 2);
  // About ten characters a key; one allocation in all but odd cases.
  choice.chosenPath.reserve(static_cast<std::size_t>(figures.keys) * 10);
  const EntryId from = graph_.EntriesOf(start)[best.startCandidate];
  const EntryId to = graph_.EntriesOf(dest)[best.destCandidate];
  if (best.depth == 0) {
    graph_.AppendWalkKeys(from, to, choice.chosenPath);
  } else {
    AppendPath(from, best.depth, to, criterion, BestRoute{best.order, best.point, best.change},
               choice.chosenPath);
  }
  return choice;
}

std::optional<QueryAnswers> FastRouteEngine::AnswerAllCriteria(std::string_view startKey,
                                                               std::string_view destKey) const {
  const StationId start = graph_.FindStation(startKey);
  const StationId dest = graph_.FindStation(destKey);
  // An unknown key, or the same key twice, leaves a candidate list empty: no routes at all.
  if (start < 0 || dest < 0 || start == dest) return QueryAnswers{};
  const std::optional<TopSummary> summary = SummariseQuery(start, dest);
  if (!summary) return std::nullopt;
  QueryAnswers answers;
  answers.routeCount = static_cast<std::int16_t>(summary->count);
  for (std::size_t c = 0; c < kAllCriteria.size(); ++c)
    answers.choices[c] = MakeChoice(*summary, c, start, dest);
  return answers;
}

std::optional<QueryAnswer> FastRouteEngine::Answer(std::string_view startKey, std::string_view destKey,
                                                   RouteCriterion criterion) const {
  const StationId start = graph_.FindStation(startKey);
  const StationId dest = graph_.FindStation(destKey);
  if (start < 0 || dest < 0 || start == dest) return QueryAnswer{};
  const std::optional<TopSummary> summary = SummariseQuery(start, dest);
  if (!summary) return std::nullopt;
  return QueryAnswer{static_cast<std::int16_t>(summary->count),
                     MakeChoice(*summary, CriterionIndex(criterion), start, dest)};
}

}  // namespace velquon
