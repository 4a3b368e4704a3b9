/*
 * Walks through the routes between two stations depth first and hands each to a visitor.
 * VisitEveryRoute pairs the lines at the start with those at the destination and runs Calls for
 * each depth. Calls rides to every place where the line can be left, by a change or on foot, and
 * Step finishes with Ride, goes deeper, or does both. Figures are passed down as copies, but the
 * path is one shared string, so whoever appends to it must cut it back.
 */
#include "engine/alternatives/every_route.h"

#include <vector>

#include "engine/line_walk.h"
#include "network/station_lookup.h"

namespace velquon {

namespace {

// What the steps that led to a call add to the routes of the call.
struct SoFar {
  std::int32_t metres = 0;
  std::int16_t minutes = 0;
  std::int16_t transfers = 0;
  std::int32_t walkedMetres = 0;
  // Goes false when a ride passes no stop, or a walk leaves the start or reaches the destination.
  // Nothing further down sets it true again, and such routes are still visited.
  bool takeable = true;
};

// The settings of one search for one start and destination entry. It mostly holds references and
// views, so it must not outlive the call that made it.
struct Search {
  const LineLists& lines;
  std::span<const KeyedWalk> walks;
  const KeyedChangeCosts& costs;
  std::string_view startKey;
  std::string_view destKey;
  LineKey destLine;
  EntryIndex destIndex;
  DestinationLine rule;
  const RouteVisitor& visit;

  // The routes of one call of the search, each visited with the figures and keys of the walks
  // that led to the call in front of its own.
  void Calls(LineKey line, EntryIndex from, std::int16_t depth, const SoFar& before,
             std::string& path) const {
    // The ride without a change. Step recurses only while depth is above 1, so depth 0 comes only
    // from VisitEveryRoute.
    if (depth == 0) {
      if (line == destLine) Ride(line, from, before, path);
      return;
    }
    const EntryIndex count = lines.Count(line);
    for (EntryIndex g = 0; g < count; ++g) {
      const std::span<const LineKey> changes = lines.ChangeLinesAt(line, g);
      const std::string_view changeKey = lines.KeyAt(line, g);
      const bool walksHere = std::any_of(walks.begin(), walks.end(), [&](const KeyedWalk& w) {
        return w.from == changeKey || w.to == changeKey;
      });
      // The line can be left here only by a change or a walk.
      if (changes.empty() && !walksHere) continue;
      SoFar here = before;
      const std::size_t pathBefore = path.size();
      WalkLine(lines, line, from, g, here.metres, here.minutes, path);
      // Every ride passes a stop.
      if (g == from) here.takeable = false;
      // Counted once whichever way the line is left, so a walk is a transfer too.
      ++here.transfers;
      // The station's extra minutes apply to changes only. After 20 minutes, a cost of 4 gives 24
      // for a change, while a walk of 6 gives 26.
      SoFar changed = here;
      if (const auto at = costs.minutesAt.find(changeKey); at != costs.minutesAt.end())
        changed.minutes = static_cast<std::int16_t>(changed.minutes + at->second);
      for (const LineKey next : changes) {
        const EntryIndex i = FindStationByPoint(lines, next, changeKey);
        if (i != -1) Step(next, i, depth, changed, path);
      }
      for (const KeyedWalk& walk : walks) {
        if (walk.from != changeKey && walk.to != changeKey) continue;
        // A walk can be taken from either end.
        const std::string& there = walk.from == changeKey ? walk.to : walk.from;
        SoFar onFoot = here;
        onFoot.metres += walk.metres;
        onFoot.minutes = static_cast<std::int16_t>(onFoot.minutes + walk.minutes);
        onFoot.walkedMetres += walk.metres;
        if (changeKey == startKey || there == destKey) onFoot.takeable = false;
        const std::size_t pathAtWalk = path.size();
        // Any line at the far end may be boarded, including the one just left.
        for (const LineKey next : lines.FillOrder()) {
          const EntryIndex i = FindStationByPoint(lines, next, there);
          if (i != -1) Step(next, i, depth, onFoot, path);
          path.resize(pathAtWalk);
        }
      }
      // The next g must start from the caller's path again.
      path.resize(pathBefore);
    }
  }

  void Step(LineKey next, EntryIndex i, std::int16_t depth, const SoFar& here, std::string& path) const {
    const bool onDestLine = next == destLine;
    if (onDestLine) Ride(destLine, i, here, path);
    // A route with one change is therefore visited at depth 1 and again at each greater depth.
    // Unless the rule lets the destination's line be left, changing onto it ends the branch.
    if (depth > 1 && (!onDestLine || rule == DestinationLine::MayBeLeft))
      Calls(next, i, static_cast<std::int16_t>(depth - 1), here, path);
  }

  void Ride(LineKey line, EntryIndex from, const SoFar& before, std::string& path) const {
    const std::size_t pathBefore = path.size();
    SoFar here = before;
    WalkLine(lines, line, from, destIndex, here.metres, here.minutes, path);
    if (from == destIndex) here.takeable = false;
    // The path is cut back right after the visitor returns, so it is whole only during the visit.
    visit({here.metres, here.minutes, here.transfers, here.walkedMetres, here.takeable, path});
    path.resize(pathBefore);
  }
};

struct Candidate {
  LineKey line;
  EntryIndex index;
};

}  // namespace

void VisitEveryRoute(const LineLists& lines, std::string_view startKey, std::string_view destKey,
                     DestinationLine rule, const RouteVisitor& visit, std::span<const KeyedWalk> walks,
                     const KeyedChangeCosts& costs) {
  // A station has one entry per line it lies on: 2 for the start and 3 for the destination make 6
  // searches. If both keys are equal, dests stays empty and nothing is visited.
  std::vector<Candidate> starts;
  std::vector<Candidate> dests;
  for (const LineKey line : lines.ScanOrder()) {
    for (EntryIndex i = 0; i < lines.Count(line); ++i) {
      const std::string_view key = lines.KeyAt(line, i);
      if (key == startKey) {
        starts.push_back({line, i});
      } else if (key == destKey) {
        dests.push_back({line, i});
      }
    }
  }
  std::string path;
  for (const Candidate& s : starts) {
    for (const Candidate& d : dests) {
      const Search search{lines, walks, costs, startKey, destKey, d.line, d.index, rule, visit};
      // Each depth starts from zero figures and an empty path, which Calls leaves as it found it.
      for (std::int16_t depth = 0; depth <= kMaxSearchDepth; ++depth)
        search.Calls(s.line, s.index, depth, {}, path);
    }
  }
}

}  // namespace velquon
