/*
 * Turns a route's path, a run of point keys in parentheses, into points with a name and a line.
 * The path holds no lines, so DescribeRoute works them out: it splits the path, asks LineLinking
 * for the line of each step going forward, then goes backward to fill in the start and the
 * changes. A key repeated right after itself is the one sign of a change that both passes and
 * IsChangeOfLine go by.
 */
#include "cli/route_legs.h"

#include <cstdlib>

#include "network/station_lookup.h"

namespace velquon::cli {

// The views point into the text behind `path`, which must outlive them. An opening parenthesis
// without a closing one ends the list: "(1,2)(3,4)(5" gives two keys.
std::vector<std::string_view> SplitRoutePath(std::string_view path) {
  std::vector<std::string_view> keys;
  std::size_t open = path.find('(');
  while (open != std::string_view::npos) {
    const std::size_t close = path.find(')', open);
    if (close == std::string_view::npos) break;
    keys.push_back(path.substr(open, close - open + 1));
    open = path.find('(', close);
  }
  return keys;
}

namespace {

bool AreNeighbours(const LineLists& lines, LineKey line, std::string_view from, std::string_view to) {
  const EntryIndex a = FindStationByPoint(lines, line, from);
  if (a < 0) return false;
  const EntryIndex b = FindStationByPoint(lines, line, to);
  // Without the test of b, a station at position 0 and a missing one at -1 would pass as
  // neighbours.
  return b >= 0 && std::abs(a - b) == 1;
}

}  // namespace

LineKey LineLinking(const LineLists& lines, std::string_view from, std::string_view to,
                    std::optional<LineKey> preferred, std::optional<LineKey> avoided) {
  if (preferred && AreNeighbours(lines, *preferred, from, to)) return *preferred;
  LineKey fallback = 0;
  for (const LineKey line : kScanOrder) {
    if (!AreNeighbours(lines, line, from, to)) continue;
    if (avoided && line == *avoided) {
      // Kept in case no other line links the two, so the step still gets a line instead of 0.
      fallback = line;
      continue;
    }
    return line;
  }
  return fallback;
}

std::vector<RoutePoint> DescribeRoute(const LineLists& lines, const std::vector<Station>& stations,
                                      std::string_view path) {
  const std::vector<std::string_view> keys = SplitRoutePath(path);
  std::vector<RoutePoint> route;
  route.reserve(keys.size());
  for (const std::string_view key : keys) route.push_back({std::string(key), NameOfKey(stations, key), 0});

  // The line of each step between two different stations: the one it was reached on.
  std::optional<LineKey> ridden;
  bool changed = false;
  for (std::size_t i = 1; i < route.size(); ++i) {
    if (route[i].key == route[i - 1].key) {
      changed = true;
      continue;
    }
    // A change marker turns the ridden line from the preferred one into the avoided one, for this
    // step only.
    const LineKey line = LineLinking(lines, route[i - 1].key, route[i].key, changed ? std::nullopt : ridden,
                                     changed ? ridden : std::nullopt);
    route[i].line = line;
    ridden = line;
    changed = false;
  }
  // The start and every change take the line of the step that leaves them.
  LineKey next = 0;
  for (std::size_t i = route.size(); i-- > 0;) {
    const bool reached = i > 0 && route[i].key != route[i - 1].key;
    if (reached) {
      next = route[i].line;
    } else {
      route[i].line = next;
    }
  }
  // A change with no step after it (never in a chosen route) keeps the line it was reached on.
  std::size_t last = route.empty() ? 0 : route.size() - 1;
  while (last > 0 && route[last].key == route[last - 1].key) --last;
  for (std::size_t i = last + 1; i < route.size(); ++i) route[i].line = route[i - 1].line;
  return route;
}

bool IsChangeOfLine(const std::vector<RoutePoint>& route, std::size_t index) {
  return index > 0 && index < route.size() && route[index].key == route[index - 1].key;
}

}  // namespace velquon::cli
