/*
 * Checks a network description rule by rule and answers with the first fault found, as a place
 * such as station.3.position and a sentence about it. A Checker runs its steps in a fixed order:
 * the station and line steps check their lists and fill two id maps, and later steps look ids up
 * there and rely on the rules already checked. CheckNetworkSize stands apart and only counts
 * stations, lines and stops against a 16-bit limit.
 */
#include "network/network_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <string_view>
#include <unordered_map>

#include "network/money.h"
#include "network/network_limits.h"
#include "network/pinyin.h"
#include "network/route_bounds.h"
#include "network/time_zone.h"
#include "network/utf8_text.h"

namespace velquon {

namespace {

// The index counts from 0, as in the description's own lists: the third line is line.2, to which
// callers add a key such as ".stop.4".
std::string At(std::string_view what, std::size_t index) {
  return std::string(what) + "." + std::to_string(index);
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// The model numbers stations in 16-bit ids, entries and lines in 32-bit ones (network/strong_id.h).
constexpr std::size_t kMostIds = std::numeric_limits<std::int16_t>::max();
// Checker holds lines and stops to this wide limit, while CheckNetworkSize holds them to kMostIds,
// so a network may pass the one and fail the other.
constexpr std::size_t kMostLinesOrEntries = std::numeric_limits<std::int32_t>::max();

// Good for one Run: the id maps are filled on the way and not emptied, so a second Run would take
// the first station for a duplicate.
class Checker {
 public:
  explicit Checker(const NetworkDescription& network) : network_(network) {}

  // The order matters. Texts goes first because later messages quote ids and names. Stations fills
  // the map that Lines resolves its stops with, and Platforms, Markers and ScanOrder need the map
  // Lines fills. RouteSums multiplies totals that Lines and Walks have already held to their
  // limits. A new step belongs after those whose maps or rules it uses.
  std::optional<CheckError> Run() {
    if (auto e = Texts()) return e;
    if (auto e = Stations()) return e;
    if (auto e = Lines()) return e;
    if (auto e = Platforms()) return e;
    if (auto e = Walks()) return e;
    if (auto e = RouteSums()) return e;
    if (auto e = Fare()) return e;
    if (auto e = TimeZone()) return e;
    if (auto e = Coordinates()) return e;
    if (auto e = Markers()) return e;
    return ScanOrder();
  }

 private:
  // Every text of the network is UTF-8 and holds no character that would break a line of output
  // (names a line or a walk gives must be a station's or a line's id, checked there). The place and
  // the words are made only for a text at fault.
  std::optional<CheckError> Texts() const {
    std::optional<CheckError> fault;
    const auto check = [&fault](const std::string& text, const auto& where, const auto& what) {
      // An empty text passes here; where one is required, as for ids and names, Stations and Lines
      // refuse it. Once a fault is set, further calls change nothing, so the first fault met is
      // the one returned.
      if (fault || text.empty()) return;
      if (const std::optional<std::string> reason = UnprintableReason(text)) {
        fault = CheckError{where(), what() + " " + *reason};
      }
    };
    // Turns a constant text into the callable that check expects. The lambda holds a view, so the
    // text must outlive it, as the literals passed here do.
    const auto fixed = [](std::string_view text) { return [text] { return std::string(text); }; };
    check(network_.name, fixed("name"), fixed("the network's name"));
    check(network_.language, fixed("language"), fixed("the language"));
    check(network_.map.legendTitle, fixed("map"), fixed("the legend's title"));
    for (std::size_t i = 0; i < network_.stations.size() && !fault; ++i) {
      const StationDescription& s = network_.stations[i];
      // For station 3, at(".id") gives station.3.id, and an empty key gives station.3, the station
      // as a whole.
      const auto at = [i](std::string_view key) {
        return [i, key] { return At("station", i) + std::string(key); };
      };
      const auto its = [&s](std::string_view what) {
        return [&s, what] { return "station " + Quoted(s.id) + ": its " + std::string(what); };
      };
      check(s.id, at(".id"), fixed("a station's id"));
      check(s.name, at(""), its("name"));
      check(s.reading, at(".reading"), its("reading"));
      check(s.latinName, at(""), its("latin-name"));
    }
    for (std::size_t i = 0; i < network_.lines.size() && !fault; ++i) {
      const LineDescription& line = network_.lines[i];
      const auto at = [i](std::string_view key) {
        return [i, key] { return At("line", i) + std::string(key); };
      };
      const auto its = [&line](std::string_view what) {
        return [&line, what] { return "line " + Quoted(line.id) + ": its " + std::string(what); };
      };
      check(line.id, at(".id"), fixed("a line's id"));
      check(line.name, at(""), its("name"));
      check(line.firstEnd, at(""), its("termini"));
      check(line.lastEnd, at(""), its("termini"));
    }
    for (std::size_t i = 0; i < network_.fare.surcharges.size(); ++i) {
      check(
          network_.fare.surcharges[i].note, [i] { return At("fare.surcharge", i); },
          fixed("a surcharge's note"));
    }
    return fault;
  }

  std::optional<CheckError> Stations() {
    const MapDescription& map = network_.map;
    // Comes before the stations because their positions are measured against this width and
    // height.
    if (map.width <= 0 || map.height <= 0 || map.width > kMostMapPixels || map.height > kMostMapPixels) {
      return CheckError{"map", "the map's width and height must be from 1 to " +
                                   std::to_string(kMostMapPixels) + " pixels"};
    }
    // The limit is 32767. Indexes count from 0, so station.32767 names the first station too many.
    if (network_.stations.size() > kMostIds) {
      return CheckError{"station." + std::to_string(kMostIds),
                        "more than " + std::to_string(kMostIds) + " stations"};
    }
    std::map<std::pair<std::int32_t, std::int32_t>, std::size_t> positions;  // the station at each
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
      // Fills the map from id to index that the later steps use. A repeated id leaves the earlier
      // entry in place, and the fault points at the later station.
      if (!stations_.emplace(s.id, i).second)
        return CheckError{where + ".id", "duplicate station id " + Quoted(s.id)};
      // Positions run from 0 to one less than the size: on a map 800 wide, x may be 799 but not
      // 800.
      if (s.x < 0 || s.y < 0 || s.x >= map.width || s.y >= map.height) {
        return CheckError{where + ".position", "station " + Quoted(s.id) + " at (" + std::to_string(s.x) +
                                                   "," + std::to_string(s.y) + ") is outside the map (" +
                                                   std::to_string(map.width) + " by " +
                                                   std::to_string(map.height) + ")"};
      }
      // When the position is taken, nothing is inserted and the iterator points at the earlier
      // station's index, which lets the message name both stations.
      if (const auto [at, added] = positions.try_emplace({s.x, s.y}, i); !added) {
        return CheckError{where + ".position", "station " + Quoted(s.id) + " shares its map position (" +
                                                   std::to_string(s.x) + "," + std::to_string(s.y) +
                                                   ") with station " +
                                                   Quoted(network_.stations[at->second].id)};
      }
    }
    return std::nullopt;
  }

  std::optional<CheckError> Lines() {
    // Marks by index the stations that at least one line calls at; read once all lines are done.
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
      // Two stops are the least that make a hop.
      if (line.stations.size() < 2) {
        return CheckError{where, "line " + Quoted(line.id) + " calls at fewer than two stations"};
      }
      // Four stations need three hops. The loop below relies on this when it reads hops[k] for
      // each stop but the last.
      if (line.hops.size() + 1 != line.stations.size()) {
        return CheckError{where, "line " + Quoted(line.id) + " needs one hop fewer than its stations"};
      }
      std::int64_t metres = 0;
      std::int64_t minutes = 0;
      for (std::size_t k = 0; k < line.stations.size(); ++k) {
        const std::string stop = where + ".stop." + std::to_string(k);
        const auto found = stations_.find(line.stations[k]);
        if (found == stations_.end()) {
          return CheckError{
              stop, "line " + Quoted(line.id) + " calls at unknown station " + Quoted(line.stations[k])};
        }
        // Must come before the skip below, or a line's last station would not count as called at.
        called[found->second] = true;
        if (k + 1 == line.stations.size()) continue;
        // Only neighbouring repeats are refused: A, B, C, A passes, so a line may come back to a
        // station, while A, A, B does not.
        if (line.stations[k + 1] == line.stations[k]) {
          return CheckError{
              stop, "line " + Quoted(line.id) + " calls at " + Quoted(line.stations[k]) + " twice in a row"};
        }
        const HopDescription& hop = line.hops[k];
        if (hop.metres <= 0 || hop.minutes <= 0) {
          return CheckError{stop, "line " + Quoted(line.id) + ": the hop from " + Quoted(line.stations[k]) +
                                      " must be more than 0 metres and 0 minutes"};
        }
        // Summed in 64 bits and compared after each hop, so the message can name the stop at which
        // the line first goes past the limit. The fault's place is the stop where that hop begins.
        metres += hop.metres;
        minutes += hop.minutes;
        if (metres > kMostLineMetres || minutes > kMostLineMinutes) {
          // When both limits are passed on the same hop, the metres are the ones reported.
          const std::string most = metres > kMostLineMetres ? std::to_string(kMostLineMetres) + " metres"
                                                            : std::to_string(kMostLineMinutes) + " minutes";
          return CheckError{stop, "line " + Quoted(line.id) + " runs more than " + most +
                                      " from its first stop to " + Quoted(line.stations[k + 1]) +
                                      ", the most a line may"};
        }
      }
      entries += line.stations.size();
    }
    // The total belongs to no single line, so the fault is placed at the first one.
    if (entries > kMostLinesOrEntries) {
      return CheckError{"line.0",
                        "more than " + std::to_string(kMostLinesOrEntries) + " stops over all lines"};
    }
    // Waits until all lines are read, since a station missing from one line may be called at by
    // another.
    for (std::size_t i = 0; i < called.size(); ++i) {
      if (!called[i]) {
        return CheckError{At("station", i), "no line calls at station " + Quoted(network_.stations[i].id)};
      }
    }
    return std::nullopt;
  }

