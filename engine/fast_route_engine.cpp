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
constexpr int kDeepestStored = kMaxSearchDepth - 1;  // calls made from another call

// The criterion's keys in the order of comparison, as the choice compares them. Stops differ from
// keys minus transfers by the same 2 for every route, so the difference stands in for them.
template <std::size_t Criterion>
std::array<std::int32_t, 4> OrderedKeys(const RouteFigures& f) {
  const std::int32_t stops = f.keys - f.transfers;
  static_assert(Criterion < 4);
  if constexpr (Criterion == 0) return {f.metres, f.transfers, stops, f.minutes};  // Milage
  if constexpr (Criterion == 1) return {f.minutes, f.metres, f.transfers, stops};  // Minute
  if constexpr (Criterion == 2) return {f.transfers, f.metres, stops, f.minutes};  // Interchange
  if constexpr (Criterion == 3) return {stops, f.metres, f.transfers, f.minutes};  // Station
}

template <std::size_t Criterion>
bool IsBetter(const RouteFigures& route, const RouteFigures& chosen) {
  return OrderedKeys<Criterion>(route) < OrderedKeys<Criterion>(chosen);
}

template <typename Each>
void ForEachCriterion(Each&& each) {
  each(std::integral_constant<std::size_t, 0>{});
  each(std::integral_constant<std::size_t, 1>{});
  each(std::integral_constant<std::size_t, 2>{});
  each(std::integral_constant<std::size_t, 3>{});
}

RouteFigures Joined(const RouteFigures& walk, const RouteFigures& rest) {
  // The change station ends the walk and begins the rest: one transfer between them.
  return {walk.metres + rest.metres, walk.minutes + rest.minutes, rest.transfers + 1, walk.keys + rest.keys};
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

const SearchSummary& FastRouteEngine::Stored(EntryId dest, int depth, EntryId from) const {
  const auto slot = static_cast<std::size_t>(targetSlot_[static_cast<std::size_t>(from)]);
  const std::size_t row =
      static_cast<std::size_t>(dest) * kDeepestStored + static_cast<std::size_t>(depth - 1);
  return summaries_[row * targetCount_ + slot];
}

// One call of the search at depth 1 or more: change points in list order, their lines in the order
// of the expansion, the routes of a deeper call in its own order.
SearchSummary FastRouteEngine::Summarise(EntryId from, int depth, EntryId dest) const {
  SearchSummary summary;
  const LineKey destLine = graph_.LineKeyOf(dest);
  const std::vector<ChangePoint>& points = graph_.LineOf(from).changePoints;
  for (std::size_t p = 0; p < points.size(); ++p) {
    const ChangePoint& point = points[p];
    const RouteFigures walk{graph_.WalkMetres(from, point.entry), graph_.WalkMinutes(from, point.entry), 0,
                            graph_.WalkKeys(from, point.entry)};
    for (std::uint8_t c = 0; c < point.changeCount; ++c) {
      const LineChange& change = point.changes[c];
      if (change.target < 0) continue;
      if (change.lineKey == destLine) {
        const RouteFigures last{graph_.WalkMetres(change.target, dest),
                                graph_.WalkMinutes(change.target, dest), 0,
                                graph_.WalkKeys(change.target, dest)};
        const RouteFigures route = Joined(walk, last);
        const bool first = summary.count == 0;
        ForEachCriterion([&](auto criterion) {
          BestRoute& best = summary.best[criterion];
          if (first || IsBetter<criterion>(route, best.figures)) {
            best = {route, static_cast<std::uint8_t>(p), c};
          }
        });
        summary.count = std::min(summary.count + 1, kCountCeiling);
      } else if (depth > 1) {
        const SearchSummary& deeper = Stored(dest, depth - 1, change.target);
        if (deeper.count == 0) continue;
        const bool first = summary.count == 0;
        ForEachCriterion([&](auto criterion) {
          const RouteFigures route = Joined(walk, deeper.best[criterion].figures);
          BestRoute& best = summary.best[criterion];
          if (first || IsBetter<criterion>(route, best.figures)) {
            best = {route, static_cast<std::uint8_t>(p), c};
          }
        });
        summary.count = std::min(summary.count + deeper.count, kCountCeiling);
      }
    }
  }
  return summary;
}

void FastRouteEngine::BuildSummaries() {
  targetSlot_.assign(graph_.EntryCount(), -1);
  targetCount_ = 0;
  std::vector<EntryId> targets;
  for (std::size_t e = 0; e < graph_.EntryCount(); ++e) {
    for (const ChangePoint& point : graph_.LineOf(static_cast<EntryId>(e)).changePoints) {
      if (point.entry != static_cast<EntryId>(e)) continue;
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
        const std::size_t row = dest * kDeepestStored + static_cast<std::size_t>(depth - 1);
        summaries_[row * targetCount_ + slot] = Summarise(targets[slot], depth, static_cast<EntryId>(dest));
      }
    }
  }
}

