#include "network/gtfs/line_patterns.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <span>
#include <utility>

namespace velquon::gtfs {

namespace {

// A pattern while trips are gathered: every trip's figure for every hop.
struct Gathered {
  std::int32_t route = 0;
  std::vector<std::int32_t> stations;
  std::vector<std::vector<std::int32_t>> seconds;
  std::vector<std::vector<double>> distances;
  std::int32_t trips = 0;
  std::size_t firstTrip = 0;
};

// One trip's calls at stations, consecutive calls at one station's platforms made one.
struct TripRun {
  std::vector<std::int32_t> stations;
  std::vector<std::int32_t> times;  // arrival, else departure; filled between timed calls
  std::vector<double> distances;
};

TripRun RunOf(const FeedTables& tables, std::span<const FeedCall> calls) {
  TripRun run;
  for (const FeedCall& call : calls) {
    const std::int32_t station = tables.stops[static_cast<std::size_t>(call.stop)].station;
    const std::int32_t time = call.arrival >= 0 ? call.arrival : call.departure;
    if (!run.stations.empty() && run.stations.back() == station) continue;
    run.stations.push_back(station);
    run.times.push_back(time);
    run.distances.push_back(call.distance);
  }
  // Calls between timepoints may give no time: spread the time between the timed calls evenly.
  std::size_t last = run.times.size();
  for (std::size_t i = 0; i < run.times.size(); ++i) {
    if (run.times[i] < 0) continue;
    if (last != run.times.size() && i > last + 1) {
      const std::int32_t span = run.times[i] - run.times[last];
      const auto steps = static_cast<std::int32_t>(i - last);
      for (std::size_t k = last + 1; k < i; ++k) {
        // In 64 bits: a day's span times thousands of untimed calls passes 2^31.
        run.times[k] =
            run.times[last] +
            static_cast<std::int32_t>(std::int64_t{span} * static_cast<std::int64_t>(k - last) / steps);
      }
    }
    last = i;
  }
  return run;
}

void AddHop(Gathered& pattern, std::size_t hop, const TripRun& run, std::size_t from, std::size_t to) {
  if (run.times[from] >= 0 && run.times[to] >= 0) {
    pattern.seconds[hop].push_back(std::abs(run.times[to] - run.times[from]));
  }
  if (run.distances[from] >= 0 && run.distances[to] >= 0) {
    pattern.distances[hop].push_back(std::abs(run.distances[to] - run.distances[from]));
  }
}

// Adds the run's hops to the pattern, the run's first station standing at `offset` of it, in
// the pattern's order or against it.
void AddRun(Gathered& pattern, const TripRun& run, std::size_t offset, bool reversed) {
  const std::size_t hops = run.stations.size() - 1;
  for (std::size_t i = 0; i < hops; ++i) {
    if (reversed) {
      AddHop(pattern, offset + hops - 1 - i, run, i + 1, i);
    } else {
      AddHop(pattern, offset + i, run, i, i + 1);
    }
  }
  ++pattern.trips;
}

void Fold(Gathered& into, const Gathered& part, std::size_t offset, bool reversed) {
  const std::size_t hops = part.stations.size() - 1;
  for (std::size_t i = 0; i < hops; ++i) {
    const std::size_t at = reversed ? offset + hops - 1 - i : offset + i;
    into.seconds[at].insert(into.seconds[at].end(), part.seconds[i].begin(), part.seconds[i].end());
    into.distances[at].insert(into.distances[at].end(), part.distances[i].begin(), part.distances[i].end());
  }
  into.trips += part.trips;
}

// Where part lies along whole as one unbroken stretch, either way round.
std::optional<std::pair<std::size_t, bool>> StretchOf(const std::vector<std::int32_t>& whole,
                                                      const std::vector<std::int32_t>& part) {
  if (part.size() >= whole.size()) return std::nullopt;
  const auto forward = std::search(whole.begin(), whole.end(), part.begin(), part.end());
  if (forward != whole.end()) return std::pair{static_cast<std::size_t>(forward - whole.begin()), false};
  const auto backward = std::search(whole.begin(), whole.end(), part.rbegin(), part.rend());
  if (backward != whole.end()) return std::pair{static_cast<std::size_t>(backward - whole.begin()), true};
  return std::nullopt;
}

double MedianDistance(std::vector<double>& values) {
  if (values.empty()) return -1;
  const std::size_t middle = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle), values.end());
  const double upper = values[middle];
  if (values.size() % 2 == 1) return upper;
  const double lower =
      *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle));
  return (lower + upper) / 2;
}

}  // namespace