  // A complex's platforms: ids no station or other platform has, lines that call at the station,
  // each at one platform at most; changes between two different places of the station.
  std::optional<CheckError> Platforms() {
    // Lives across all stations, so a platform id is unique in the whole network. The views point
    // into the description, which outlives the set.
    std::set<std::string_view> platformIds;
    for (std::size_t i = 0; i < network_.stations.size(); ++i) {
      const StationDescription& s = network_.stations[i];
      // Starts empty at each station: a line may have a platform at each station it calls at, but
      // not two at the same one.
      std::set<std::string_view> placed;
      for (std::size_t k = 0; k < s.platforms.size(); ++k) {
        const PlatformDescription& p = s.platforms[k];
        const std::string where = At("station", i) + ".platform." + std::to_string(k);
        if (p.id.empty()) return CheckError{where, "a platform needs an id"};
        // The station ids are complete by now, so a platform cannot take the id of a station
        // further down the list either, nor that of its own station.
        if (stations_.contains(p.id) || !platformIds.insert(p.id).second) {
          return CheckError{where,
                            "platform id " + Quoted(p.id) + " is taken by another station or platform"};
        }
        for (const std::string& line : p.lines) {
          // Must come before the lookup below, since at() throws for an id the map does not hold.
          if (auto e = KnownLine(where, line)) return e;
          const std::vector<std::string>& calls = network_.lines[lines_.at(line)].stations;
          if (std::find(calls.begin(), calls.end(), s.id) == calls.end()) {
            return CheckError{where, "line " + Quoted(line) + " does not call at station " + Quoted(s.id)};
          }
          // Also refuses a line named twice by the same platform, because the set does not keep
          // which platform placed it.
          if (!placed.insert(line).second) {
            return CheckError{where,
                              "line " + Quoted(line) + " stops at two platforms of station " + Quoted(s.id)};
          }
        }
      }
      // A place is one of the station's platforms or the station itself under its own id. A
      // station without platforms therefore has a single place, and any change listed there is
      // refused.
      const auto isPlace = [&](const std::string& id) {
        return id == s.id || std::any_of(s.platforms.begin(), s.platforms.end(),
                                         [&](const PlatformDescription& p) { return p.id == id; });
      };
      for (std::size_t k = 0; k < s.changes.size(); ++k) {
        const PlatformChangeDescription& c = s.changes[k];
        const std::string where = At("station", i) + ".change." + std::to_string(k);
        if (!isPlace(c.from) || !isPlace(c.to) || c.from == c.to) {
          return CheckError{where, "a change joins two different platforms of station " + Quoted(s.id)};
        }
        if (c.minutes <= 0) return CheckError{where, "a change must take more than 0 minutes"};
      }
    }
    return std::nullopt;
  }

