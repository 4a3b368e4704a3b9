#include "network/gtfs/feed_import.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>

#include "network/gtfs/feed_export.h"
#include "network/gtfs/feed_geometry.h"
#include "network/gtfs/feed_tables.h"
#include "network/gtfs/line_patterns.h"
#include "network/gtfs/station_complexes.h"
#include "network/network_checks.h"
#include "network/network_limits.h"
#include "network/time_zone.h"

namespace velquon::gtfs {

namespace {

// Walking pace for a transfer that gives no time: 80 m a minute, a calm walk through a station.
constexpr double kWalkMetresPerMinute = 80;
// Lines whose route gives no colour: a grey that shows on the map, where GTFS's default white
// would not.
constexpr Rgb kNoColour{128, 128, 128};
// Pixels kept free at each side of the map when the stations are placed.
constexpr std::int32_t kMapMargin = 30;

// Rounded half to even, and held within 32 bits: a figure too large for them (a feed's distance in
// its unit times a mile) becomes the largest, which the network's checks then refuse by name.
std::int32_t RoundHalfEven(double value) {
  constexpr double kLeast = std::numeric_limits<std::int32_t>::min();
  constexpr double kMost = std::numeric_limits<std::int32_t>::max();
  if (std::isnan(value)) return 0;
  return static_cast<std::int32_t>(std::nearbyint(std::clamp(value, kLeast, kMost)));
}

std::int32_t MinutesOf(std::int32_t seconds) {
  std::int32_t minutes = seconds / 60;
  const std::int32_t rest = seconds % 60;
  if (rest > 30 || (rest == 30 && minutes % 2 == 1)) ++minutes;
  return std::max(1, minutes);
}

// The lighter shade of a line's colour on the interchange markers: 9 % of the way to white.
Rgb MarkerShade(Rgb colour) {
  const auto shade = [](std::uint8_t c) {
    return static_cast<std::uint8_t>(c + RoundHalfEven((255 - c) * 0.09));
  };
  return Rgb{shade(colour.red), shade(colour.green), shade(colour.blue)};
}

LatLon PositionOf(const FeedTables& tables, std::int32_t station) {
  return tables.stops[static_cast<std::size_t>(station)].position.value_or(LatLon{});
}

// The factor taking shape_dist_traveled to metres. The unit is the feed's choice and it says not
// which: the one that makes the hops' lengths come nearest to 1.2 times their great-circle
// distances (tracks curve) is taken, of metres, kilometres, miles and feet.
double MetresPerFeedUnit(const FeedTables& tables, const std::vector<LinePattern>& patterns) {
  double feedSum = 0;
  double metreSum = 0;
  for (const LinePattern& p : patterns) {
    for (std::size_t hop = 0; hop < p.hopDistance.size(); ++hop) {
      if (p.hopDistance[hop] <= 0) continue;
      feedSum += p.hopDistance[hop];
      metreSum +=
          GreatCircleMetres(PositionOf(tables, p.stations[hop]), PositionOf(tables, p.stations[hop + 1]));
    }
  }
  if (feedSum <= 0 || metreSum <= 0) return 1;
  constexpr std::array<double, 4> kUnits{1, 1000, 1609.344, 0.3048};
  double best = 1;
  double bestOff = std::numeric_limits<double>::infinity();
  for (const double unit : kUnits) {
    const double off = std::abs(std::log(feedSum * unit / metreSum / 1.2));
    if (off < bestOff) {
      bestOff = off;
      best = unit;
    }
  }
  return best;
}

// Where each station lies along the shape, in metres from its start: each station at the nearest
// point of the shape after the previous station's, so a line that passes near itself is not sent
// back. Empty when the pattern has no shape.
std::vector<double> MetresAlongShape(const FeedTables& tables, const LinePattern& pattern) {
  if (pattern.shape < 0) return {};
  const std::vector<LatLon>& points = tables.shapes[static_cast<std::size_t>(pattern.shape)];
  if (points.size() < 2) return {};
  std::vector<double> along(points.size(), 0);
  for (std::size_t i = 1; i < points.size(); ++i)
    along[i] = along[i - 1] + GreatCircleMetres(points[i - 1], points[i]);
  std::vector<double> metres;
  std::size_t from = 0;
  for (const std::int32_t station : pattern.stations) {
    const LatLon at = PositionOf(tables, station);
    std::size_t best = from;
    double bestMetres = std::numeric_limits<double>::infinity();
    for (std::size_t i = from; i < points.size(); ++i) {
      const double d = GreatCircleMetres(points[i], at);
      if (d < bestMetres) {
        bestMetres = d;
        best = i;
      }
    }
    metres.push_back(along[best]);
    from = best;
  }
  return metres;
}

std::string LineName(const FeedRoute& route) {
  if (!route.shortName.empty()) return route.shortName;
  if (!route.longName.empty()) return route.longName;
  return route.id;
}

bool IsLatinTag(std::string_view tag) {
  std::string lower(tag);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find("-latn") != std::string::npos;
}

bool IsEnglishTag(std::string_view tag) {
  return tag == "en" || tag.starts_with("en-") || tag.starts_with("EN");
}

// A reading as the network holds it: lower-case a-z syllables between single spaces, or empty
// when the translation has other letters (tone marks, digits).
std::string ReadingOf(std::string_view text) {
  std::string reading;
  for (const char c : text) {
    if (c == ' ' || c == '-' || c == '\'') {
      if (!reading.empty() && reading.back() != ' ') reading += ' ';
    } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      reading += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else {
      return "";
    }
  }
  while (!reading.empty() && reading.back() == ' ') reading.pop_back();
  return reading;
}

class Builder {
 public:
  Builder(const FeedSource& feed, const FeedTables& tables, const StationComplexes& complexes,
          const ImportOptions& options)
      : feed_(feed), tables_(tables), complexes_(complexes), options_(options) {}

