#include "service/route_alternatives.h"

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/alternatives/every_route.h"

namespace velquon::service {

namespace {

struct Candidate {
  RouteChoice route;
  std::int64_t found = 0;  // the order of discovery, which breaks ties
};

// A route's path and figures as one text: two visits with the same are the same route.
std::string IdentityOf(const std::string& path, std::int32_t metres, std::int16_t minutes) {
  return path + '\n' + std::to_string(metres) + ' ' + std::to_string(minutes);
}

// The same as a 64-bit digest, without making the text: the path's hash mixed with the figures.
std::uint64_t DigestOf(const std::string& path, std::int32_t metres, std::int16_t minutes) {
  const std::uint64_t figures = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(metres)) << 16U) |
                                static_cast<std::uint16_t>(minutes);
  const std::uint64_t digest = std::hash<std::string>{}(path);
  return digest ^ (figures * 0x9E3779B97F4A7C15ULL + 0x7F4A7C159E3779B9ULL + (digest << 6U) + (digest >> 2U));
}

}  // namespace

RankedRoutes BestRoutes(const LineLists& lines, std::string_view startKey, std::string_view destKey,
                        RouteCriterion criterion, std::size_t count) {
  // Whether a ranks before b: the criterion's keys, then the earlier found.
  const auto before = [criterion](const Candidate& a, const Candidate& b) {
    const RouteChoice& x = a.route;
    const RouteChoice& y = b.route;
    if (IsBetterRoute(criterion, x.chosenMetres, x.chosenMinutes, x.chosenTransfers, x.chosenStops, y))
      return true;
    if (IsBetterRoute(criterion, y.chosenMetres, y.chosenMinutes, y.chosenTransfers, y.chosenStops, x))
      return false;
    return a.found < b.found;
  };
  RankedRoutes ranked;
  // The best `count` so far as a heap with the last of them on top, and their identities, so that
  // a later visit of a kept route is not kept twice. A later visit of a route no longer kept ranks
  // behind every kept one, as its first visit did, and is not kept either.
  std::vector<Candidate> kept;
  std::unordered_set<std::string> keptIdentities;
  // The different routes are counted by a 64-bit digest of their identity each (DigestOf): every
  // route visited is remembered in eight bytes rather than by its whole path.
  std::unordered_set<std::uint64_t> seen;
  std::int32_t shortest = 0;
  VisitEveryRoute(lines, startKey, destKey, DestinationLine::EndsTheRoute, [&](const VisitedRoute& visited) {
    const std::int32_t metres = visited.metres;
    const std::int16_t minutes = visited.minutes;
    const std::string& path = visited.path;
    const std::int64_t found = ranked.routeCount++;
    if (!IsCountedRoute(metres, minutes, path, destKey)) return;
    if (shortest == 0 || metres < shortest) shortest = metres;
    if (seen.insert(DigestOf(path, metres, minutes)).second) ++ranked.differentCount;
    if (count == 0) return;
    Candidate candidate;
    candidate.route.chosenMetres = metres;
    candidate.route.chosenMinutes = minutes;
    CountTransfersAndStops(path, candidate.route.chosenTransfers, candidate.route.chosenStops);
    candidate.found = found;
    // Most routes rank behind every kept one: they are turned away on their figures alone.
    if (kept.size() == count && !before(candidate, kept.front())) return;
    std::string identity = IdentityOf(path, metres, minutes);
    if (keptIdentities.contains(identity)) return;
    if (kept.size() == count) {
      std::pop_heap(kept.begin(), kept.end(), before);
      const RouteChoice& last = kept.back().route;
      keptIdentities.erase(IdentityOf(last.chosenPath, last.chosenMetres, last.chosenMinutes));
      kept.pop_back();
    }
    candidate.route.chosenPath = path;
    kept.push_back(std::move(candidate));
    std::push_heap(kept.begin(), kept.end(), before);
    keptIdentities.insert(std::move(identity));
  });
  std::sort_heap(kept.begin(), kept.end(), before);
  for (Candidate& candidate : kept) {
    candidate.route.shortestMetres = shortest;
    ranked.best.push_back(std::move(candidate.route));
  }
  return ranked;
}

std::int64_t ExhaustiveSearchBound(const LineLists& lines) {
  constexpr std::int64_t kCeiling = std::int64_t{1} << 62;
  const auto add = [](std::int64_t a, std::int64_t b) { return a < kCeiling - b ? a + b : kCeiling; };
  const std::span<const LineKey> order = lines.ScanOrder();
  std::unordered_map<LineKey, std::size_t> slot;
  for (std::size_t i = 0; i < order.size(); ++i) slot.emplace(order[i], i);
  std::vector<std::int64_t> calls(order.size(), 1);  // at depth 0: the call itself
  std::vector<std::int64_t> total = calls;
  for (std::int16_t depth = 1; depth <= kMaxSearchDepth; ++depth) {
    std::vector<std::int64_t> deeper(order.size(), 1);
    for (std::size_t i = 0; i < order.size(); ++i) {
      for (EntryIndex g = 0; g < lines.Count(order[i]); ++g) {
        for (const LineKey next : lines.ChangeLinesAt(order[i], g)) {
          const auto found = slot.find(next);
          if (found != slot.end()) deeper[i] = add(deeper[i], calls[found->second]);
        }
      }
      total[i] = add(total[i], deeper[i]);
    }
    calls = std::move(deeper);
  }
  std::unordered_map<std::string_view, std::int64_t> entriesAt;
  std::int64_t most = 0;
  for (const LineKey line : order) {
    for (EntryIndex i = 0; i < lines.Count(line); ++i)
      most = std::max(most, ++entriesAt[lines.KeyAt(line, i)]);
  }
  const std::int64_t deepest = total.empty() ? 0 : *std::max_element(total.begin(), total.end());
  const std::int64_t pairs = most * most;
  return deepest > 0 && pairs > kCeiling / deepest ? kCeiling : deepest * pairs;
}

}  // namespace velquon::service