  std::optional<CheckError> Walks() {
    for (std::size_t i = 0; i < network_.walks.size(); ++i) {
      const WalkDescription& walk = network_.walks[i];
      const std::string where = At("walk", i);
      // The suffix tells which end of the walk is unknown: .between.0 is from, .between.1 is to.
      if (auto e = KnownStation(where + ".between.0", walk.from)) return e;
      if (auto e = KnownStation(where + ".between.1", walk.to)) return e;
      if (walk.from == walk.to) return CheckError{where, "a walk joins two different stations"};
      if (walk.metres <= 0 || walk.minutes <= 0) {
        return CheckError{where, "a walk must be more than 0 metres and 0 minutes"};
      }
      // These caps also bound the longest walk that RouteSums multiplies.
      if (walk.metres > kMostWalkMetres || walk.minutes > kMostWalkMinutes) {
        return CheckError{where, "the walk between " + Quoted(walk.from) + " and " + Quoted(walk.to) +
                                     " is longer than a walk may be: at most " +
                                     std::to_string(kMostWalkMetres) + " metres and " +
                                     std::to_string(kMostWalkMinutes) + " minutes"};
      }
    }
    return std::nullopt;
  }

  // An amount of the fare, 0 to kMostFareMinorUnits, or what is wrong with it.
  [[nodiscard]] std::optional<CheckError> Amount(const std::string& where, std::string_view what,
                                                 std::int64_t minorUnits) const {
    const FareRules& fare = network_.fare;
    // 0 is allowed: a free fare, surcharge or discount amount passes.
    if (minorUnits < 0) return CheckError{where, std::string(what) + " must not be less than 0"};
    if (minorUnits > kMostFareMinorUnits) {
      // minorDigits is fit for AmountText here because Fare compares it with the currency's own
      // digits before it checks an amount.
      return CheckError{where, std::string(what) + " must not be more than " +
                                   AmountText(kMostFareMinorUnits, fare.minorDigits) + " " + fare.currency};
    }
    return std::nullopt;
  }