  // The network, or the first count the model cannot number, found before the map is laid out.
  std::variant<ImportedNetwork, CheckError> Run() {
    const std::vector<LinePattern>& patterns = tables_.lines;
    network_.name = tables_.agencyName.empty() ? feed_.Name() : tables_.agencyName;
    network_.language = tables_.language.empty() ? "und" : tables_.language;
    // A time zone the feed writes wrongly is not kept: a feed written from the network says UTC.
    if (IsTimeZoneName(tables_.timeZone)) network_.timeZone = tables_.timeZone;
    network_.map.width = options_.mapWidth;
    network_.map.height = options_.mapHeight;
    network_.map.legendTitle = network_.language.starts_with("zh") ? "图例" : "Lines";
    Lines(patterns);
    if (auto error = CheckNetworkSize(network_)) return *error;
    FindPlaces();
    Platforms();
    Names();
    Positions();
    Coordinates();
    Walks();
    CostsOfChanges();
    Fare();
    return ImportedNetwork{std::move(network_), Warning()};
  }

 private:
  std::string StationIdOf(std::int32_t stop) {
    const auto [found, added] = stationOf_.emplace(stop, network_.stations.size());
    if (added) {
      const FeedStop& s = tables_.stops[static_cast<std::size_t>(stop)];
      StationDescription station;
      station.id = s.id;
      station.name = s.name;
      network_.stations.push_back(std::move(station));
      stationStops_.push_back(stop);
    }
    return network_.stations[found->second].id;
  }

