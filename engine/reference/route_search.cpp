/*
 * Finds routes by recursion over changes of line. FindAllRoutes collects the entries of both
 * stations and calls SearchRoutes for each pair at each depth; SearchRoutes rides to every change
 * point, then either finishes on the destination line or searches on with one change fewer. The
 * results are joined to the first ride and appended to the caller's lists.
 */
#include "engine/reference/route_search.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/line_walk.h"
#include "network/station_lookup.h"

namespace velquon {

namespace {

struct Candidate {
  LineKey line;
  EntryIndex index;
};

}  // namespace

void SearchRoutes(const LineLists& lines, LineKey line, EntryIndex fromIndex, LineKey destLine,
                  EntryIndex destIndex, RouteLists& routes, std::int16_t depth) {
  // Reached only from FindAllRoutes, as the recursion below stops at depth 1.
  if (depth == 0) {
    if (line == destLine) {
      std::int32_t metres = 0;
      std::int16_t minutes = 0;
      std::string path;
      WalkLine(lines, line, fromIndex, destIndex, metres, minutes, path);
      AppendRoute(routes, metres, minutes, std::move(path));
    }
    return;
  }

  RouteLists local;
  const EntryIndex count = lines.Count(line);
  for (EntryIndex g = 0; g < count; ++g) {
    const std::span<const LineKey> changes = lines.ChangeLinesAt(line, g);
    if (changes.empty()) continue;
    const std::string_view changeKey = lines.KeyAt(line, g);

    // The walk to the change point is made once and reused for every line its code names.
    std::int32_t m0 = 0;
    std::int16_t t0 = 0;
    std::string p0;
    // Both walks include the change station, so "AB" followed by "BC" gives "ABBC", the doubled
    // key marking the change.
    WalkLine(lines, line, fromIndex, g, m0, t0, p0);

    for (const LineKey nextLine : changes) {
      // A change onto the destination line ends the route there, whatever depth is left. The same
      // one-change route is therefore stored again at each greater depth.
      if (nextLine == destLine) {
        const EntryIndex i = FindStationByPoint(lines, destLine, changeKey);
        // The line has no entry with this key, so no change to it is possible here.
        if (i == -1) continue;
        std::int32_t metres = m0;
        std::int16_t minutes = t0;
        std::string path = p0;
        WalkLine(lines, destLine, i, destIndex, metres, minutes, path);
        AppendRoute(routes, metres, minutes, std::move(path));
      } else if (depth > 1) {
        const EntryIndex i = FindStationByPoint(lines, nextLine, changeKey);
        if (i == -1) continue;
        // SearchRoutes only appends, so without a fresh set the routes of the previous line would
        // be joined on again.
        local = RouteLists{};
        SearchRoutes(lines, nextLine, i, destLine, destIndex, local, static_cast<std::int16_t>(depth - 1));
        // Counted in int: a 16-bit counter would wrap past a full set of 32767 routes.
        for (int n = 1; n <= local.count; ++n) {
          const auto slot = static_cast<std::int16_t>(n);
          AppendRoute(routes, m0 + local.MetresAt(slot),
                      static_cast<std::int16_t>(t0 + local.MinutesAt(slot)), p0 + local.PathAt(slot));
        }
      }
    }
  }
}

RouteLists FindAllRoutes(const LineLists& lines, std::string_view startKey, std::string_view destKey) {
  std::vector<Candidate> starts;
  std::vector<Candidate> dests;
  for (const LineKey line : lines.ScanOrder()) {
    const EntryIndex count = lines.Count(line);
    for (EntryIndex i = 0; i < count; ++i) {
      const std::string_view key = lines.KeyAt(line, i);
      // With equal keys every match goes to the starts, the destinations stay empty and no search
      // is made.
      if (key == startKey) {
        starts.push_back({line, i});
      } else if (key == destKey) {
        dests.push_back({line, i});
      }
    }
  }

  RouteLists routes;
  for (const Candidate& s : starts) {
    for (const Candidate& d : dests) {
      // A start on two lines and a destination on one make two pairs, each searched at every depth
      // before the next.
      for (std::int16_t depth = 0; depth <= kMaxSearchDepth; ++depth) {
        SearchRoutes(lines, s.line, s.index, d.line, d.index, routes, depth);
      }
    }
  }
  return routes;
}

}  // namespace velquon