  // Six rides on a line and five of the longest walk must fit what a route may add up to
  // (network/route_bounds.h), in each of metres, minutes and stops.
  std::optional<CheckError> RouteSums() const {
    // The longest metres and the longest minutes are taken apart and may come from different
    // walks: 300 m in 5 minutes and 200 m in 9 give 300 and 9. The sums below are thus an upper
    // bound, not one real route. Without walks both stay 0.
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
      // Makes the error only when a sum is too large, and leaves the walks out of the sentence
      // when the network has none.
      const auto tooLong = [&](std::string_view what, std::int64_t most) {
        return CheckError{At("line", i), "line " + Quoted(line.id) + " is too long: six rides of it" +
                                             (walkMetres > 0 ? " and five of the longest walk" : "") +
                                             " add up to more than the " + std::to_string(most) + " " +
                                             std::string(what) + " a route may take"};
      };
      // Counts whole lines, end to end: with six rides and five walks, a line of 20,000 m and a
      // longest walk of 300 m come to 120,000 + 1,500 = 121,500 m.
      if (metres * kMostRidesPerRoute + walkMetres * kMostWalksPerRoute > kMostRouteMetres)
        return tooLong("metres", kMostRouteMetres);
      if (minutes * kMostRidesPerRoute + walkMinutes * kMostWalksPerRoute > kMostRouteMinutes)
        return tooLong("minutes", kMostRouteMinutes);
      // Each walk counts for one more entry: a line of 30 stops comes to 30 * 6 + 5 = 185. The
      // walks are counted here even when the network has none.
      if (stops * kMostRidesPerRoute + kMostWalksPerRoute > kMostRouteEntries)
        return tooLong("stops", kMostRouteEntries);
    }
    return std::nullopt;
  }