  void Lines(const std::vector<LinePattern>& patterns) {
    const double unit = MetresPerFeedUnit(tables_, patterns);
    std::map<std::int32_t, std::int32_t> linesOfRoute;
    std::map<std::string, std::set<std::int32_t>> routesOfName;
    for (const LinePattern& p : patterns) {
      ++linesOfRoute[p.route];
      routesOfName[LineName(tables_.routes[static_cast<std::size_t>(p.route)])].insert(p.route);
    }
    std::set<std::string> ids;
    std::map<std::int32_t, std::int32_t> numberInRoute;
    for (const LinePattern& p : patterns) {
      const FeedRoute& route = tables_.routes[static_cast<std::size_t>(p.route)];
      LineDescription line;
      line.name = LineName(route);
      // A route of several lines, or a name that several routes share, leaves the rider to tell
      // its lines apart by their termini.
      const bool several = linesOfRoute[p.route] > 1 || routesOfName[line.name].size() > 1;
      const std::int32_t number = ++numberInRoute[p.route];
      line.id = linesOfRoute[p.route] > 1 ? route.id + "-" + std::to_string(number) : route.id;
      while (!ids.insert(line.id).second) line.id += "+";
      line.colour = route.colour.value_or(kNoColour);
      line.markerColour = MarkerShade(line.colour);
      for (const std::int32_t station : p.stations) line.stations.push_back(StationIdOf(station));
      const std::vector<double> alongShape = MetresAlongShape(tables_, p);
      for (std::size_t hop = 0; hop < p.hopSeconds.size(); ++hop) {
        HopDescription h;
        h.minutes = MinutesOf(p.hopSeconds[hop]);
        // shape_dist_traveled where the trips give it, else along the shape, else the great circle.
        double metres = p.hopDistance[hop] > 0 ? p.hopDistance[hop] * unit : 0;
        if (metres <= 0 && !alongShape.empty()) metres = alongShape[hop + 1] - alongShape[hop];
        if (metres <= 0) {
          metres = GreatCircleMetres(PositionOf(tables_, p.stations[hop]),
                                     PositionOf(tables_, p.stations[hop + 1]));
        }
        h.metres = std::max(1, RoundHalfEven(metres));
        line.hops.push_back(h);
      }
      if (several) {
        line.firstEnd = network_.stations[stationOf_[p.stations.front()]].name;
        line.lastEnd = network_.stations[stationOf_[p.stations.back()]].name;
      }
      keptRoutes_.insert(p.route);
      lineRoutes_.push_back(p.route);
      network_.lines.push_back(std::move(line));
    }
  }

  [[nodiscard]] std::int32_t StationOf(std::int32_t stop) const {
    return tables_.stops[static_cast<std::size_t>(stop)].station;
  }

  // The place within its station a stop is at: a parent joined into a complex, or a platform of a
  // station as this program writes a complex; else the station itself.
  [[nodiscard]] std::int32_t PlaceOf(std::int32_t stop) const {
    const std::int32_t station = StationOf(stop);
    const std::int32_t own = complexes_.feedStation[static_cast<std::size_t>(stop)];
    if (own != station) return own;
    if (stop != station && platformStops_.contains(stop)) return stop;
    return station;
  }

  // A station written by --write-gtfs has its own lines call at its child "<id>:platform"; every
  // other child of it is a platform of a complex.
  void FindPlaces() {
    std::set<std::int32_t> marked;
    for (std::size_t i = 0; i < tables_.stops.size(); ++i) {
      const std::int32_t own = complexes_.feedStation[i];
      if (own != static_cast<std::int32_t>(i) &&
          tables_.stops[i].id ==
              tables_.stops[static_cast<std::size_t>(own)].id + std::string(kPlatformSuffix))
        marked.insert(own);
    }
    if (marked.empty()) return;
    for (std::size_t i = 0; i < tables_.stops.size(); ++i) {
      const std::int32_t own = complexes_.feedStation[i];
      const FeedStop& stop = tables_.stops[i];
      if (own != static_cast<std::int32_t>(i) && marked.contains(own) &&
          stop.id != tables_.stops[static_cast<std::size_t>(own)].id + std::string(kPlatformSuffix))
        platformStops_.insert(static_cast<std::int32_t>(i));
    }
  }