// The whole query in the order FindAllRoutes stores it: start candidates, destination candidates,
// depths 0 to 5.
std::optional<FastRouteEngine::TopSummary> FastRouteEngine::SummariseQuery(StationId start, StationId dest,
                                                                           FastQueryStats* stats) const {
  TopSummary top;
  const std::vector<EntryId>& starts = graph_.EntriesOf(start);
  const std::vector<EntryId>& dests = graph_.EntriesOf(dest);
  auto offer = [&](const std::array<RouteFigures, 4>& routes, std::int64_t count, std::size_t s,
                   std::size_t d, int depth, const std::array<BestRoute, 4>* origins) {
    const bool first = top.count == 0;
    ForEachCriterion([&](auto criterion) {
      TopBest& best = top.best[criterion];
      if (first || IsBetter<criterion>(routes[criterion], best.figures)) {
        best.figures = routes[criterion];
        best.startCandidate = static_cast<std::uint8_t>(s);
        best.destCandidate = static_cast<std::uint8_t>(d);
        best.depth = static_cast<std::uint8_t>(depth);
        best.point = origins != nullptr ? (*origins)[criterion].point : 0;
        best.change = origins != nullptr ? (*origins)[criterion].change : 0;
      }
    });
    top.count = std::min(top.count + count, kCountCeiling);
  };

  for (std::size_t s = 0; s < starts.size(); ++s) {
    for (std::size_t d = 0; d < dests.size(); ++d) {
      const EntryId from = starts[s];
      const EntryId to = dests[d];
      if (stats != nullptr) ++stats->candidatePairs;
      if (graph_.LineKeyOf(from) == graph_.LineKeyOf(to)) {
        const RouteFigures walk{graph_.WalkMetres(from, to), graph_.WalkMinutes(from, to), 0,
                                graph_.WalkKeys(from, to)};
        offer({walk, walk, walk, walk}, 1, s, d, 0, nullptr);
      }
      for (int depth = 1; depth <= kMaxSearchDepth; ++depth) {
        const SearchSummary call = Summarise(from, depth, to);
        if (stats != nullptr) ++stats->summariesCombined;
        if (call.count == 0) continue;
        offer({call.best[0].figures, call.best[1].figures, call.best[2].figures, call.best[3].figures},
              call.count, s, d, depth, &call.best);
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
  // The least metres of all routes lead the shortest-distance keys.
  choice.shortestMetres = summary.best[0].figures.metres;
  choice.chosenMetres = best.figures.metres;
  choice.chosenMinutes = static_cast<std::int16_t>(best.figures.minutes);
  choice.chosenTransfers = static_cast<std::int16_t>(best.figures.transfers);
  choice.chosenStops = static_cast<std::int16_t>(best.figures.keys - best.figures.transfers - 2);
  const EntryId from = graph_.EntriesOf(start)[best.startCandidate];
  const EntryId to = graph_.EntriesOf(dest)[best.destCandidate];
  if (best.depth == 0) {
    graph_.AppendWalkKeys(from, to, choice.chosenPath);
  } else {
    AppendPath(from, best.depth, to, criterion, BestRoute{best.figures, best.point, best.change},
               choice.chosenPath);
  }
  return choice;
}

std::optional<QueryAnswers> FastRouteEngine::AnswerAllCriteria(std::string_view startKey,
                                                               std::string_view destKey,
                                                               FastQueryStats* stats) const {
  const StationId start = graph_.FindStation(startKey);
  const StationId dest = graph_.FindStation(destKey);
  // An unknown key, or the same key twice, leaves a candidate list empty: no routes at all.
  if (start < 0 || dest < 0 || start == dest) return QueryAnswers{};
  const std::optional<TopSummary> summary = SummariseQuery(start, dest, stats);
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
  const std::optional<TopSummary> summary = SummariseQuery(start, dest, nullptr);
  if (!summary) return std::nullopt;
  return QueryAnswer{static_cast<std::int16_t>(summary->count),
                     MakeChoice(*summary, CriterionIndex(criterion), start, dest)};
}

}  // namespace velquon
