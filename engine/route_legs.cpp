/*
 * Turns a route into the points and legs a rider is told, by two ways that end in the same shape.
 * One starts from a path of station keys: DescribeRoute finds the line of a step through
 * LineLinking, and LegsOf cuts the points at the changes of line and adds up the rides. The other,
 * DescribeLegs, reads the engine's own legs and needs no search for lines. The text functions
 * after them put lines, stations and walks into words. Legs index into the points, so RideSummary
 * needs both from the same description.
 */
#include "engine/route_legs.h"

#include "engine/line_walk.h"
#include "engine/result_text.h"
#include "network/route_path.h"

namespace velquon {

LineKey LineLinking(const NetworkModel& network, std::string_view from, std::string_view to,
                    std::optional<LineKey> preferred, std::optional<LineKey> avoided) {
  const Station* a = network.FindByKey(from);
  const Station* b = network.FindByKey(to);
  if (a == nullptr || b == nullptr) return 0;
  const auto neighbours = [&](LineKey line) { return network.AreNeighboursOnLine(line, a->id, b->id); };
  // Taken before the scan, so it wins whatever the scan order is; `avoided` is not looked at here.
  if (preferred && neighbours(*preferred)) return *preferred;
  LineKey fallback = 0;
  for (const LineKey line : network.ScanOrder()) {
    if (!neighbours(line)) continue;
    if (avoided && line == *avoided) {
      fallback = line;
      continue;
    }
    return line;
  }
  return fallback;
}

std::vector<RoutePoint> DescribeRoute(const NetworkModel& network, std::string_view path) {
  const std::vector<std::string_view> keys = SplitRoutePath(path);
  std::vector<RoutePoint> route;
  route.reserve(keys.size());
  for (const std::string_view key : keys) {
    const Station* station = network.FindByKey(key);
    // A key the network does not know still gives a point, with an empty name, so points and path
    // keys stay in step.
    route.push_back({std::string(key), station == nullptr ? std::string() : station->name, 0});
  }

  // The line of each step between two different stations: the one it was reached on.
  std::optional<LineKey> ridden;
  bool changed = false;
  for (std::size_t i = 1; i < route.size(); ++i) {
    if (route[i].key == route[i - 1].key) {
      changed = true;
      continue;
    }
    const LineKey line = LineLinking(network, route[i - 1].key, route[i].key, changed ? std::nullopt : ridden,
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

namespace {

// The index of the station's first entry on the line, or no value.
std::optional<EntryIndex> EntryOn(const NetworkModel& network, LineKey line, std::string_view key) {
  const Station* station = network.FindByKey(key);
  if (station == nullptr) return std::nullopt;
  const EntryId entry = network.FirstEntryOn(line, station->id);
  if (!entry.valid()) return std::nullopt;
  return network.At(entry).index;
}

}  // namespace

std::vector<RouteLeg> LegsOf(const NetworkModel& network, const std::vector<RoutePoint>& route) {
  std::vector<RouteLeg> legs;
  for (std::size_t board = 0; board < route.size();) {
    std::size_t alight = board;
    while (alight + 1 < route.size() && !IsChangeOfLine(route, alight + 1)) ++alight;
    RouteLeg leg;
    leg.line = route[board].line;
    leg.board = board;
    leg.alight = alight;
    leg.stops = static_cast<std::int32_t>(alight - board);
    const std::optional<EntryIndex> from = EntryOn(network, leg.line, route[board].key);
    const std::optional<EntryIndex> to = EntryOn(network, leg.line, route[alight].key);
    const LineInfo* facts = network.FindLine(leg.line);
    // A leg that goes nowhere, or whose entries are not found, keeps zero figures and an empty
    // terminus. The terminus is a view of the network's own text, so the legs must not outlive the
    // network.
    if (from && to && facts != nullptr && *from != *to) {
      leg.terminus = *to > *from ? facts->lastEnd : facts->firstEnd;
      std::string keys;
      WalkLine(network.Lines(), leg.line, *from, *to, leg.metres, leg.minutes, keys);
    }
    legs.push_back(leg);
    // The next leg boards where this one alighted, on the line taken there.
    board = alight + 1;
  }
  return legs;
}

DescribedRoute DescribeLegs(const NetworkModel& network, std::span<const ChosenLeg> legs) {
  DescribedRoute described;
  for (const ChosenLeg& leg : legs) {
    RouteLeg told;
    if (leg.walk) {
      // A walk at either end of the journey has no ride beside it to give its station.
      const auto point = [&](EntryId entry) {
        const Station& station = network.At(network.At(entry).station);
        described.points.push_back({station.key, station.name, 0});
      };
      if (described.points.empty()) point(leg.board);
      told.walk = true;
      // The walk leaves from the last point so far and arrives at one that is not there yet: the
      // next ride adds it as its boarding station, or the walk adds it itself when it is the last
      // leg.
      told.board = described.points.size() - 1;
      told.alight = described.points.size();
      told.metres = leg.metres;
      told.minutes = leg.minutes;
      described.legs.push_back(told);
      if (&leg == &legs.back()) point(leg.alight);
      continue;
    }
    const LineKey line = network.KeyOf(leg.line);
    told.line = line;
    told.board = described.points.size();
    // The entries of a line have consecutive ids, so counting up or down passes the stations
    // between. From id 12 to id 9 the points are 12, 11, 10 and 9, with 3 stops; equal ids give
    // one point and no stops.
    const int step = leg.board <= leg.alight ? 1 : -1;
    for (int e = leg.board.value();; e += step) {
      const Station& station = network.At(network.At(EntryId(static_cast<EntryId::Value>(e))).station);
      described.points.push_back({station.key, station.name, line});
      if (e == leg.alight.value()) break;
    }
    told.alight = described.points.size() - 1;
    told.stops = static_cast<std::int32_t>(told.alight - told.board);
    const LineInfo* facts = network.FindLine(line);
    if (facts != nullptr && leg.board != leg.alight) {
      told.terminus = leg.alight > leg.board ? facts->lastEnd : facts->firstEnd;
      told.metres = leg.metres;
      told.minutes = leg.minutes;
    }
    described.legs.push_back(told);
  }
  return described;
}

std::string RideSummary(const NetworkModel& network, const std::vector<RoutePoint>& route,
                        const std::vector<RouteLeg>& legs, std::string_view walkWord) {
  std::string summary;
  for (const RouteLeg& leg : legs) {
    // From the second leg on, the station where the leg begins goes between it and the leg before;
    // for a ride after a walk that is the station walked to.
    if (!summary.empty()) summary.append(" → ").append(route[leg.board].name).append(" → ");
    summary += leg.walk ? walkWord : network.LineName(leg.line);
  }
  return summary;
}

std::string LinesRidden(const NetworkModel& network, const std::vector<RouteLeg>& legs,
                        std::string_view walkWord) {
  std::string lines;
  for (const RouteLeg& leg : legs) {
    if (!lines.empty()) lines += ',';
    lines += leg.walk ? walkWord : network.LineName(leg.line);
  }
  return lines;
}

std::string LinesRidden(const NetworkModel& network, std::span<const ChosenLeg> legs,
                        std::string_view walkWord) {
  std::string lines;
  for (const ChosenLeg& leg : legs) {
    if (!lines.empty()) lines += ',';
    lines += leg.walk ? walkWord : network.LineName(network.KeyOf(leg.line));
  }
  return lines;
}

std::string WalkFigures(std::int32_t metres, std::int16_t minutes, std::string_view format) {
  // The minutes go in first: the metres, put in after, hold no "%2" to be taken for a place.
  std::string text(format);
  if (const std::size_t at = text.find("%2"); at != std::string::npos)
    text.replace(at, 2, std::to_string(minutes));
  return WithFigure(text, std::to_string(metres));
}

std::string BranchEnds(const NetworkModel& network, LineKey line) {
  const LineInfo* facts = network.FindLine(line);
  if (facts == nullptr) return {};
  return facts->firstEnd + "—" + facts->lastEnd;
}

}  // namespace velquon