  // Each line of a station with places of its own stops at the place its route's trips call at
  // most (the first in stops.txt of equals); a line at the station itself is on no platform.
  void Platforms() {
    std::vector<bool> placed(tables_.stops.size(), false);
    bool any = false;
    for (std::size_t i = 0; i < tables_.stops.size(); ++i) {
      const auto stop = static_cast<std::int32_t>(i);
      if (PlaceOf(stop) != StationOf(stop)) placed[static_cast<std::size_t>(StationOf(stop))] = any = true;
    }
    if (!any) return;
    std::map<std::tuple<std::int32_t, std::int32_t, std::int32_t>, std::int32_t>
        callsAt;  // route, station, place
    for (std::size_t i = 0; i < tables_.routeCallsAt.size(); ++i) {
      const auto stop = static_cast<std::int32_t>(i);
      const std::int32_t station = StationOf(stop);
      if (!placed[static_cast<std::size_t>(station)]) continue;
      for (const auto& [route, calls] : tables_.routeCallsAt[i])
        callsAt[{route, station, PlaceOf(stop)}] += calls;
    }
    for (std::size_t i = 0; i < network_.stations.size(); ++i) {
      const std::int32_t station = stationStops_[i];
      if (!placed[static_cast<std::size_t>(station)]) continue;
      StationDescription& described = network_.stations[i];
      for (std::size_t l = 0; l < network_.lines.size(); ++l) {
        const LineDescription& line = network_.lines[l];
        if (std::find(line.stations.begin(), line.stations.end(), described.id) == line.stations.end())
          continue;
        const std::int32_t route = lineRoutes_[l];
        std::int32_t best = station;
        std::int32_t bestCalls = -1;
        for (auto it = callsAt.lower_bound({route, station, 0});
             it != callsAt.end() && std::get<0>(it->first) == route && std::get<1>(it->first) == station;
             ++it) {
          if (it->second > bestCalls) {
            best = std::get<2>(it->first);
            bestCalls = it->second;
          }
        }
        if (best == station) continue;
        const std::string& id = tables_.stops[static_cast<std::size_t>(best)].id;
        auto platform = std::find_if(described.platforms.begin(), described.platforms.end(),
                                     [&](const PlatformDescription& p) { return p.id == id; });
        if (platform == described.platforms.end()) {
          described.platforms.push_back({id, {}});
          platform = described.platforms.end() - 1;
        }
        platform->lines.push_back(line.id);
      }
    }
  }

  // A transfers.txt row between two places of one station: a change within it, its time kept.
  void AddChange(std::size_t stationIndex, const FeedTransfer& t, double metres) {
    StationDescription& station = network_.stations[stationIndex];
    const auto placeId = [&](std::int32_t place) -> std::optional<std::string> {
      if (place == stationStops_[stationIndex]) return station.id;
      const std::string& id = tables_.stops[static_cast<std::size_t>(place)].id;
      for (const PlatformDescription& p : station.platforms) {
        if (p.id == id) return id;
      }
      return std::nullopt;  // a place no line stops at
    };
    const std::optional<std::string> from = placeId(PlaceOf(t.from));
    const std::optional<std::string> to = placeId(PlaceOf(t.to));
    if (!from || !to || *from == *to) return;
    const std::int32_t minutes = t.minSeconds >= 0
                                     ? MinutesOf(t.minSeconds)
                                     : std::max(1, RoundHalfEven(metres / kWalkMetresPerMinute));
    for (PlatformChangeDescription& change : station.changes) {
      if ((change.from == *from && change.to == *to) || (change.from == *to && change.to == *from)) {
        change.minutes = std::min(change.minutes, minutes);
        return;
      }
    }
    station.changes.push_back({*from, *to, minutes});
  }

  void Names() {
    const bool latinNetwork = IsLatinNetwork();
    std::unordered_map<std::string, std::vector<std::size_t>> byName;
    // By the name as the feed writes it, before any mark was rewritten.
    for (std::size_t i = 0; i < network_.stations.size(); ++i) {
      byName[tables_.stops[static_cast<std::size_t>(stationStops_[i])].name].push_back(i);
    }
    for (const FeedTranslation& t : tables_.translations) {
      std::vector<std::size_t> targets;
      if (t.stop >= 0) {
        const auto found = stationOf_.find(tables_.stops[static_cast<std::size_t>(t.stop)].station);
        // A translation of a platform's name is not its station's.
        if (found != stationOf_.end() && tables_.stops[static_cast<std::size_t>(t.stop)].station == t.stop) {
          targets.push_back(found->second);
        }
      } else if (const auto found = byName.find(t.stopName); found != byName.end()) {
        targets = found->second;
      }
      for (const std::size_t i : targets) {
        StationDescription& station = network_.stations[i];
        if (IsLatinTag(t.language) && !latinNetwork) {
          if (station.reading.empty()) station.reading = ReadingOf(t.text);
        } else if (IsEnglishTag(t.language) && !latinNetwork && station.latinName.empty()) {
          station.latinName = t.text;
        }
      }
    }
  }