  std::optional<CheckError> Fare() {
    const FareRules& fare = network_.fare;
    // MinorDigitsOf gives nothing for an unknown code, and nothing is unequal to any number, so
    // this refuses both an unknown currency and digits that are not the currency's. It comes first
    // because the messages below write amounts with these digits.
    if (MinorDigitsOf(fare.currency) != fare.minorDigits) {
      return CheckError{"fare.currency",
                        "currency " + Quoted(fare.currency) + " is not an ISO 4217 currency code"};
    }
    // The least any trip pays before its adjustments: no discount may take more off it.
    std::int64_t lowest = 0;
    if (fare.kind == FareRules::Kind::Flat) {
      if (auto e = Amount("fare.flat", "a flat fare", fare.flatAmount)) return e;
      lowest = fare.flatAmount;
    }
    if (fare.kind == FareRules::Kind::Distance) {
      if (fare.bands.empty()) return CheckError{"fare", "a distance fare needs at least one band"};
      for (std::size_t i = 0; i < fare.bands.size(); ++i) {
        const FareBand& band = fare.bands[i];
        if (band.belowMetres <= 0) return CheckError{At("fare.band", i), "a band needs more than 0 metres"};
        if (auto e = Amount(At("fare.band", i) + ".amount", "a band's amount", band.amount)) return e;
        // Ends must rise strictly, while amounts may stay equal: after a band below 4000 m at 200,
        // one below 8000 m at 200 passes, but one below 4000 m at 300 does not.
        if (i > 0 &&
            (band.belowMetres <= fare.bands[i - 1].belowMetres || band.amount < fare.bands[i - 1].amount)) {
          return CheckError{At("fare.band", i),
                            "fare bands out of order: each must end further and cost no less"};
        }
      }
      // Refusing 0 keeps the step a real distance for whatever divides by it or counts in it.
      if (fare.stepMetres <= 0)
        return CheckError{"fare", "the step beyond the last band must be more than 0 metres"};
      if (auto e = Amount("fare.beyond", "the fare beyond the last band", fare.beyondBandsAmount)) return e;
      if (fare.beyondBandsAmount < fare.bands.back().amount) {
        return CheckError{"fare.beyond",
                          "the fare beyond the last band must be no less than the last band's"};
      }
      // Amounts do not fall from band to band, nor beyond the last, so the first band is the
      // cheapest.
      lowest = fare.bands.front().amount;
    }
    for (std::size_t i = 0; i < fare.surcharges.size(); ++i) {
      for (const std::string& id : fare.surcharges[i].stations) {
        if (auto e = KnownStation(At("fare.surcharge", i), id)) return e;
      }
      // Surcharges cannot be negative, so they do not lower the least fare found above.
      if (auto e = Amount(At("fare.surcharge", i) + ".amount", "a surcharge", fare.surcharges[i].amount))
        return e;
    }
    for (std::size_t i = 0; i < fare.discounts.size(); ++i) {
      const FareDiscount& discount = fare.discounts[i];
      if (auto e = KnownStation(At("fare.discount", i), discount.from)) return e;
      if (auto e = KnownStation(At("fare.discount", i), discount.to)) return e;
      const std::string where = At("fare.discount", i) + ".amount";
      if (auto e = Amount(where, "a discount", discount.amount)) return e;
      // With a flat fare of 500 and 2 digits, a discount of 600 is refused as 6 against 5, while
      // one of 500 passes and leaves 0. A fare of unknown kind has no lowest amount to compare
      // with, so there only the general range applies.
      if (fare.kind != FareRules::Kind::Unknown && discount.amount > lowest) {
        return CheckError{where, "a discount of " + AmountText(discount.amount, fare.minorDigits) + " " +
                                     fare.currency + " is more than the lowest fare, " +
                                     AmountText(lowest, fare.minorDigits) + " " + fare.currency +
                                     ": no fare may fall below 0"};
      }
    }
    return std::nullopt;
  }

  std::optional<CheckError> TimeZone() {
    // A network may leave its time zone out; a name is looked up only when one is given.
    if (network_.timeZone.empty() || IsTimeZoneName(network_.timeZone)) return std::nullopt;
    return CheckError{"time-zone",
                      "time-zone " + Quoted(network_.timeZone) + " is not a time zone of the IANA database"};
  }

  // Where stations stand on the earth: every station or none, each in range.
  std::optional<CheckError> Coordinates() {
    const auto& stations = network_.stations;
    // One station with coordinates makes them required for all, and the first station without them
    // is reported.
    const bool any = std::any_of(stations.begin(), stations.end(),
                                 [](const StationDescription& s) { return s.coordinates.has_value(); });
    if (!any) return std::nullopt;
    for (std::size_t i = 0; i < stations.size(); ++i) {
      const StationDescription& s = stations[i];
      const std::string where = At("station", i);
      if (!s.coordinates) {
        return CheckError{where,
                          "station " + Quoted(s.id) + " needs lat and lon, as the other stations have them"};
      }
      const double lat = s.coordinates->latitude;
      const double lon = s.coordinates->longitude;
      // The finiteness test is needed for NaN, which compares false with both bounds and would
      // otherwise pass.
      if (!std::isfinite(lat) || lat < -90 || lat > 90) {
        return CheckError{where + ".lat", "station " + Quoted(s.id) + ": lat must be from -90 to 90"};
      }
      if (!std::isfinite(lon) || lon < -180 || lon > 180) {
        return CheckError{where + ".lon", "station " + Quoted(s.id) + ": lon must be from -180 to 180"};
      }
    }
    return std::nullopt;
  }

