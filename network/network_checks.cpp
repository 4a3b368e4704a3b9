#include "network/network_checks.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <string_view>
#include <unordered_map>

#include "network/pinyin.h"
#include "network/route_bounds.h"

namespace velquon {

namespace {

std::string At(std::string_view what, std::size_t index) {
  return std::string(what) + "." + std::to_string(index);
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// The model numbers stations in 16-bit ids, entries and lines in 32-bit ones (network/strong_id.h).
constexpr std::size_t kMostIds = std::numeric_limits<std::int16_t>::max();
constexpr std::size_t kMostLinesOrEntries = std::numeric_limits<std::int32_t>::max();

class Checker {
 public:
  explicit Checker(const NetworkDescription& network) : network_(network) {}

  std::optional<CheckError> Run() {
    if (auto e = Stations()) return e;
    if (auto e = Lines()) return e;
    if (auto e = Walks()) return e;
    if (auto e = RouteSums()) return e;
    if (auto e = Fare()) return e;
    if (auto e = Markers()) return e;
    return ScanOrder();
  }

 private:
  std::optional<CheckError> Stations() {
    const MapDescription& map = network_.map;
    if (map.width <= 0 || map.height <= 0) return CheckError{"map", "the map's size must be more than 0"};
    if (network_.stations.size() > kMostIds) {
      return CheckError{"station." + std::to_string(kMostIds),
                        "more than " + std::to_string(kMostIds) + " stations"};
    }
    std::set<std::pair<std::int32_t, std::int32_t>> positions;
    for (std::size_t i = 0; i < network_.stations.size(); ++i) {
      const StationDescription& s = network_.stations[i];
      const std::string where = At("station", i);
      if (s.id.empty()) return CheckError{where, "a station needs an id"};
      if (s.name.empty()) return CheckError{where, "station " + Quoted(s.id) + " needs a name"};
      if (!s.reading.empty() && !IsWellFormedReading(s.reading)) {
        return CheckError{
            where + ".reading",
            "station " + Quoted(s.id) + ": a reading is lower-case a-z syllables separated by single spaces"};
      }
      if (!stations_.emplace(s.id, i).second)
        return CheckError{where + ".id", "duplicate station id " + Quoted(s.id)};
      if (s.x < 0 || s.y < 0 || s.x >= map.width || s.y >= map.height) {
        return CheckError{where + ".position", "station " + Quoted(s.id) + " at (" + std::to_string(s.x) +
                                                   "," + std::to_string(s.y) + ") is outside the map (" +
                                                   std::to_string(map.width) + " by " +
                                                   std::to_string(map.height) + ")"};
      }
      if (!positions.emplace(s.x, s.y).second) {
        return CheckError{where + ".position",
                          "station " + Quoted(s.id) + " shares its map position with another station"};
      }
    }
    return std::nullopt;
  }

  std::optional<CheckError> Lines() {
    std::vector<bool> called(network_.stations.size(), false);
    std::size_t entries = 0;
    if (network_.lines.empty()) return CheckError{"line.0", "the network has no line"};
    if (network_.lines.size() > kMostLinesOrEntries) {
      return CheckError{"line." + std::to_string(kMostLinesOrEntries),
                        "more than " + std::to_string(kMostLinesOrEntries) + " lines"};
    }
    for (std::size_t i = 0; i < network_.lines.size(); ++i) {
      const LineDescription& line = network_.lines[i];
      const std::string where = At("line", i);
      if (line.id.empty()) return CheckError{where, "a line needs an id"};
      if (line.name.empty()) return CheckError{where, "line " + Quoted(line.id) + " needs a name"};
      if (!lines_.emplace(line.id, i).second)
        return CheckError{where + ".id", "duplicate line id " + Quoted(line.id)};
      if (line.stations.size() < 2) {
        return CheckError{where, "line " + Quoted(line.id) + " calls at fewer than two stations"};
      }
      if (line.hops.size() + 1 != line.stations.size()) {
        return CheckError{where, "line " + Quoted(line.id) + " needs one hop fewer than its stations"};
      }
      for (std::size_t k = 0; k < line.stations.size(); ++k) {
        const std::string stop = where + ".stop." + std::to_string(k);
        const auto found = stations_.find(line.stations[k]);
        if (found == stations_.end()) {
          return CheckError{
              stop, "line " + Quoted(line.id) + " calls at unknown station " + Quoted(line.stations[k])};
        }
        called[found->second] = true;
        if (k + 1 == line.stations.size()) continue;
        if (line.stations[k + 1] == line.stations[k]) {
          return CheckError{
              stop, "line " + Quoted(line.id) + " calls at " + Quoted(line.stations[k]) + " twice in a row"};
        }
        const HopDescription& hop = line.hops[k];
        if (hop.metres <= 0 || hop.minutes <= 0) {
          return CheckError{stop, "line " + Quoted(line.id) + ": the hop from " + Quoted(line.stations[k]) +
                                      " must be more than 0 metres and 0 minutes"};
        }
      }
      entries += line.stations.size();
    }
    if (entries > kMostLinesOrEntries) {
      return CheckError{"line.0",
                        "more than " + std::to_string(kMostLinesOrEntries) + " stops over all lines"};
    }
    for (std::size_t i = 0; i < called.size(); ++i) {
      if (!called[i]) {
        return CheckError{At("station", i), "no line calls at station " + Quoted(network_.stations[i].id)};
      }
    }
    return std::nullopt;
  }

  std::optional<CheckError> Walks() {
    for (std::size_t i = 0; i < network_.walks.size(); ++i) {
      const WalkDescription& walk = network_.walks[i];
      const std::string where = At("walk", i);
      if (auto e = KnownStation(where, walk.from)) return e;
      if (auto e = KnownStation(where, walk.to)) return e;
      if (walk.from == walk.to) return CheckError{where, "a walk joins two different stations"};
      if (walk.metres <= 0 || walk.minutes <= 0) {
        return CheckError{where, "a walk must be more than 0 metres and 0 minutes"};
      }
    }
    return std::nullopt;
  }

  // Six rides on a line and five of the longest walk must fit what a route may add up to
  // (network/route_bounds.h), in each of metres, minutes and stops.
  std::optional<CheckError> RouteSums() const {
    std::int64_t walkMetres = 0;
    std::int64_t walkMinutes = 0;
    for (const WalkDescription& walk : network_.walks) {
      walkMetres = std::max<std::int64_t>(walkMetres, walk.metres);
      walkMinutes = std::max<std::int64_t>(walkMinutes, walk.minutes);
    }
    for (std::size_t i = 0; i < network_.lines.size(); ++i) {
      const LineDescription& line = network_.lines[i];
      std::int64_t metres = 0;
      std::int64_t minutes = 0;
      for (const HopDescription& hop : line.hops) {
        metres += hop.metres;
        minutes += hop.minutes;
      }
      const auto stops = static_cast<std::int64_t>(line.stations.size());
      const auto tooLong = [&](std::string_view what, std::int64_t most) {
        return CheckError{At("line", i), "line " + Quoted(line.id) + " is too long: six rides of it" +
                                             (walkMetres > 0 ? " and five of the longest walk" : "") +
                                             " add up to more than the " + std::to_string(most) + " " +
                                             std::string(what) + " a route may take"};
      };
      if (metres * kMostRidesPerRoute + walkMetres * kMostWalksPerRoute > kMostRouteMetres)
        return tooLong("metres", kMostRouteMetres);
      if (minutes * kMostRidesPerRoute + walkMinutes * kMostWalksPerRoute > kMostRouteMinutes)
        return tooLong("minutes", kMostRouteMinutes);
      if (stops * kMostRidesPerRoute + kMostWalksPerRoute > kMostRouteEntries)
        return tooLong("stops", kMostRouteEntries);
    }
    return std::nullopt;
  }

  std::optional<CheckError> Fare() {
    const FareRules& fare = network_.fare;
    if (fare.kind == FareRules::Kind::Flat && fare.flatYuan < 0) {
      return CheckError{"fare", "a flat fare must not be less than 0"};
    }
    if (fare.kind == FareRules::Kind::Distance) {
      if (fare.bands.empty()) return CheckError{"fare", "a distance fare needs at least one band"};
      for (std::size_t i = 0; i < fare.bands.size(); ++i) {
        const FareBand& band = fare.bands[i];
        if (band.belowMetres <= 0 || band.yuan < 0) {
          return CheckError{At("fare.band", i), "a band needs more than 0 metres and no fewer than 0 yuan"};
        }
        if (i > 0 &&
            (band.belowMetres <= fare.bands[i - 1].belowMetres || band.yuan < fare.bands[i - 1].yuan)) {
          return CheckError{At("fare.band", i),
                            "fare bands out of order: each must end further and cost no less"};
        }
      }
      if (fare.stepMetres <= 0)
        return CheckError{"fare", "the step beyond the last band must be more than 0 metres"};
      if (fare.beyondBandsYuan < fare.bands.back().yuan) {
        return CheckError{"fare", "the fare beyond the last band must be no less than the last band's"};
      }
    }
    for (std::size_t i = 0; i < fare.surcharges.size(); ++i) {
      for (const std::string& id : fare.surcharges[i].stations) {
        if (auto e = KnownStation(At("fare.surcharge", i), id)) return e;
      }
    }
    for (std::size_t i = 0; i < fare.discounts.size(); ++i) {
      const FareDiscount& discount = fare.discounts[i];
      if (auto e = KnownStation(At("fare.discount", i), discount.from)) return e;
      if (auto e = KnownStation(At("fare.discount", i), discount.to)) return e;
    }
    return std::nullopt;
  }

  std::optional<CheckError> Markers() {
    for (std::size_t i = 0; i < network_.map.markers.size(); ++i) {
      const MarkerDescription& marker = network_.map.markers[i];
      const std::string where = At("map.marker", i);
      if (auto e = KnownStation(where, marker.station)) return e;
      if (marker.line.empty() != marker.otherLines.empty()) {
        return CheckError{where, "a marker names both a line and the other lines, or neither"};
      }
      if (!marker.line.empty()) {
        if (auto e = KnownLine(where, marker.line)) return e;
      }
      for (const std::string& id : marker.otherLines) {
        if (auto e = KnownLine(where, id)) return e;
      }
      if (auto e = KnownLine(where, marker.firstColour)) return e;
      if (auto e = KnownLine(where, marker.secondColour)) return e;
    }
    return std::nullopt;
  }

  std::optional<CheckError> ScanOrder() {
    if (network_.scanOrder.empty()) return std::nullopt;
    std::set<std::string_view> seen;
    for (const std::string& id : network_.scanOrder) {
      if (auto e = KnownLine("scan-order", id)) return e;
      if (!seen.insert(id).second)
        return CheckError{"scan-order", "the scan order names line " + Quoted(id) + " twice"};
    }
    if (seen.size() != network_.lines.size()) {
      return CheckError{"scan-order", "the scan order must name every line once"};
    }
    return std::nullopt;
  }

  std::optional<CheckError> KnownStation(const std::string& where, const std::string& id) const {
    if (stations_.contains(id)) return std::nullopt;
    return CheckError{where, "unknown station " + Quoted(id)};
  }

  std::optional<CheckError> KnownLine(const std::string& where, const std::string& id) const {
    if (lines_.contains(id)) return std::nullopt;
    return CheckError{where, "unknown line " + Quoted(id)};
  }

  const NetworkDescription& network_;
  std::unordered_map<std::string, std::size_t> stations_;
  std::unordered_map<std::string, std::size_t> lines_;
};

}  // namespace

std::optional<CheckError> CheckNetwork(const NetworkDescription& network) {
  return Checker(network).Run();
}

}  // namespace velquon