  [[nodiscard]] bool IsLatinNetwork() const {
    static constexpr std::array<std::string_view, 5> kNonLatin{"zh", "ja", "ko", "ru", "ar"};
    const std::string_view language = network_.language;
    for (const std::string_view tag : kNonLatin) {
      if (language.starts_with(tag)) return false;
    }
    return language != "und";
  }

  // Latitude and longitude drawn flat (east-west distances shrunk by the cosine of the middle
  // latitude, as on the ground), scaled alike both ways to fill the map less its margins, centred.
  void Positions() {
    if (network_.stations.empty()) return;
    double meanLat = 0;
    for (const std::int32_t stop : stationStops_) meanLat += PositionOf(tables_, stop).lat;
    meanLat /= static_cast<double>(stationStops_.size());
    const double shrink = std::cos(meanLat * std::numbers::pi / 180.0);
    std::vector<std::pair<double, double>> flat;
    double minX = std::numeric_limits<double>::infinity();
    double maxX = -minX;
    double minY = minX;
    double maxY = -minX;
    for (const std::int32_t stop : stationStops_) {
      const LatLon at = PositionOf(tables_, stop);
      const double x = at.lon * shrink;
      const double y = -at.lat;
      flat.emplace_back(x, y);
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
    const double innerWidth = std::max(1, options_.mapWidth - 2 * kMapMargin - 1);
    const double innerHeight = std::max(1, options_.mapHeight - 2 * kMapMargin - 1);
    const double spanX = maxX - minX;
    const double spanY = maxY - minY;
    double scale = 0;
    if (spanX > 0) scale = innerWidth / spanX;
    if (spanY > 0) scale = scale > 0 ? std::min(scale, innerHeight / spanY) : innerHeight / spanY;
    const double left = (options_.mapWidth - 1 - spanX * scale) / 2;
    const double top = (options_.mapHeight - 1 - spanY * scale) / 2;
    std::set<std::pair<std::int32_t, std::int32_t>> taken;
    for (std::size_t i = 0; i < flat.size(); ++i) {
      const std::int32_t x = RoundHalfEven(left + (flat[i].first - minX) * scale);
      const std::int32_t y = RoundHalfEven(top + (flat[i].second - minY) * scale);
      const auto [px, py] = FreePixelNear(x, y, taken);
      network_.stations[i].x = px;
      network_.stations[i].y = py;
    }
  }

  // Where the stations stand on the earth, kept for the feeds written from the network: where the
  // feed gives every station coordinates (its own, or its first platform's).
  void Coordinates() {
    for (const std::int32_t stop : stationStops_) {
      if (!tables_.stops[static_cast<std::size_t>(stop)].position) return;
    }
    for (std::size_t i = 0; i < stationStops_.size(); ++i) {
      const LatLon at = PositionOf(tables_, stationStops_[i]);
      network_.stations[i].coordinates = GeoCoordinates{at.lat, at.lon};
    }
  }

  // Two stations a few metres apart can round to one pixel: the later one moves to the nearest
  // free pixel, looking in rings around it.
  [[nodiscard]] std::pair<std::int32_t, std::int32_t> FreePixelNear(
      std::int32_t x, std::int32_t y, std::set<std::pair<std::int32_t, std::int32_t>>& taken) const {
    // Every pixel lies within this many rings of one inside the map; a map with none free gives back
    // the pixel asked for, which the network's checks refuse as shared.
    const std::int32_t rings = std::max(options_.mapWidth, options_.mapHeight);
    for (std::int32_t ring = 0; ring <= rings; ++ring) {
      for (std::int32_t dy = -ring; dy <= ring; ++dy) {
        for (std::int32_t dx = -ring; dx <= ring; ++dx) {
          if (std::max(std::abs(dx), std::abs(dy)) != ring) continue;
          const std::int32_t px = x + dx;
          const std::int32_t py = y + dy;
          if (px < 0 || py < 0 || px >= options_.mapWidth || py >= options_.mapHeight) continue;
          if (taken.emplace(px, py).second) return {px, py};
        }
      }
    }
    return {x, y};
  }

  void Walks() {
    // The quickest transfer given for each pair of stations, either way round.
    std::map<std::pair<std::size_t, std::size_t>, std::size_t> walkOf;
    for (const FeedTransfer& t : tables_.transfers) {
      // 3: no transfer is possible; 4 and 5 are staying on board, not walking.
      if (t.type < 0 || t.type > 2) continue;
      const auto from = stationOf_.find(tables_.stops[static_cast<std::size_t>(t.from)].station);
      const auto to = stationOf_.find(tables_.stops[static_cast<std::size_t>(t.to)].station);
      if (from == stationOf_.end() || to == stationOf_.end()) continue;
      if (from->second == to->second) {
        // The longest time the feed gives for a change within the station, to itself or
        // between its platforms.
        if (t.minSeconds >= 0) {
          const auto [at, added] = changeSeconds_.emplace(from->second, t.minSeconds);
          if (!added) at->second = std::max(at->second, t.minSeconds);
        }
        const LatLon a = tables_.stops[static_cast<std::size_t>(t.from)].position.value_or(LatLon{});
        const LatLon b = tables_.stops[static_cast<std::size_t>(t.to)].position.value_or(LatLon{});
        AddChange(from->second, t, GreatCircleMetres(a, b));
        continue;
      }
      const StationDescription& a = network_.stations[from->second];
      const StationDescription& b = network_.stations[to->second];
      const double metres =
          GreatCircleMetres(PositionOf(tables_, from->first), PositionOf(tables_, to->first));
      WalkDescription walk;
      walk.from = a.id;
      walk.to = b.id;
      walk.metres = std::max(1, RoundHalfEven(metres));
      walk.minutes = t.minSeconds >= 0 ? MinutesOf(t.minSeconds)
                                       : std::max(1, RoundHalfEven(metres / kWalkMetresPerMinute));
      const auto key = std::minmax(from->second, to->second);
      const auto [found, added] = walkOf.emplace(key, network_.walks.size());
      if (added) {
        network_.walks.push_back(std::move(walk));
      } else if (walk.minutes < network_.walks[found->second].minutes) {
        network_.walks[found->second].minutes = walk.minutes;
      }
    }
  }

  // One flat fare: fare_attributes.txt's where the feed has it, else fare_products.txt's (Fares
  // v2), when every row gives one price in one currency and none is tied to zones or areas.
  void Fare() {
    const bool v1 = !tables_.fares.empty();
    const std::vector<FeedFare>& fares = v1 ? tables_.fares : tables_.fareProducts;
    if (fares.empty()) return;
    const FeedFare& first = fares.front();
    const bool one = std::all_of(fares.begin(), fares.end(), [&](const FeedFare& f) {
      return f.minorUnits == first.minorUnits && f.currency == first.currency;
    });
    if (one && !(v1 ? tables_.faresByZone : tables_.productsByArea)) {
      network_.fare.kind = FareRules::Kind::Flat;
      network_.fare.currency = first.currency;
      network_.fare.minorDigits = first.minorDigits;
      network_.fare.flatAmount = first.minorUnits;
      return;
    }
    fareUnknown_ = true;
  }

  [[nodiscard]] std::string Warning() const {
    std::int32_t otherModes = 0;
    std::int32_t noTrips = 0;
    std::vector<bool> routeHasTrips(tables_.routes.size(), false);
    for (std::size_t i = 0; i < tables_.trips.size(); ++i) {
      if (tables_.tripCalls[i]) routeHasTrips[static_cast<std::size_t>(tables_.trips[i].route)] = true;
    }
    for (std::size_t i = 0; i < tables_.routes.size(); ++i) {
      if (!tables_.routes[i].kept) {
        ++otherModes;
      } else if (!routeHasTrips[i]) {
        ++noTrips;
      }
    }
    std::vector<bool> stationCalled(tables_.stops.size(), false);
    for (std::size_t i = 0; i < tables_.stops.size(); ++i) {
      if (tables_.stopCalled[i]) stationCalled[static_cast<std::size_t>(tables_.stops[i].station)] = true;
    }
    std::int32_t uncalled = 0;
    for (std::size_t i = 0; i < tables_.stops.size(); ++i) {
      if (tables_.stops[i].station == static_cast<std::int32_t>(i) && !stationCalled[i]) ++uncalled;
    }
    std::vector<std::string> parts;
    const auto count = [&parts](std::int32_t n, std::string_view one, std::string_view many) {
      if (n > 0) parts.push_back(std::to_string(n) + " " + std::string(n == 1 ? one : many));
    };
    count(otherModes, "route of another mode", "routes of other modes");
    count(noTrips, "route with no trips", "routes with no trips");
    count(uncalled, "station no trip calls at", "stations no trip calls at");
    std::string text;
    if (!parts.empty()) {
      text = feed_.Name() + ": left out ";
      for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += i + 1 == parts.size() ? " and " : ", ";
        text += parts[i];
      }
    }
    if (fareUnknown_) {
      text += text.empty() ? feed_.Name() + ": " : "; ";
      text += "the fare is not one flat fare, so no fare is known";
    }
    return text;
  }

