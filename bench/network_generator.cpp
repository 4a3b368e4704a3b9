/*
 * Builds the ride networks the benchmarks run on, either from a recipe of counts, shares and a
 * seed or from the built-in network. Courses are drawn first, stations are then placed by a
 * parameter t along them, and sorting by t turns each line's stops into entries with metres and
 * minutes. Change lines and walks are derived last, from the finished entries. The random steps
 * share one sequence, so their order is part of the result.
 */
#include "bench/network_generator.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "network/built_in_network.h"
#include "network/network_model.h"

namespace velquon::bench {

namespace {

constexpr double kCitySide = 30000.0;  // metres
constexpr double kMetresPerMinute = 600.0;
constexpr double kWalkMetresPerMinute = 80.0;

struct Point {
  double x = 0;
  double y = 0;
};

}  // namespace

RideNetworkInput GenerateNetwork(const GeneratorRecipe& recipe) {
  // The engine's sequence is fixed by the C++ standard, but the values of
  // std::uniform_real_distribution are not, so one seed can give different networks with different
  // standard libraries.
  std::mt19937 random(recipe.seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const std::size_t lineCount = recipe.lines;

  // Each line a straight course across the city, or a circle around its middle.
  struct Course {
    Point from;
    Point to;
    bool ring = false;
    double radius = 0;
  };
  std::vector<Course> courses(lineCount);
  for (std::size_t l = 0; l < lineCount; ++l) {
    Course& course = courses[l];
    course.ring = l < recipe.rings;
    if (course.ring) {
      course.radius = kCitySide * (0.15 + 0.25 * unit(random));
    } else {
      const double angle = std::numbers::pi * unit(random);
      const Point middle{kCitySide * (0.3 + 0.4 * unit(random)), kCitySide * (0.3 + 0.4 * unit(random))};
      // A straight course is 30000 metres long; with its middle between 9000 and 21000 on each
      // axis, its ends can fall outside the city square.
      const double half = kCitySide * 0.5;
      course.from = {middle.x - half * std::cos(angle), middle.y - half * std::sin(angle)};
      course.to = {middle.x + half * std::cos(angle), middle.y + half * std::sin(angle)};
    }
  }
  // A point of a course at t in [0, 1).
  const auto along = [&](std::size_t l, double t) {
    const Course& c = courses[l];
    if (c.ring) {
      const double a = 2 * std::numbers::pi * t;
      return Point{kCitySide / 2 + c.radius * std::cos(a), kCitySide / 2 + c.radius * std::sin(a)};
    }
    return Point{c.from.x + (c.to.x - c.from.x) * t, c.from.y + (c.to.y - c.from.y) * t};
  };

  // Shared stations first, until the lines hold about ρ each; then the others, line by line.
  struct Stop {
    std::size_t station;
    double t;
  };
  std::vector<std::vector<Stop>> stops(lineCount);
  std::vector<Point> where;
  // Counts entries, not stations: 7.0 change points on 40 lines ask for 280 entries, and a station
  // on three lines uses up three. The last station placed can overshoot by up to three.
  const auto sharedEntries = static_cast<std::size_t>(recipe.changePoints * static_cast<double>(lineCount));
  std::size_t placed = 0;
  while (placed < sharedEntries && where.size() < recipe.stations) {
    const std::size_t count = unit(random) < recipe.manyLineShare ? 3 + random() % 2 : 2;
    std::vector<std::size_t> lines;
    while (lines.size() < std::min(count, lineCount)) {
      const std::size_t l = random() % lineCount;
      if (std::find(lines.begin(), lines.end(), l) == lines.end()) lines.push_back(l);
    }
    // Where the courses come close enough: the mean of a point on each.
    Point at;
    std::vector<double> ts;
    for (const std::size_t l : lines) {
      ts.push_back(unit(random));
      const Point p = along(l, ts.back());
      at.x += p.x / static_cast<double>(lines.size());
      at.y += p.y / static_cast<double>(lines.size());
    }
    const std::size_t station = where.size();
    where.push_back(at);
    // Each line keeps its own t for the order of its stops, though the station lies at the mean
    // point and so may be off all of its courses.
    for (std::size_t i = 0; i < lines.size(); ++i) stops[lines[i]].push_back({station, ts[i]});
    placed += lines.size();
  }
  // The remaining stations go round the lines in turn, each on a single line; the modulo needs at
  // least one line.
  for (std::size_t l = 0; where.size() < recipe.stations; l = (l + 1) % lineCount) {
    const double t = unit(random);
    stops[l].push_back({where.size(), t});
    where.push_back(along(l, t));
  }

  RideNetworkInput network;
  network.stationCount = where.size();
  for (std::size_t l = 0; l < lineCount; ++l) {
    std::vector<Stop>& line = stops[l];
    std::sort(line.begin(), line.end(), [](const Stop& a, const Stop& b) { return a.t < b.t; });
    std::vector<DescribedEntry>& entries = network.lines.emplace_back();
    for (std::size_t i = 0; i < line.size(); ++i) {
      DescribedEntry entry;
      entry.station = StationId(static_cast<StationId::Value>(line[i].station));
      if (i + 1 < line.size()) {
        const Point a = where[line[i].station];
        const Point b = where[line[i + 1].station];
        // Legs shorter than 300 metres count as 300. At 600 metres a minute plus one minute, 1800
        // metres take 4 minutes, and 300 take 2 because lround rounds 0.5 up.
        const double metres = std::max(300.0, std::hypot(b.x - a.x, b.y - a.y));
        entry.metresToNext = static_cast<std::int32_t>(std::lround(metres));
        entry.minutesToNext = static_cast<std::int16_t>(1 + std::lround(metres / kMetresPerMinute));
      }
      entries.push_back(entry);
    }
  }
  // A rider can change to every other line at a station, in line order.
  std::vector<std::vector<LineSlot>> linesAt(network.stationCount);
  for (std::size_t l = 0; l < lineCount; ++l) {
    for (const DescribedEntry& entry : network.lines[l]) {
      std::vector<LineSlot>& at = linesAt[entry.station.index()];
      const LineSlot slot(static_cast<LineSlot::Value>(l));
      if (std::find(at.begin(), at.end(), slot) == at.end()) at.push_back(slot);
    }
  }
  for (std::size_t l = 0; l < lineCount; ++l) {
    for (DescribedEntry& entry : network.lines[l]) {
      for (const LineSlot other : linesAt[entry.station.index()]) {
        if (other.index() != l) entry.changeLines.push_back(other);
      }
    }
    network.scanOrder.emplace_back(static_cast<LineSlot::Value>(l));
  }
  // A count of tries, not of walks: a try is dropped when its station already has a walk or no
  // partner is left. These draws come after all others, so changing only walkShare leaves stations
  // and lines as they were.
  const auto walkCount = static_cast<std::size_t>(recipe.walkShare * static_cast<double>(where.size()));
  std::vector<bool> walks(where.size(), false);
  for (std::size_t w = 0; w < walkCount; ++w) {
    const std::size_t a = random() % where.size();
    if (walks[a]) continue;
    const auto sharesALine = [&](std::size_t b) {
      return std::any_of(linesAt[a].begin(), linesAt[a].end(), [&](LineSlot l) {
        return std::find(linesAt[b].begin(), linesAt[b].end(), l) != linesAt[b].end();
      });
    };
    // The value a stands for none found yet, which lets in the first candidate whatever its
    // distance. Candidates have no walk yet and share no line with a.
    std::size_t nearest = a;
    double least = 0;
    for (std::size_t b = 0; b < where.size(); ++b) {
      const double d = std::hypot(where[b].x - where[a].x, where[b].y - where[a].y);
      if (b != a && !walks[b] && !sharesALine(b) && (nearest == a || d < least)) {
        nearest = b;
        least = d;
      }
    }
    if (nearest == a) continue;
    walks[a] = true;
    walks[nearest] = true;
    const double metres = std::max(100.0, least);
    network.walks.push_back({StationId(static_cast<StationId::Value>(a)),
                             StationId(static_cast<StationId::Value>(nearest)),
                             static_cast<std::int32_t>(std::lround(metres)),
                             static_cast<std::int32_t>(1 + std::lround(metres / kWalkMetresPerMinute))});
  }
  return network;
}

// An unknown name gives a default description and no error, so a caller that draws stations modulo
// the count has to pass a known name.
RideNetworkInput NamedNetwork(std::string_view name) {
  if (name == "builtin") return RideNetworkInputOf(NetworkModel(BuiltInNetwork()));
  if (name == "n300") return GenerateNetwork({300, 16, 2, 7.0, 0.2, 300});
  if (name == "n800") return GenerateNetwork({800, 40, 4, 7.0, 0.2, 800});
  if (name == "dense13") return GenerateNetwork({800, 40, 4, 13.0, 0.25, 13});
  if (name == "dense17") return GenerateNetwork({800, 40, 4, 17.0, 0.25, 17});
  if (name == "walks800") return GenerateNetwork({800, 40, 4, 7.0, 0.2, 800, 0.1});
  return {};
}

// A station shared by three lines counts three times, once on each; two lines crossing at one
// station give 2 / 2 = 1.0. Walks do not count.
double ChangePointsPerLine(const RideNetworkInput& network) {
  std::size_t points = 0;
  for (const std::vector<DescribedEntry>& line : network.lines) {
    for (const DescribedEntry& entry : line) points += entry.changeLines.empty() ? 0 : 1;
  }
  return network.lines.empty() ? 0.0
                               : static_cast<double>(points) / static_cast<double>(network.lines.size());
}

}  // namespace velquon::bench
