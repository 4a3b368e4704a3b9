/*
 * Turns the calls of single trips into the lines of each route. AddTrip reduces a trip to the
 * stations it passes and gathers it with the trips of its route that pass the same stations in
 * either direction, keeping for each hop a tally of seconds and one of distances. Once the trips
 * are in, Lines folds shorter patterns into longer ones they are a stretch of, then takes the
 * median of each hop's tally. Tallies hold values with counts, so what they store grows with the
 * distinct values and not with the trips.
 */
#include "network/gtfs/line_patterns.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <span>
#include <utility>

#include "network/gtfs/feed_tables.h"

namespace velquon::gtfs {

// Add only appends, so counted_ may hold repeats out of order until the next Compact. With three
// distinct values left after compacting, the next one comes at eight entries; with ten, at twenty.
template <typename Value>
void Tally<Value>::Add(Value value) {
  counted_.emplace_back(value, 1);
  ++count_;
  // Compacted whenever it has doubled: as many distinct values as there are, at most twice over.
  if (counted_.size() >= std::max<std::size_t>(8, 2 * compacted_)) Compact();
}

template <typename Value>
void Tally<Value>::Merge(const Tally& other) {
  counted_.insert(counted_.end(), other.counted_.begin(), other.counted_.end());
  count_ += other.count_;
  Compact();
}

// The value at zero-based rank k of the values in ascending order, which is why it compacts first.
// With 30 counted twice and 40 once, At(1) is 30 and At(2) is 40. A rank past the end gives the
// largest value, an empty tally Value{}.
template <typename Value>
Value Tally<Value>::At(std::uint64_t k) {
  Compact();
  for (const auto& [value, count] : counted_) {
    if (k < count) return value;
    k -= count;
  }
  return counted_.empty() ? Value{} : counted_.back().first;
}

template <typename Value>
void Tally<Value>::Compact() {
  // Sorting brings equal values together, so one pass can add up their counts in place: kept never
  // passes i, and no entry is overwritten before it is read.
  std::sort(counted_.begin(), counted_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::size_t kept = 0;
  for (std::size_t i = 0; i < counted_.size(); ++i) {
    if (kept > 0 && counted_[kept - 1].first == counted_[i].first) {
      counted_[kept - 1].second += counted_[i].second;
    } else {
      counted_[kept++] = counted_[i];
    }
  }
  counted_.resize(kept);
  compacted_ = kept;
}

// The members are defined in this source file, so other files can link only against the value
// types instantiated here.
template class Tally<std::int32_t>;
template class Tally<double>;

namespace {

// One trip's calls at stations, consecutive calls at one station's platforms made one.
struct TripRun {
  std::vector<std::int32_t> stations;
  std::vector<std::int32_t> times;  // arrival, else departure; filled between timed calls
  std::vector<double> distances;
};

TripRun RunOf(const std::vector<FeedStop>& stops, std::span<const FeedCall> calls) {
  TripRun run;
  for (const FeedCall& call : calls) {
    const std::int32_t station = stops[static_cast<std::size_t>(call.stop)].station;
    const std::int32_t time = call.arrival >= 0 ? call.arrival : call.departure;
    // The first call at a station stands for the whole stay: time and distance of the platforms
    // that follow are dropped with them.
    if (!run.stations.empty() && run.stations.back() == station) continue;
    run.stations.push_back(station);
    run.times.push_back(time);
    run.distances.push_back(call.distance);
  }
  // Calls between timepoints may give no time: spread the time between the timed calls evenly.
  std::size_t last = run.times.size();
  // Times 100, none, none, 190 become 100, 130, 160, 190. While last equals the size, no timed
  // call has been met. Calls before the first timed one or after the last stay negative, and
  // AddHop leaves their hops out.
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

// Takes absolute differences, so a trip running against the pattern gives the same positive
// values. A hop with a negative time or distance at either end adds no sample of that kind, though
// the trip still counts.
void AddHop(GatheredLine& pattern, std::size_t hop, const TripRun& run, std::size_t from, std::size_t to) {
  if (run.times[from] >= 0 && run.times[to] >= 0) {
    pattern.seconds[hop].Add(std::abs(run.times[to] - run.times[from]));
  }
  if (run.distances[from] >= 0 && run.distances[to] >= 0) {
    const double distance = std::abs(run.distances[to] - run.distances[from]);
    // Two infinite distances give no number to order.
    if (!std::isnan(distance)) pattern.distances[hop].Add(distance);
  }
}

// Adds the run's hops to the pattern, in the pattern's order or against it.
void AddRun(GatheredLine& pattern, const TripRun& run, bool reversed) {
  // Needs at least one station, or the unsigned subtraction wraps; AddTrip turns away runs of
  // fewer than two.
  const std::size_t hops = run.stations.size() - 1;
  for (std::size_t i = 0; i < hops; ++i) {
    if (reversed) {
      AddHop(pattern, hops - 1 - i, run, i + 1, i);
    } else {
      AddHop(pattern, i, run, i, i + 1);
    }
  }
  ++pattern.trips;
}

// Adds a part's tallies to the hops it covers. For D C B along A B C D E, offset is 1 and reversed
// is true: the part's hop 0, D to C, goes to 1 + 2 - 1 - 0 = 2, the hop between C and D.
void Fold(GatheredLine& into, const GatheredLine& part, std::size_t offset, bool reversed) {
  const std::size_t hops = part.stations.size() - 1;
  for (std::size_t i = 0; i < hops; ++i) {
    const std::size_t at = reversed ? offset + hops - 1 - i : offset + i;
    into.seconds[at].Merge(part.seconds[i]);
    into.distances[at].Merge(part.distances[i]);
  }
  into.trips += part.trips;
}

// Where part lies along whole as one unbroken stretch, either way round.
std::optional<std::pair<std::size_t, bool>> StretchOf(const std::vector<std::int32_t>& whole,
                                                      const std::vector<std::int32_t>& part) {
  // Patterns of equal length need no search: AddTrip has already joined those of one route that
  // match either way round.
  if (part.size() >= whole.size()) return std::nullopt;
  const auto forward = std::search(whole.begin(), whole.end(), part.begin(), part.end());
  if (forward != whole.end()) return std::pair{static_cast<std::size_t>(forward - whole.begin()), false};
  const auto backward = std::search(whole.begin(), whole.end(), part.rbegin(), part.rend());
  if (backward != whole.end()) return std::pair{static_cast<std::size_t>(backward - whole.begin()), true};
  return std::nullopt;
}

// Gives -1 when no trip had distances for the hop, where MedianSeconds gives 0. An even count
// takes the mean of the two middle values.
double MedianDistance(Tally<double>& values) {
  const std::uint64_t n = values.Count();
  if (n == 0) return -1;
  const double upper = values.At(n / 2);
  if (n % 2 == 1) return upper;
  const double lower = values.At(n / 2 - 1);
  return (lower + upper) / 2;
}

}  // namespace

std::int32_t MedianSeconds(Tally<std::int32_t>& values) {
  const std::uint64_t n = values.Count();
  if (n == 0) return 0;
  const std::int32_t upper = values.At(n / 2);
  if (n % 2 == 1) return upper;
  const std::int32_t lower = values.At(n / 2 - 1);
  // Middle values 61 and 62 sum to 123: half is 61, odd, so the result is 62. 60 and 61 sum to
  // 121: half is 60, already even, and stays. The remainder test relies on sums that are not
  // negative, as absolute differences are.
  const std::int32_t sum = lower + upper;
  // Half a second rounds to the even second.
  return sum / 2 + (sum % 2 == 1 && (sum / 2) % 2 == 1 ? 1 : 0);
}

void LinePatternGatherer::AddTrip(const std::vector<FeedStop>& stops, const std::vector<FeedTrip>& trips,
                                  std::int32_t trip, std::span<const FeedCall> calls) {
  const TripRun run = RunOf(stops, calls);
  if (run.stations.size() < 2) return;
  const std::int32_t route = trips[static_cast<std::size_t>(trip)].route;
  // A line runs in the direction of its trip that comes first in trips.txt, whichever order the
  // trips' calls come in.
  const auto join =
      [&](std::map<std::pair<std::int32_t, std::vector<std::int32_t>>, std::size_t>::iterator found,
          bool reversed) {
        GatheredLine& line = gathered_[found->second];
        // If trip 9 made the line A B C and trip 4 now runs C B A, the line is turned to C B A.
        // Stations and both tallies must turn together, or hops would no longer match their
        // stations.
        if (reversed && trip < line.firstTrip) {
          std::reverse(line.stations.begin(), line.stations.end());
          std::reverse(line.seconds.begin(), line.seconds.end());
          std::reverse(line.distances.begin(), line.distances.end());
          // The stations are part of the map's key, so the entry is replaced, and the index is
          // saved before erase invalidates the iterator. The new key is free, because join gets
          // reversed only after the lookup in the run's own direction failed.
          const std::size_t at = found->second;
          patternOf_.erase(found);
          patternOf_.emplace(std::pair{route, line.stations}, at);
          reversed = false;
        }
        line.firstTrip = std::min(line.firstTrip, trip);
        AddRun(line, run, reversed);
      };
  if (const auto found = patternOf_.find({route, run.stations}); found != patternOf_.end()) {
    join(found, false);
    return;
  }
  const std::vector<std::int32_t> reversed(run.stations.rbegin(), run.stations.rend());
  if (const auto found = patternOf_.find({route, reversed}); found != patternOf_.end()) {
    join(found, true);
    return;
  }
  GatheredLine pattern;
  pattern.route = route;
  pattern.stations = run.stations;
  pattern.seconds.resize(run.stations.size() - 1);
  pattern.distances.resize(run.stations.size() - 1);
  pattern.firstTrip = trip;
  AddRun(pattern, run, false);
  patternOf_.emplace(std::pair{route, run.stations}, gathered_.size());
  gathered_.push_back(std::move(pattern));
}

// Meant to run once, after the last AddTrip: folding alters the gathered lines in place, so a
// second call would add the short turns' trips again.
std::vector<LinePattern> LinePatternGatherer::Lines(const std::vector<FeedTrip>& trips) {
  std::vector<GatheredLine>& gathered = gathered_;
  // In the order of their first trips, as if the trips had come in trips.txt's order; then longest
  // first, so a short turn finds the longest pattern it is a stretch of.
  std::vector<std::size_t> order(gathered.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return gathered[a].firstTrip < gathered[b].firstTrip; });
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return gathered[a].stations.size() > gathered[b].stations.size();
  });
  std::vector<std::size_t> lines;
  // Comparing with the accepted lines is enough, since a stretch of a folded pattern is also a
  // stretch of the line that took it in. A pattern fitting several lines goes to the first alone,
  // so its trips count once.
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
    GatheredLine& g = gathered[line];
    LinePattern pattern;
    pattern.route = g.route;
    pattern.stations = g.stations;
    pattern.trips = g.trips;
    // Fold leaves firstTrip as it was, so the shape comes from a trip that runs the line's full
    // length in its direction, not from a short turn.
    pattern.shape = trips[static_cast<std::size_t>(g.firstTrip)].shape;
    for (std::size_t hop = 0; hop + 1 < g.stations.size(); ++hop) {
      pattern.hopSeconds.push_back(MedianSeconds(g.seconds[hop]));
      pattern.hopDistance.push_back(MedianDistance(g.distances[hop]));
    }
    patterns.push_back(std::move(pattern));
  }
  return patterns;
}

}  // namespace velquon::gtfs
