/*
 * Walks every sequence of rides, changes and walks between two stations depth first, and picks the
 * best journey per criterion from what it visits. VisitEveryRoute runs one Search for each pair of
 * a start entry and a destination entry; there Calls rides to a change point, Step boards the next
 * line and Ride finishes at the destination and calls the visitor. Figures are copied down each
 * branch, while one path string is shared by all branches and cut back after each.
 * ChooseOverEveryRoute runs that search as its source, also from and to stations one walk away,
 * and weighs each visited route as it arrives.
 */
#include "engine/every_route.h"

#include <limits>
#include <vector>

#include "engine/line_walk.h"
#include "engine/route_search.h"
#include "network/station_lookup.h"

namespace velquon {

namespace {

// What the steps that led to a call add to the routes of the call.
struct SoFar {
  // Passed on by copy, so a branch needs no undoing; once takeable is false it stays false for
  // every route further down that branch.
  std::int32_t metres = 0;
  std::int16_t minutes = 0;
  std::int16_t transfers = 0;
  std::int32_t walkedMetres = 0;
  bool takeable = true;
};

// Bound to a single destination entry: a ride ends only at destLine and destIndex. A destination
// with entries on two lines gets a search for each, and neither ends a route at the other's entry.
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
    // No changes are left, so only a direct ride on this line can finish the route.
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
      if (changes.empty() && !walksHere) continue;
      SoFar here = before;
      const std::size_t pathBefore = path.size();
      // The ride to g is walked once and shared by all the changes and walks tried at g;
      // pathBefore marks where to cut it off again.
      WalkLine(lines, line, from, g, here.metres, here.minutes, path);
      // Every ride passes a stop.
      if (g == from) here.takeable = false;
      ++here.transfers;
      // The station's change minutes go into this copy only, because the walks below start from
      // `here` and bring their own minutes.
      SoFar changed = here;
      if (const auto at = costs.minutesAt.find(changeKey); at != costs.minutesAt.end())
        changed.minutes = static_cast<std::int16_t>(changed.minutes + at->second);
      for (const LineKey next : changes) {
        const EntryIndex i = FindStationByPoint(lines, next, changeKey);
        if (i != -1) Step(next, i, depth, changed, path);
      }
      for (const KeyedWalk& walk : walks) {
        if (walk.from != changeKey && walk.to != changeKey) continue;
        const std::string& there = walk.from == changeKey ? walk.to : walk.from;
        SoFar onFoot = here;
        onFoot.metres += walk.metres;
        onFoot.minutes = static_cast<std::int16_t>(onFoot.minutes + walk.minutes);
        onFoot.walkedMetres += walk.metres;
        // Such a walk only marks the route: it is still followed and visited, so that counts of
        // visits include it.
        if (changeKey == startKey || there == destKey) onFoot.takeable = false;
        const std::size_t pathAtWalk = path.size();
        for (const LineKey next : lines.FillOrder()) {
          const EntryIndex i = FindStationByPoint(lines, next, there);
          if (i != -1) Step(next, i, depth, onFoot, path);
          path.resize(pathAtWalk);
        }
      }
      path.resize(pathBefore);
    }
  }

  void Step(LineKey next, EntryIndex i, std::int16_t depth, const SoFar& here, std::string& path) const {
    const bool onDestLine = next == destLine;
    if (onDestLine) Ride(destLine, i, here, path);
    // At depth 1 the ride above is already the last one; calling on with depth 0 would visit that
    // same ride a second time.
    if (depth > 1 && (!onDestLine || rule == DestinationLine::MayBeLeft))
      Calls(next, i, static_cast<std::int16_t>(depth - 1), here, path);
  }

  void Ride(LineKey line, EntryIndex from, const SoFar& before, std::string& path) const {
    const std::size_t pathBefore = path.size();
    SoFar here = before;
    WalkLine(lines, line, from, destIndex, here.metres, here.minutes, path);
    if (from == destIndex) here.takeable = false;
    // The visitor gets a reference to the shared path, which is cut back right after the call, so
    // a visitor that keeps the path must copy it.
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
  std::vector<Candidate> starts;
  std::vector<Candidate> dests;
  for (const LineKey line : lines.ScanOrder()) {
    for (EntryIndex i = 0; i < lines.Count(line); ++i) {
      const std::string_view key = lines.KeyAt(line, i);
      // When both keys are the same station, every match goes to the starts, no destination is
      // found and nothing is visited.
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
      // Depth 0 gives the direct rides; a greater depth gives the routes with one change up to
      // that many. A route with two changes is thus visited at depths 2, 3, 4 and 5, four times in
      // all, and a visitor that counts sees each of them.
      for (std::int16_t depth = 0; depth <= kMaxSearchDepth; ++depth)
        search.Calls(s.line, s.index, depth, {}, path);
    }
  }
}