  // What a change costs, from the times the feed gives changes within stations; nothing where it
  // gives none. A station's minutes are its longest such time rounded up (a rider needs all of
  // it); the network's are the commonest, and the stations that differ are listed. A change is
  // worth what a train covers in the network's minutes, at the network's mean hop: its metres
  // and its stops.
  void CostsOfChanges() {
    if (changeSeconds_.empty()) return;
    std::map<std::int32_t, std::int32_t> stationsBy;  // minutes to how many stations take them
    for (auto& [station, seconds] : changeSeconds_) {
      seconds = std::min((seconds + 59) / 60, kMostChangeMinutes);
      ++stationsBy[seconds];
    }
    ChangeCosts& costs = network_.changes;
    std::int32_t most = 0;
    for (const auto& [minutes, count] : stationsBy) {
      if (count > most) {
        most = count;
        costs.minutes = minutes;
      }
    }
    for (const auto& [station, minutes] : changeSeconds_) {
      if (minutes != costs.minutes) costs.at.push_back({network_.stations[station].id, minutes});
    }
    double metres = 0;
    double minutes = 0;
    double hops = 0;
    for (const LineDescription& line : network_.lines) {
      for (const HopDescription& hop : line.hops) {
        metres += hop.metres;
        minutes += hop.minutes;
        hops += 1;
      }
    }
    if (minutes <= 0) return;
    costs.metres = std::min(RoundHalfEven(costs.minutes * metres / minutes), kMostChangeMetres);
    costs.stops = std::min(RoundHalfEven(costs.minutes * hops / minutes), kMostChangeStops);
  }

