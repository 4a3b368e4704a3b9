/*
 * Draws networks of stations, lines, changes and walking links from a seeded random generator and
 * returns them as plain descriptions. NamedNetwork picks a recipe by name and hands it to
 * GenerateNetwork, which scatters single courses over a city, or to GenerateMetro, which lets
 * routes share trunks. Both first place stations as points addressed by index, then turn each
 * line's station indices into entries with hop lengths, then list the changes, and add walks last,
 * because a walk may only join stations that share no line. All choices in one network come from
 * one generator in sequence, so adding, dropping or moving a draw changes everything drawn after
 * it.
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

// The side for GenerateNetwork only; GenerateMetro takes its side from the recipe.
constexpr double kCitySide = 30000.0;  // metres
// 36 km/h, applied to every hop before the extra minute that is added to it.
constexpr double kMetresPerMinute = 600.0;
constexpr double kWalkMetresPerMinute = 80.0;

struct Point {
  double x = 0;
  double y = 0;
};

}  // namespace

// Works in four steps: courses, stations on them, entries with hops, then changes and walks. The
// recipe must ask for at least one line, since stations are dealt out modulo the line count.
RideNetworkInput GenerateNetwork(const GeneratorRecipe& recipe) {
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
    // The first recipe.rings lines are the rings, so they also hold the lowest slots.
    course.ring = l < recipe.rings;
    if (course.ring) {
      // A radius of 4500 to 12000 m around the middle at 15000 m, so a ring stays inside the city.
      course.radius = kCitySide * (0.15 + 0.25 * unit(random));
    } else {
      // Half a turn covers every direction a straight line can have. The middle lies between 9000
      // and 21000 m on each axis and the course is 30000 m long, so its ends can lie outside the
      // square.
      const double angle = std::numbers::pi * unit(random);
      const Point middle{kCitySide * (0.3 + 0.4 * unit(random)), kCitySide * (0.3 + 0.4 * unit(random))};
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
    // Only orders the stops along the line; the station's position is in where.
    double t;
  };
  std::vector<std::vector<Stop>> stops(lineCount);
  std::vector<Point> where;
  // Counts line entries, not stations: 7.0 change points on 16 lines ask for 112 entries, and a
  // station on three lines uses up three of them. The last station placed may overshoot the target
  // by up to three.
  const auto sharedEntries = static_cast<std::size_t>(recipe.changePoints * static_cast<double>(lineCount));
  std::size_t placed = 0;
  while (placed < sharedEntries && where.size() < recipe.stations) {
    const std::size_t count = unit(random) < recipe.manyLineShare ? 3 + random() % 2 : 2;
    std::vector<std::size_t> lines;
    // Draws again on a repeated line, so a station never gets the same line twice. The bound by
    // lineCount lets the loop end when there are fewer lines than count.
    while (lines.size() < std::min(count, lineCount)) {
      const std::size_t l = random() % lineCount;
      if (std::find(lines.begin(), lines.end(), l) == lines.end()) lines.push_back(l);
    }
    // Where the courses come close enough: the mean of a point on each.
    Point at;
    std::vector<double> ts;
    for (const std::size_t l : lines) {
      // Each line keeps its own t for the shared station, while the station itself stands at the
      // mean of the drawn points and so usually off the courses. Hops are measured later between
      // the real positions, not along the course.
      ts.push_back(unit(random));
      const Point p = along(l, ts.back());
      at.x += p.x / static_cast<double>(lines.size());
      at.y += p.y / static_cast<double>(lines.size());
    }
    const std::size_t station = where.size();
    where.push_back(at);
    for (std::size_t i = 0; i < lines.size(); ++i) stops[lines[i]].push_back({station, ts[i]});
    placed += lines.size();
  }
  // Deals the remaining stations to the lines in turn, one each, so these stations have no
  // changes. Nothing is dealt when the shared stations already used up the total.
  for (std::size_t l = 0; where.size() < recipe.stations; l = (l + 1) % lineCount) {
    const double t = unit(random);
    // The index is the size of where before the point is added, so this must come before the push
    // below.
    stops[l].push_back({where.size(), t});
    where.push_back(along(l, t));
  }

  RideNetworkInput network;
  network.stationCount = where.size();
  for (std::size_t l = 0; l < lineCount; ++l) {
    std::vector<Stop>& line = stops[l];
    // Stations were added in random order; sorting by t puts them in travel order. A ring is cut
    // at t = 0, and no hop joins its last station to its first.
    std::sort(line.begin(), line.end(), [](const Stop& a, const Stop& b) { return a.t < b.t; });
    std::vector<DescribedEntry>& entries = network.lines.emplace_back();
    for (std::size_t i = 0; i < line.size(); ++i) {
      DescribedEntry entry;
      entry.station = StationId(static_cast<StationId::Value>(line[i].station));
      // The last entry has no next station and keeps its default hop.
      if (i + 1 < line.size()) {
        const Point a = where[line[i].station];
        const Point b = where[line[i + 1].station];
        // Stations can fall almost on top of each other, so a hop counts as at least 300 m. At
        // 1200 m it takes 1 + 2 = 3 minutes.
        const double metres = std::max(300.0, std::hypot(b.x - a.x, b.y - a.y));
        entry.metresToNext = static_cast<std::int32_t>(std::lround(metres));
        entry.minutesToNext = static_cast<std::int16_t>(1 + std::lround(metres / kMetresPerMinute));
      }
      entries.push_back(entry);
    }
  }
  // A rider can change to every other line at a station, in line order.
  std::vector<std::vector<LineSlot>> linesAt(network.stationCount);
  // The first pass must finish before changes are written, because a station's list is complete
  // only once every line has been seen. Walking the lines by rising slot gives the line order.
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
  // The number of tries, not of links: a draw that lands on a station already linked, or that
  // finds no partner, adds nothing. With a share of 0 nothing is drawn here, and as walks come
  // last, walks800 is n800 with links added.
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
    // The station itself stands for none found yet; least means nothing until nearest has moved
    // away from a.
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
    // Both ends are marked, which keeps each station to one walk at most.
    walks[a] = true;
    walks[nearest] = true;
    // At least 100 m. A walk of 400 m takes 1 + 5 = 6 minutes.
    const double metres = std::max(100.0, least);
    network.walks.push_back({StationId(static_cast<StationId::Value>(a)),
                             StationId(static_cast<StationId::Value>(nearest)),
                             static_cast<std::int32_t>(std::lround(metres)),
                             static_cast<std::int32_t>(1 + std::lround(metres / kWalkMetresPerMinute))});
  }
  return network;
}

namespace {

constexpr double kTrunkLength = 24000.0;  // metres, however large the city

// Where two courses cross, as the share of each course's length, or nothing.
bool Crossing(Point a, Point b, Point c, Point d, double& t, double& u) {
  const double denominator = (b.x - a.x) * (d.y - c.y) - (b.y - a.y) * (d.x - c.x);
  // Parallel courses have a denominator near zero and no single crossing; t and u are then left as
  // they were.
  if (std::abs(denominator) < 1e-9) return false;
  t = ((c.x - a.x) * (d.y - c.y) - (c.y - a.y) * (d.x - c.x)) / denominator;
  u = ((c.x - a.x) * (b.y - a.y) - (c.y - a.y) * (b.x - a.x)) / denominator;
  // Crossings in the outer 2 percent of either course do not count, so two trunks never meet at
  // their very ends. For (0,0)-(10,0) and (5,-5)-(5,5) the denominator is 100 and both shares are
  // 0.5.
  return t > 0.02 && t < 0.98 && u > 0.02 && u < 0.98;
}

// Every other line at a station, in line order, as a line's changes there; lines in scan order
// by their slots.
void AddChangesEverywhere(RideNetworkInput& network) {
  // Appends to changeLines and scanOrder, so it must run once, after all lines are in place; a
  // second run would list everything twice.
  const std::size_t lineCount = network.lines.size();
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
}

// A line through the stations in order, its hops from where they stand.
std::vector<DescribedEntry> LineThrough(const std::vector<std::size_t>& stations,
                                        const std::vector<Point>& where) {
  // The indices in stations must point into where, so GenerateMetro calls this with renumbered
  // services and the kept points.
  std::vector<DescribedEntry> entries;
  for (std::size_t i = 0; i < stations.size(); ++i) {
    DescribedEntry entry;
    entry.station = StationId(static_cast<StationId::Value>(stations[i]));
    if (i + 1 < stations.size()) {
      const Point a = where[stations[i]];
      const Point b = where[stations[i + 1]];
      const double metres = std::max(300.0, std::hypot(b.x - a.x, b.y - a.y));
      entry.metresToNext = static_cast<std::int32_t>(std::lround(metres));
      entry.minutesToNext = static_cast<std::int16_t>(1 + std::lround(metres / kMetresPerMinute));
    }
    entries.push_back(entry);
  }
  return entries;
}

}  // namespace

// Builds trunks, merges stations where they cross, derives services as lists of station indices,
// renumbers the stations in use and only then makes entries. It needs at least one corridor and
// two trunk stations, as it divides by n - 1.
RideNetworkInput GenerateMetro(const MetroRecipe& recipe) {
  std::mt19937 random(recipe.seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const double side = recipe.citySide;
  const std::size_t n = recipe.trunkStations;
  // With 48 trunk stations about 511 m; the tails use the same spacing.
  const double spacing = kTrunkLength / static_cast<double>(n - 1);

  // Each corridor a straight trunk across its part of the city.
  std::vector<Point> where;
  struct Corridor {
    Point from;
    Point to;
    std::vector<std::size_t> stations;
  };
  std::vector<Corridor> corridors(recipe.corridors);
  for (Corridor& corridor : corridors) {
    const double angle = std::numbers::pi * unit(random);
    const Point middle{side * (0.3 + 0.4 * unit(random)), side * (0.3 + 0.4 * unit(random))};
    const Point half{std::cos(angle) * kTrunkLength / 2, std::sin(angle) * kTrunkLength / 2};
    corridor.from = {middle.x - half.x, middle.y - half.y};
    corridor.to = {middle.x + half.x, middle.y + half.y};
    for (std::size_t i = 0; i < n; ++i) {
      // Shifts each station by at most 0.15 of a spacing, so neighbours stay at least 0.7 apart
      // and keep their order.
      const double t = (static_cast<double>(i) + 0.3 * (unit(random) - 0.5)) / static_cast<double>(n - 1);
      corridor.stations.push_back(where.size());
      where.push_back({corridor.from.x + (corridor.to.x - corridor.from.x) * t,
                       corridor.from.y + (corridor.to.y - corridor.from.y) * t});
    }
  }
  // Where two trunks cross, the station nearest the crossing on the second becomes the first's.
  std::vector<bool> crossing(where.size(), false);
  for (std::size_t a = 0; a < corridors.size(); ++a) {
    for (std::size_t b = a + 1; b < corridors.size(); ++b) {
      double t = 0;
      double u = 0;
      if (!Crossing(corridors[a].from, corridors[a].to, corridors[b].from, corridors[b].to, t, u)) continue;
      std::vector<std::size_t>& onA = corridors[a].stations;
      std::vector<std::size_t>& onB = corridors[b].stations;
      // The crossing's share of the trunk turned into the nearest station index, ignoring the
      // shift: 0.5 with 48 stations gives 23.5, rounded to 24.
      const auto i = static_cast<std::size_t>(std::lround(t * static_cast<double>(n - 1)));
      const auto j = static_cast<std::size_t>(std::lround(u * static_cast<double>(n - 1)));
      // A station that is already an interchange is not merged again, so an interchange joins two
      // trunks at most, and no trunk holds the same station twice.
      if (crossing[onA[i]] || crossing[onB[j]] || std::find(onB.begin(), onB.end(), onA[i]) != onB.end())
        continue;
      // The second trunk now runs through the first one's station, and its hops there are measured
      // to that place.
      onB[j] = onA[i];
      crossing[onA[i]] = true;
    }
  }
  // New stations from `at` outward at `angle`, one spacing apart.
  const auto tail = [&](Point at, double angle, std::size_t count, std::vector<std::size_t>& out) {
    // Starts at 1 because the station at `at` is already on the line. The point is taken by value,
    // as where may move its contents while it grows.
    for (std::size_t k = 1; k <= count; ++k) {
      out.push_back(where.size());
      // Grows together with where, since the express below looks up crossing for tail stations
      // too.
      crossing.push_back(false);
      where.push_back({at.x + std::cos(angle) * spacing * static_cast<double>(k),
                       at.y + std::sin(angle) * spacing * static_cast<double>(k)});
    }
  };

  // Routes share their corridor's trunk, from somewhere near one end to somewhere near the other,
  // and may run on past either end to stations of their own. Each route runs a local service and
  // maybe an express, a short turn on the trunk and a branch.
  std::vector<std::vector<std::size_t>> services;
  for (std::size_t r = 0; r < recipe.routes; ++r) {
    // Routes go round the corridors in turn: 29 routes on 7 corridors give the first corridor five
    // and the others four.
    const Corridor& corridor = corridors[r % corridors.size()];
    const double angle = std::atan2(corridor.to.y - corridor.from.y, corridor.to.x - corridor.from.x);
    // Cuts up to a quarter of the trunk at each end: with 48 stations first is 0 to 12 and last 35
    // to 47, so at least 24 trunk stations remain.
    const std::size_t first = random() % (n / 4 + 1);
    const std::size_t last = n - 1 - random() % (n / 4 + 1);
    std::vector<std::size_t> local;
    if (unit(random) < 0.4) {
      tail(where[corridor.stations[first]], angle + std::numbers::pi + (unit(random) - 0.5), 2 + random() % 4,
           local);
      // The tail was built outward from the trunk; reversed, it leads into it.
      std::reverse(local.begin(), local.end());
    }
    // The trunk part of local lies between trunkBegin and trunkEnd, which the short turn copies
    // without the tails.
    const std::size_t trunkBegin = local.size();
    local.insert(local.end(), corridor.stations.begin() + static_cast<std::ptrdiff_t>(first),
                 corridor.stations.begin() + static_cast<std::ptrdiff_t>(last + 1));
    const std::size_t trunkEnd = local.size();
    if (unit(random) < 0.4)
      tail(where[corridor.stations[last]], angle + (unit(random) - 0.5), 2 + random() % 4, local);
    const std::size_t count = local.size();
    services.push_back(local);
    if (unit(random) < 0.7) {
      std::vector<std::size_t>& express = services.emplace_back();
      for (std::size_t i = 0; i < count; ++i) {
        // With 8 stations and no interchange the express calls at 0, 3, 6 and 7.
        if (i % 3 == 0 || i + 1 == count || crossing[local[i]]) express.push_back(local[i]);
      }
    }
    if (unit(random) < 0.6)
      services.emplace_back(local.begin() + static_cast<std::ptrdiff_t>(trunkBegin),
                            local.begin() + static_cast<std::ptrdiff_t>(trunkEnd));
    if (unit(random) < 0.5) {
      // The branch keeps local up to and including the fork: of 30 stations, 0 to 18, then five
      // new ones turned 0.7 radians to either side.
      const std::size_t fork = count * 3 / 5;
      std::vector<std::size_t> branch(local.begin(), local.begin() + static_cast<std::ptrdiff_t>(fork + 1));
      tail(where[local[fork]], angle + (unit(random) < 0.5 ? -0.7 : 0.7), 5, branch);
      services.push_back(std::move(branch));
    }
  }
  // Stations no service calls at (taken over by a crossing) are left out, the rest renumbered.
  std::vector<std::size_t> number(where.size(), where.size());
  std::vector<Point> kept;
  for (std::vector<std::size_t>& service : services) {
    for (std::size_t& station : service) {
      // where.size() marks a station without a number yet, as no real index reaches it. Numbers
      // follow the order in which services first call, and the services are rewritten in place.
      if (number[station] == where.size()) {
        number[station] = kept.size();
        kept.push_back(where[station]);
      }
      station = number[station];
    }
  }

  RideNetworkInput network;
  network.stationCount = kept.size();
  for (const std::vector<std::size_t>& service : services)
    network.lines.push_back(LineThrough(service, kept));
  AddChangesEverywhere(network);

  std::vector<std::vector<std::size_t>> linesAt(kept.size());
  for (std::size_t l = 0; l < network.lines.size(); ++l) {
    for (const DescribedEntry& entry : network.lines[l]) linesAt[entry.station.index()].push_back(l);
  }
  std::vector<bool> walks(kept.size(), false);
  // The cap on tries ends the loop when too few stations have a partner in reach: 75 walks allow
  // 1500 tries.
  for (std::size_t tries = 0; network.walks.size() < recipe.walks && tries < 20 * recipe.walks; ++tries) {
    const std::size_t a = random() % kept.size();
    if (walks[a]) continue;
    const auto sharesALine = [&](std::size_t b) {
      return std::any_of(linesAt[a].begin(), linesAt[a].end(), [&](std::size_t l) {
        return std::find(linesAt[b].begin(), linesAt[b].end(), l) != linesAt[b].end();
      });
    };
    std::size_t nearest = a;
    double least = 0;
    for (std::size_t b = 0; b < kept.size(); ++b) {
      const double d = std::hypot(kept[b].x - kept[a].x, kept[b].y - kept[a].y);
      if (b != a && !walks[b] && !sharesALine(b) && (nearest == a || d < least)) {
        nearest = b;
        least = d;
      }
    }
    // Unlike in GenerateNetwork, a partner more than 1500 m away is refused.
    if (nearest == a || least > 1500.0) continue;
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

// The numbers fill the recipe's fields in the order of their declaration, so reordering those
// fields changes the networks. A name not listed here gives a default description.
RideNetworkInput NamedNetwork(std::string_view name) {
  if (name == "builtin") return RideNetworkInputOf(NetworkModel(BuiltInNetwork()));
  if (name == "n300") return GenerateNetwork({300, 16, 2, 7.0, 0.2, 300});
  if (name == "n800") return GenerateNetwork({800, 40, 4, 7.0, 0.2, 800});
  if (name == "dense13") return GenerateNetwork({800, 40, 4, 13.0, 0.25, 13});
  if (name == "dense17") return GenerateNetwork({800, 40, 4, 17.0, 0.25, 17});
  if (name == "walks800") return GenerateNetwork({800, 40, 4, 7.0, 0.2, 800, 0.1});
  if (name == "metro500") return GenerateMetro({7, 29, 48, 30000.0, 75, 500});
  // Twice the side of metro500 is four times the area, for a little over four times the corridors
  // and routes.
  if (name == "metro2000") return GenerateMetro({32, 132, 48, 60000.0, 300, 2000});
  return {};
}

double ChangePointsPerLine(const RideNetworkInput& network) {
  std::size_t points = 0;
  for (const std::vector<DescribedEntry>& line : network.lines) {
    // Counts entries, so a station shared by two lines counts once on each: two lines with one
    // common station give 2 / 2 = 1.
    for (const DescribedEntry& entry : line) points += entry.changeLines.empty() ? 0 : 1;
  }
  return network.lines.empty() ? 0.0
                               : static_cast<double>(points) / static_cast<double>(network.lines.size());
}

}  // namespace velquon::bench