  std::optional<CheckError> Markers() {
    for (std::size_t i = 0; i < network_.map.markers.size(); ++i) {
      const MarkerDescription& marker = network_.map.markers[i];
      const std::string where = At("map.marker", i);
      if (auto e = KnownStation(where, marker.station)) return e;
      // True when exactly one of the two is given: the line without the others, or the others
      // without the line.
      if (marker.line.empty() != marker.otherLines.empty()) {
        return CheckError{where, "a marker names both a line and the other lines, or neither"};
      }
      if (!marker.line.empty()) {
        if (auto e = KnownLine(where, marker.line)) return e;
      }
      for (const std::string& id : marker.otherLines) {
        if (auto e = KnownLine(where, id)) return e;
      }
      // Both colours are required in every marker, even one that names no lines: Lines lets no
      // empty id into the map, so an empty colour is an unknown line.
      if (auto e = KnownLine(where, marker.firstColour)) return e;
      if (auto e = KnownLine(where, marker.secondColour)) return e;
    }
    return std::nullopt;
  }

  std::optional<CheckError> ScanOrder() {
    // The order is optional; when given, it must be complete.
    if (network_.scanOrder.empty()) return std::nullopt;
    std::set<std::string_view> seen;
    for (const std::string& id : network_.scanOrder) {
      if (auto e = KnownLine("scan-order", id)) return e;
      if (!seen.insert(id).second)
        return CheckError{"scan-order", "the scan order names line " + Quoted(id) + " twice"};
    }
    // Each id is known and none repeats by now, so comparing counts is enough to find a gap: A and
    // B out of lines A, B and C give 2 against 3.
    if (seen.size() != network_.lines.size()) {
      return CheckError{"scan-order", "the scan order must name every line once"};
    }
    return std::nullopt;
  }

  // Holds good only after Stations has filled the map. Platform ids are not in it, so walks,
  // surcharges, discounts and markers must name the station itself.
  std::optional<CheckError> KnownStation(const std::string& where, const std::string& id) const {
    if (stations_.contains(id)) return std::nullopt;
    return CheckError{where, "unknown station " + Quoted(id)};
  }

  std::optional<CheckError> KnownLine(const std::string& where, const std::string& id) const {
    if (lines_.contains(id)) return std::nullopt;
    return CheckError{where, "unknown line " + Quoted(id)};
  }

  // Held by reference, not copied: the description must outlive the Checker and stay unchanged
  // while it runs.
  const NetworkDescription& network_;
  // From id to index in network_.stations; complete once Stations has passed.
  std::unordered_map<std::string, std::size_t> stations_;
  // From id to index in network_.lines; complete once Lines has passed.
  std::unordered_map<std::string, std::size_t> lines_;
};

}  // namespace

// Needs counts alone, no id maps, so it can run on a description that CheckNetwork has not seen;
// CheckNetwork does not call it.
std::optional<CheckError> CheckNetworkSize(const NetworkDescription& network) {
  const std::string most = std::to_string(kMostIds);
  if (network.stations.size() > kMostIds)
    return CheckError{"station." + most, "more than " + most + " stations"};
  if (network.lines.size() > kMostIds) return CheckError{"line." + most, "more than " + most + " lines"};
  std::size_t entries = 0;
  // A station counts once for each call: 200 lines of 200 stops make 40,000, over the limit of
  // 32,767 even if the lines share their stations.
  for (const LineDescription& line : network.lines) entries += line.stations.size();
  if (entries > kMostIds) return CheckError{"line.0", "more than " + most + " stops over all lines"};
  return std::nullopt;
}

// A fresh Checker for each call starts with empty maps, so calls do not affect each other.
std::optional<CheckError> CheckNetwork(const NetworkDescription& network) {
  return Checker(network).Run();
}

}  // namespace velquon