  const FeedSource& feed_;
  const FeedTables& tables_;
  const StationComplexes& complexes_;
  const ImportOptions& options_;
  NetworkDescription network_;
  std::vector<std::int32_t> lineRoutes_;  // per line of network_
  std::set<std::int32_t> platformStops_;
  std::map<std::int32_t, std::size_t> stationOf_;  // station stop to its place in network_.stations
  std::vector<std::int32_t> stationStops_;         // the other way
  std::set<std::int32_t> keptRoutes_;
  bool fareUnknown_ = false;
  std::map<std::size_t, std::int32_t> changeSeconds_;  // by place in network_.stations, then minutes
};

}  // namespace

std::variant<ImportedNetwork, LoadError> ImportFeed(const FeedSource& feed, const ImportOptions& options) {
  auto read = ReadFeedTables(feed, options.routeTypes);
  if (auto* error = std::get_if<LoadError>(&read)) return *error;
  FeedTables& tables = std::get<FeedTables>(read);
  const StationComplexes complexes = JoinStationComplexes(tables);
  auto built = Builder(feed, tables, complexes, options).Run();
  if (const auto* error = std::get_if<CheckError>(&built))
    return LoadError{feed.Name(), 0, 0, "makes no network: " + error->where + ": " + error->message};
  ImportedNetwork& imported = std::get<ImportedNetwork>(built);
  if (imported.network.lines.empty()) {
    return LoadError{feed.Name(), 0, 0, "has no trip of the modes read (route_type " + [&] {
                       std::string types;
                       for (const std::int32_t t : options.routeTypes)
                         types += (types.empty() ? "" : ", ") + std::to_string(t);
                       return types;
                     }() + ")"};
  }
  if (auto error = CheckNetwork(imported.network)) {
    return LoadError{feed.Name(), 0, 0, "makes no network: " + error->where + ": " + error->message};
  }
  return std::move(imported);
}

}  // namespace velquon::gtfs
