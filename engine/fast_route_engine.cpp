#include "engine/fast_route_engine.h"

#include <algorithm>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/route_engine.h"
#include "engine/route_search.h"

namespace velquon {

namespace {

constexpr std::int64_t kCountCeiling = std::int64_t{1} << 40;  // far above any 16-bit count
constexpr std::int64_t kMaxRouteCount = std::numeric_limits<std::int16_t>::max();
constexpr int kDeepestStored = kMaxSearchDepth;

// Field widths of a packed order, by route key. Stops stand in as keys minus transfers: they
// differ from it by the same 2 for every route, and unlike stops it never goes below 0.
constexpr unsigned BitsOf(RouteKey key) {
  switch (key) {
    case RouteKey::Metres:
      return kPackedMetresBits;
    case RouteKey::Minutes:
      return kPackedMinutesBits;
    case RouteKey::Transfers:
      return kPackedTransfersBits;
    case RouteKey::Stops:
      return kPackedKeysBits;
  }
  return 0;
}
static_assert(kPackedMetresBits + kPackedMinutesBits + kPackedTransfersBits + kPackedKeysBits == 64);

// Per criterion and route key, where the key's field starts: the criterion's keys in the order of
// comparison, the first in the most significant bits.
using FieldShifts = std::array<unsigned, 4>;  // indexed by RouteKey
constexpr std::array<FieldShifts, kCriterionCount> kShifts = [] {
  std::array<FieldShifts, kCriterionCount> shifts{};
  for (std::size_t c = 0; c < kCriterionCount; ++c) {
    unsigned shift = 64;
    for (const RouteKey key : kCriteria[c].keyOrder) {
      shift -= BitsOf(key);
      shifts[c][static_cast<std::size_t>(key)] = shift;
    }
  }
  return shifts;
}();

constexpr std::uint64_t FieldMask(RouteKey key) {
  return (std::uint64_t{1} << BitsOf(key)) - 1;
}

// The figures that decide the choice; stops are keys minus transfers minus 2.
struct RouteFigures {
  std::int32_t metres = 0;
  std::int32_t minutes = 0;
  std::int32_t transfers = 0;
  std::int32_t keys = 0;
};

constexpr PackedOrder Pack(std::size_t criterion, const RouteFigures& f) {
  const FieldShifts& at = kShifts[criterion];
  return (static_cast<std::uint64_t>(f.metres) << at[static_cast<std::size_t>(RouteKey::Metres)]) |
         (static_cast<std::uint64_t>(f.minutes) << at[static_cast<std::size_t>(RouteKey::Minutes)]) |
         (static_cast<std::uint64_t>(f.transfers) << at[static_cast<std::size_t>(RouteKey::Transfers)]) |
         (static_cast<std::uint64_t>(f.keys - f.transfers) << at[static_cast<std::size_t>(RouteKey::Stops)]);
}

std::int32_t FieldOf(std::size_t criterion, PackedOrder order, RouteKey key) {
  return static_cast<std::int32_t>((order >> kShifts[criterion][static_cast<std::size_t>(key)]) &
                                   FieldMask(key));
}

RouteFigures Unpack(std::size_t criterion, PackedOrder order) {
  RouteFigures f;
  f.metres = FieldOf(criterion, order, RouteKey::Metres);
  f.minutes = FieldOf(criterion, order, RouteKey::Minutes);
  f.transfers = FieldOf(criterion, order, RouteKey::Transfers);
  f.keys = FieldOf(criterion, order, RouteKey::Stops) + f.transfers;
  return f;
}

// Calls each(c) for every criterion c of kCriteria, c a compile-time constant: every shift of a
// packed order is then known to the compiler, which matters in the innermost loops.
template <typename Each>
void ForEachCriterion(Each&& each) {
  [&]<std::size_t... C>(std::index_sequence<C...>) {
    (each(std::integral_constant<std::size_t, C>{}), ...);
  }
  (std::make_index_sequence<kCriterionCount>{});
}

PackedOrders PackAll(const RouteFigures& figures) {
  PackedOrders packed{};
  ForEachCriterion([&](auto c) { packed[c] = Pack(c, figures); });
  return packed;
}

// The packed figures of a last walk, or of the plain walk of depth 0: no transfer.
PackedOrders PackWalk(const StationGraph& graph, EntryId from, EntryId to) {
  return PackAll({graph.WalkMetres(from, to), graph.WalkMinutes(from, to), 0, graph.WalkKeys(from, to)});
}

// What a walk adds to the route that follows it: its keys, and one transfer, since the change
// station ends the walk and begins the rest.
PackedOrders PackLeadIn(const StationGraph& graph, EntryId from, EntryId to) {
  return PackAll({graph.WalkMetres(from, to), graph.WalkMinutes(from, to), 1, graph.WalkKeys(from, to)});
}

PackedOrders Plus(const PackedOrders& a, const PackedOrders& b) {
  PackedOrders sum{};
  ForEachCriterion([&](auto c) { sum[c] = a[c] + b[c]; });
  return sum;
}

PackedOrders Orders(const SearchSummary& summary) {
  PackedOrders orders{};
  ForEachCriterion([&](auto c) { orders[c] = summary.best[c].order; });
  return orders;
}

// Adds `count` routes, whose best per criterion are `orders`, to a summary; originOf(c) tells
// where the best under criterion c came from. A route replaces the best one only when strictly
// less, so of equal routes the earliest stays.
template <typename OriginOf>
void Offer(SearchSummary& summary, const PackedOrders& orders, std::int64_t count, OriginOf originOf) {
  const bool first = summary.count == 0;
  ForEachCriterion([&](auto c) {
    BestRoute& best = summary.best[c];
    if (first || orders[c] < best.order) best = {orders[c], originOf(c)};
  });
  summary.count = std::min(summary.count + count, kCountCeiling);
}

EntryId Index(std::size_t id) {
  return EntryId(static_cast<EntryId::Value>(id));
}

}  // namespace

std::optional<FastRouteEngine> FastRouteEngine::Compile(const NetworkModel& network) {
  std::optional<StationGraph> graph = CompileStationGraph(network);
  if (!graph) return std::nullopt;
  FastRouteEngine engine(std::move(*graph));
  engine.BuildSummaries();
  return engine;
}

std::size_t FastRouteEngine::SummaryIndex(std::size_t dest, int depth, std::size_t targetSlot) const {
  return (dest * kDeepestStored + static_cast<std::size_t>(depth - 1)) * targetCount_ + targetSlot;
}

const SearchSummary& FastRouteEngine::Stored(EntryId dest, int depth, EntryId from) const {
  const auto slot = static_cast<std::size_t>(targetSlot_[from.index()]);
  return summaries_[SummaryIndex(dest.index(), depth, slot)];
}

// One call of the search at depth 1 or more: change points in list order, their lines in the order
// of the expansion, the routes of a deeper call in its own order.
SearchSummary FastRouteEngine::Summarise(EntryId from, int depth, EntryId dest) const {
  SearchSummary summary;
  const LineKey destLine = graph_.LineKeyOf(dest);
  const std::vector<ChangePoint>& points = graph_.LineOf(from).changePoints;
  for (std::size_t p = 0; p < points.size(); ++p) {
    const ChangePoint& point = points[p];
    const PackedOrders leadIn = PackLeadIn(graph_, from, point.entry);
    for (std::uint8_t c = 0; c < point.changeCount; ++c) {
      const LineChange& change = point.changes[c];
      if (!change.target.valid()) continue;
      const auto origin = [&](std::size_t /*criterion*/) {
        return RouteOrigin{static_cast<std::uint8_t>(p), c};
      };
      if (change.lineKey == destLine) {
        Offer(summary, Plus(PackWalk(graph_, change.target, dest), leadIn), 1, origin);
      } else if (depth > 1) {
        const SearchSummary& deeper = Stored(dest, depth - 1, change.target);
        if (deeper.count > 0) Offer(summary, Plus(Orders(deeper), leadIn), deeper.count, origin);
      }
    }
  }
  return summary;
}

void FastRouteEngine::BuildSummaries() {
  targetSlot_.assign(graph_.EntryCount(), -1);
  std::vector<EntryId> targets;
  // Lines in fill order and their change points in list order: change points by entry id.
  for (std::size_t slot = 0; slot < graph_.LineCount(); ++slot) {
    for (const ChangePoint& point : graph_.Line(LineSlot(static_cast<LineSlot::Value>(slot))).changePoints) {
      for (std::uint8_t c = 0; c < point.changeCount; ++c) {
        const EntryId target = point.changes[c].target;
        if (target.valid() && targetSlot_[target.index()] < 0) {
          targetSlot_[target.index()] = static_cast<std::int16_t>(targets.size());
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
        summaries_[SummaryIndex(dest, depth, slot)] = Summarise(targets[slot], depth, Index(dest));
      }
    }
  }
}

// The whole query in the order FindAllRoutes stores it: start candidates, destination candidates,
// depths 0 to 5.
std::optional<SearchSummary> FastRouteEngine::SummariseQuery(StationId start, StationId dest) const {
  SearchSummary top;
  const std::vector<EntryId>& starts = graph_.EntriesOf(start);
  const std::vector<EntryId>& dests = graph_.EntriesOf(dest);
  SearchSummary computed;
  for (std::size_t s = 0; s < starts.size(); ++s) {
    for (std::size_t d = 0; d < dests.size(); ++d) {
      const EntryId from = starts[s];
      const EntryId to = dests[d];
      const auto s8 = static_cast<std::uint8_t>(s);
      const auto d8 = static_cast<std::uint8_t>(d);
      if (graph_.LineKeyOf(from) == graph_.LineKeyOf(to)) {
        Offer(top, PackWalk(graph_, from, to), 1, [&](std::size_t) { return RouteOrigin{0, 0, s8, d8, 0}; });
      }
      // A start that some change leads to has its calls summed up already; any other start's are
      // summed up here from the stored calls they make.
      const bool stored = targetSlot_[from.index()] >= 0;
      for (int depth = 1; depth <= kMaxSearchDepth; ++depth) {
        if (!stored) computed = Summarise(from, depth, to);
        const SearchSummary& call = stored ? Stored(to, depth, from) : computed;
        if (call.count == 0) continue;
        Offer(top, Orders(call), call.count, [&](std::size_t c) {
          const RouteOrigin& inner = call.best[c].origin;
          return RouteOrigin{inner.point, inner.change, s8, d8, static_cast<std::uint8_t>(depth)};
        });
      }
    }
  }
  if (top.count > kMaxRouteCount) return std::nullopt;
  return top;
}

void FastRouteEngine::AppendPath(EntryId from, int depth, EntryId dest, std::size_t criterion,
                                 const RouteOrigin& origin, std::string& path) const {
  const ChangePoint& point = graph_.LineOf(from).changePoints[origin.point];
  const LineChange& change = point.changes[origin.change];
  graph_.AppendWalkKeys(from, point.entry, path);
  if (change.lineKey == graph_.LineKeyOf(dest)) {
    graph_.AppendWalkKeys(change.target, dest, path);
  } else {
    AppendPath(change.target, depth - 1, dest, criterion,
               Stored(dest, depth - 1, change.target).best[criterion].origin, path);
  }
}

RouteChoice FastRouteEngine::MakeChoice(const SearchSummary& summary, std::size_t criterion, StationId start,
                                        StationId dest) const {
  RouteChoice choice;
  if (summary.count == 0) return choice;
  const BestRoute& best = summary.best[criterion];
  const RouteFigures figures = Unpack(criterion, best.order);
  // The least metres of all routes lead the keys of the criterion that compares metres first.
  static constexpr std::size_t kByMetres = [] {
    for (std::size_t c = 0; c < kCriterionCount; ++c) {
      if (kCriteria[c].keyOrder[0] == RouteKey::Metres) return c;
    }
    return kCriterionCount;
  }();
  static_assert(kByMetres < kCriterionCount,
                "the shortest distance needs a criterion that compares metres first");
  choice.shortestMetres = Unpack(kByMetres, summary.best[kByMetres].order).metres;
  choice.chosenMetres = figures.metres;
  choice.chosenMinutes = static_cast<std::int16_t>(figures.minutes);
  choice.chosenTransfers = static_cast<std::int16_t>(figures.transfers);
  choice.chosenStops = static_cast<std::int16_t>(figures.keys - figures.transfers - 2);
  // About ten characters a key; one allocation in all but odd cases.
  choice.chosenPath.reserve(static_cast<std::size_t>(figures.keys) * 10);
  const RouteOrigin& origin = best.origin;
  const EntryId from = graph_.EntriesOf(start)[origin.startCandidate];
  const EntryId to = graph_.EntriesOf(dest)[origin.destCandidate];
  if (origin.depth == 0) {
    graph_.AppendWalkKeys(from, to, choice.chosenPath);
  } else {
    AppendPath(from, origin.depth, to, criterion, origin, choice.chosenPath);
  }
  return choice;
}

std::optional<QueryAnswers> FastRouteEngine::AnswerAllCriteria(std::string_view startKey,
                                                               std::string_view destKey) const {
  const Station* start = graph_.Network().FindByKey(startKey);
  const Station* dest = graph_.Network().FindByKey(destKey);
  // An unknown key, or the same key twice, leaves a candidate list empty: no routes at all.
  if (start == nullptr || dest == nullptr || start == dest) return QueryAnswers{};
  const std::optional<SearchSummary> summary = SummariseQuery(start->id, dest->id);
  if (!summary) return std::nullopt;
  QueryAnswers answers;
  answers.routeCount = static_cast<std::int16_t>(summary->count);
  for (std::size_t c = 0; c < kCriterionCount; ++c)
    answers.choices[c] = MakeChoice(*summary, c, start->id, dest->id);
  return answers;
}

std::optional<QueryAnswer> FastRouteEngine::Answer(std::string_view startKey, std::string_view destKey,
                                                   RouteCriterion criterion) const {
  const Station* start = graph_.Network().FindByKey(startKey);
  const Station* dest = graph_.Network().FindByKey(destKey);
  if (start == nullptr || dest == nullptr || start == dest) return QueryAnswer{};
  const std::optional<SearchSummary> summary = SummariseQuery(start->id, dest->id);
  if (!summary) return std::nullopt;
  return QueryAnswer{static_cast<std::int16_t>(summary->count),
                     MakeChoice(*summary, CriterionIndex(criterion), start->id, dest->id)};
}

}  // namespace velquon
