#include "engine/every_route.h"

#include <vector>

#include "engine/line_walk.h"
#include "engine/route_search.h"
#include "network/entry_fields.h"
#include "network/station_lookup.h"

namespace velquon {

namespace {

struct Search {
  const LineLists& lines;
  LineKey destLine;
  EntryIndex destIndex;
  DestinationLine rule;
  const RouteVisitor& visit;

  // The routes of one call of the search, each visited with the figures and keys of the walks
  // that led to the call in front of its own.
  void Calls(LineKey line, EntryIndex from, std::int16_t depth, std::int32_t metres, std::int16_t minutes,
             std::string& path) const {
    if (depth == 0) {
      if (line == destLine) Ride(line, from, metres, minutes, path);
      return;
    }
    const EntryIndex count = lines.Count(line);
    for (EntryIndex g = 0; g < count; ++g) {
      const std::span<const LineKey> changes = lines.ChangeLinesAt(line, g);
      if (changes.empty()) continue;
      const std::string_view changeKey = EntryPointKey(lines.EntryText(line, g));
      std::int32_t m0 = metres;
      std::int16_t t0 = minutes;
      const std::size_t before = path.size();
      WalkLine(lines, line, from, g, m0, t0, path);
      for (const LineKey next : changes) {
        const LineKey nextLine = next;
        const EntryIndex i = FindStationByPoint(lines, nextLine, changeKey);
        if (i == -1) continue;
        const bool onDestLine = next == destLine;
        if (onDestLine) Ride(destLine, i, m0, t0, path);
        if (depth > 1 && (!onDestLine || rule == DestinationLine::MayBeLeft))
          Calls(nextLine, i, static_cast<std::int16_t>(depth - 1), m0, t0, path);
      }
      path.resize(before);
    }
  }

  void Ride(LineKey line, EntryIndex from, std::int32_t metres, std::int16_t minutes,
            std::string& path) const {
    const std::size_t before = path.size();
    WalkLine(lines, line, from, destIndex, metres, minutes, path);
    visit(metres, minutes, path);
    path.resize(before);
  }
};

struct Candidate {
  LineKey line;
  EntryIndex index;
};

}  // namespace

void VisitEveryRoute(const LineLists& lines, std::string_view startKey, std::string_view destKey,
                     DestinationLine rule, const RouteVisitor& visit) {
  std::vector<Candidate> starts;
  std::vector<Candidate> dests;
  for (const LineKey line : lines.ScanOrder()) {
    for (EntryIndex i = 0; i < lines.Count(line); ++i) {
      const std::string_view key = EntryPointKey(lines.EntryText(line, i));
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
      const Search search{lines, d.line, d.index, rule, visit};
      for (std::int16_t depth = 0; depth <= kMaxSearchDepth; ++depth)
        search.Calls(s.line, s.index, depth, 0, 0, path);
    }
  }
}

EveryRouteAnswers ChooseOverEveryRoute(const LineLists& lines, std::string_view startKey,
                                       std::string_view destKey, DestinationLine rule) {
  EveryRouteAnswers answers;
  VisitEveryRoute(lines, startKey, destKey, rule,
                  [&](std::int32_t metres, std::int16_t minutes, const std::string& path) {
                    ++answers.routeCount;
                    if (!IsCountedRoute(metres, minutes, path, destKey)) return;
                    std::int16_t transfers = 0;
                    std::int16_t stops = 0;
                    CountTransfersAndStops(path, transfers, stops);
                    for (std::size_t c = 0; c < kCriterionCount; ++c) {
                      RouteChoice& choice = answers.choices[c];
                      if (choice.shortestMetres == 0 || metres < choice.shortestMetres)
                        choice.shortestMetres = metres;
                      if (choice.chosenMetres == 0 ||
                          IsBetterRoute(kAllCriteria[c], metres, minutes, transfers, stops, choice)) {
                        choice.chosenMetres = metres;
                        choice.chosenMinutes = minutes;
                        choice.chosenPath = path;
                        choice.chosenTransfers = transfers;
                        choice.chosenStops = stops;
                      }
                    }
                  });
  return answers;
}

}  // namespace velquon