std::int32_t MedianSeconds(std::vector<std::int32_t>& values) {
  if (values.empty()) return 0;
  const std::size_t middle = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle), values.end());
  const std::int32_t upper = values[middle];
  if (values.size() % 2 == 1) return upper;
  const std::int32_t lower =
      *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle));
  const std::int32_t sum = lower + upper;
  // Half a second rounds to the even second.
  return sum / 2 + (sum % 2 == 1 && (sum / 2) % 2 == 1 ? 1 : 0);
}

std::vector<LinePattern> FindLinePatterns(const FeedTables& tables) {
  std::vector<Gathered> gathered;
  std::map<std::pair<std::int32_t, std::vector<std::int32_t>>, std::size_t> patternOf;
  std::span<const FeedCall> calls(tables.calls);
  std::size_t begin = 0;
  while (begin < calls.size()) {
    std::size_t end = begin;
    while (end < calls.size() && calls[end].trip == calls[begin].trip) ++end;
    const auto tripIndex = static_cast<std::size_t>(calls[begin].trip);
    const TripRun run = RunOf(tables, calls.subspan(begin, end - begin));
    begin = end;
    if (run.stations.size() < 2) continue;
    const std::int32_t route = tables.trips[tripIndex].route;
    if (const auto found = patternOf.find({route, run.stations}); found != patternOf.end()) {
      AddRun(gathered[found->second], run, 0, false);
      continue;
    }
    std::vector<std::int32_t> reversed(run.stations.rbegin(), run.stations.rend());
    if (const auto found = patternOf.find({route, reversed}); found != patternOf.end()) {
      AddRun(gathered[found->second], run, 0, true);
      continue;
    }
    Gathered pattern;
    pattern.route = route;
    pattern.stations = run.stations;
    pattern.seconds.resize(run.stations.size() - 1);
    pattern.distances.resize(run.stations.size() - 1);
    pattern.firstTrip = tripIndex;
    AddRun(pattern, run, 0, false);
    patternOf.emplace(std::pair{route, run.stations}, gathered.size());
    gathered.push_back(std::move(pattern));
  }

  // Longest first, so a short turn finds the longest pattern it is a stretch of.
  std::vector<std::size_t> order(gathered.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return gathered[a].stations.size() > gathered[b].stations.size();
  });
  std::vector<std::size_t> lines;
  for (const std::size_t p : order) {
    bool folded = false;
    for (const std::size_t line : lines) {
      if (gathered[line].route != gathered[p].route) continue;
      if (const auto stretch = StretchOf(gathered[line].stations, gathered[p].stations)) {
        Fold(gathered[line], gathered[p], stretch->first, stretch->second);
        folded = true;
        break;
      }
    }
    if (!folded) lines.push_back(p);
  }
  std::sort(lines.begin(), lines.end(), [&](std::size_t a, std::size_t b) {
    if (gathered[a].route != gathered[b].route) return gathered[a].route < gathered[b].route;
    return gathered[a].firstTrip < gathered[b].firstTrip;
  });

  std::vector<LinePattern> patterns;
  for (const std::size_t line : lines) {
    Gathered& g = gathered[line];
    LinePattern pattern;
    pattern.route = g.route;
    pattern.stations = g.stations;
    pattern.trips = g.trips;
    pattern.shape = tables.trips[g.firstTrip].shape;
    for (std::size_t hop = 0; hop + 1 < g.stations.size(); ++hop) {
      pattern.hopSeconds.push_back(MedianSeconds(g.seconds[hop]));
      pattern.hopDistance.push_back(MedianDistance(g.distances[hop]));
    }
    patterns.push_back(std::move(pattern));
  }
  return patterns;
}

}  // namespace velquon::gtfs