// All criteria are judged in the same pass over the routes, and the choices carry over from one
// pair of end stations to the next.
EveryRouteAnswers ChooseOverEveryRoute(const LineLists& lines, std::string_view startKey,
                                       std::string_view destKey, DestinationLine rule,
                                       std::span<const KeyedWalk> walks, const KeyedChangeCosts& costs) {
  EveryRouteAnswers answers;
  // Per criterion, the chosen route's figures with its changes weighed, what later routes are
  // compared with.
  std::array<RouteChoice, kCriterionCount> weighed;
  std::int32_t riddenByDistance = 0;
  std::string journey;
  // The stations a journey may ride from or to, each with the walk that joins it to the end.
  struct End {
    std::string_view key;
    const KeyedWalk* walk = nullptr;
  };
  const auto endsAt = [&](std::string_view key, std::string_view other) {
    std::vector<End> ends{{key, nullptr}};
    for (const KeyedWalk& walk : walks) {
      if (walk.from != key && walk.to != key) continue;
      const std::string_view there = walk.from == key ? walk.to : walk.from;
      // A walk that joins the start and the destination directly is left out, since it would leave
      // no ride between them.
      if (there != other) ends.push_back({there, &walk});
    }
    return ends;
  };
  if (startKey == destKey) return answers;
  const std::vector<End> froms = endsAt(startKey, destKey);
  const std::vector<End> tos = endsAt(destKey, startKey);
  for (const End& from : froms) {
    for (const End& to : tos) {
      // Both ends can walk to the same station, which leaves nothing to ride.
      if (from.key == to.key) continue;
      const bool plain = from.walk == nullptr && to.walk == nullptr;
      VisitEveryRoute(
          lines, from.key, to.key, rule,
          [&](const VisitedRoute& route) {
            // Counted before any test, so routes that may not be taken and repeated visits are
            // included, but journeys with a walk at an end are not.
            if (plain) ++answers.routeCount;
            std::int32_t metres = route.metres;
            // Summed in 32 bits because the walks at the ends come on top of the route's own
            // minutes; the limit is tested below before the sum is narrowed.
            std::int32_t minutes = route.minutes;
            std::int32_t walked = route.walkedMetres;
            journey.clear();
            for (const KeyedWalk* walk : {from.walk, to.walk}) {
              if (walk == nullptr) continue;
              metres += walk->metres;
              minutes += walk->minutes;
              walked += walk->metres;
            }
            if (from.walk != nullptr) journey += startKey;
            journey += route.path;
            if (to.walk != nullptr) journey += destKey;
            // A journey longer than the answers' minutes hold is not weighed (round_route_engine.h).
            if (!route.takeable || minutes > std::numeric_limits<std::int16_t>::max() ||
                !IsCountedRoute(metres, static_cast<std::int16_t>(minutes), journey, destKey))
              return;
            std::int16_t transfers = 0;
            std::int16_t stops = 0;
            CountTransfersAndStops(journey, transfers, stops);
            // Replaces the count read from the journey by the search's own, which holds changes
            // and walks between rides but not the walks at the ends.
            transfers = route.transfers;
            // With 1000 metres a change, a route of 12000 metres and two changes is compared as
            // 14000, while the answer still reports 12000.
            const std::int32_t weighedMetres = metres + costs.metres * transfers;
            const auto weighedStops = static_cast<std::int16_t>(stops + costs.stops * transfers);
            for (std::size_t c = 0; c < kCriterionCount; ++c) {
              RouteChoice& choice = answers.choices[c];
              // Zero metres means nothing is chosen yet, so weighed[c] is not read before it has
              // been filled.
              if (choice.chosenMetres != 0 &&
                  !IsBetterRoute(kAllCriteria[c], weighedMetres, static_cast<std::int16_t>(minutes),
                                 transfers, weighedStops, weighed[c]))
                continue;
              choice.chosenMetres = metres;
              choice.chosenMinutes = static_cast<std::int16_t>(minutes);
              choice.chosenPath = journey;
              choice.chosenTransfers = transfers;
              choice.chosenStops = stops;
              weighed[c] = choice;
              weighed[c].chosenMetres = weighedMetres;
              weighed[c].chosenStops = weighedStops;
              // The metres on rails alone: walks between rides and at the ends are both taken off.
              if (kAllCriteria[c] == RouteCriterion::Distance) riddenByDistance = metres - walked;
            }
          },
          walks, costs);
    }
  }
  for (RouteChoice& choice : answers.choices) {
    // Set only after all pairs are done, because a later pair may still change the distance
    // choice; every criterion with a route gets the same figure.
    if (choice.chosenMetres != 0) choice.shortestMetres = riddenByDistance;
  }
  return answers;
}

}  // namespace velquon
