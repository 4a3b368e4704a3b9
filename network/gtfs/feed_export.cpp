#include "network/gtfs/feed_export.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

#include "network/gtfs/csv_writer.h"
#include "network/gtfs/feed_geometry.h"
#include "network/gtfs/feed_time.h"
#include "network/gtfs/timetable_export.h"
#include "network/money.h"
#include "network/network_file.h"

namespace velquon::gtfs {

namespace {

// The template trips start at this time of day; frequencies.txt runs them every kHeadwaySeconds
// until the end of the day. The network holds no timetable, so both are the writer's choice.
constexpr std::int32_t kFirstDeparture = 6 * 3600;
// The window from 6:00 to 24:00 is 64800 s, which at one train every 300 s makes 216 departures
// each way.
constexpr std::int32_t kLastDeparture = 24 * 3600;
constexpr std::int32_t kHeadwaySeconds = 300;

std::string Hex(Rgb colour) {
  std::array<char, 8> text{};
  std::snprintf(text.data(), text.size(), "%02X%02X%02X", colour.red, colour.green, colour.blue);
  return text.data();
}

std::string Decimal(double value, int digits) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.*f", digits, value);
  return text.data();
}

// The tag of the readings' language: pinyin for Chinese names, Latin letters otherwise.
std::string ReadingLanguage(const std::string& language) {
  // Without a hyphen find gives npos and substr keeps the whole tag: "zh-Hans" becomes
  // "zh-Latn-pinyin" and "ja" becomes "ja-Latn". Both contain "-Latn", which the importer looks
  // for to recognise a reading.
  const std::string primary = language.substr(0, language.find('-'));
  return primary == "zh" ? "zh-Latn-pinyin" : primary + "-Latn";
}

// The map drawn to the scale of the network: a pixel is the median length of a hop per pixel of
// its span on the map, so the coordinates' distances read about right. The map's middle lies at
// latitude and longitude 0.
double DegreesPerPixel(const NetworkDescription& network,
                       const std::unordered_map<std::string, std::size_t>& at) {
  std::vector<double> ratios;
  for (const LineDescription& line : network.lines) {
    for (std::size_t i = 0; i + 1 < line.stations.size(); ++i) {
      const StationDescription& a = network.stations[at.at(line.stations[i])];
      const StationDescription& b = network.stations[at.at(line.stations[i + 1])];
      const double pixels = std::hypot(a.x - b.x, a.y - b.y);
      // Two stations drawn on the same point would divide by zero, so their hop has no say in the
      // scale.
      if (pixels > 0) ratios.push_back(line.hops[i].metres / pixels);
    }
  }
  // With no usable hop there is no scale to derive, and a fixed one still keeps the stations
  // apart.
  if (ratios.empty()) return 1e-4;
  // Only the middle element has to be in its sorted place. An even count takes the upper of the
  // two middle ones: 10, 12, 14 and 50 give 14, so one very long hop hardly matters.
  std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2),
                   ratios.end());
  // Metres per pixel over metres per degree: 20 m a pixel over about 111195 m a degree is roughly
  // 0.00018 degrees a pixel.
  return ratios[ratios.size() / 2] / MetresPerDegree();
}

// The shortest metres between every two stations, riding lines either way and walking.
std::vector<std::vector<std::int64_t>> ShortestMetres(
    const NetworkDescription& network, const std::unordered_map<std::string, std::size_t>& at) {
  const std::size_t n = network.stations.size();
  std::vector<std::vector<std::pair<std::size_t, std::int64_t>>> next(n);
  // Each edge is entered at both ends, which makes the distances the same in both directions. at()
  // throws std::out_of_range for an id that no station has.
  const auto join = [&](const std::string& a, const std::string& b, std::int64_t metres) {
    next[at.at(a)].emplace_back(at.at(b), metres);
    next[at.at(b)].emplace_back(at.at(a), metres);
  };
  for (const LineDescription& line : network.lines) {
    for (std::size_t i = 0; i + 1 < line.stations.size(); ++i)
      join(line.stations[i], line.stations[i + 1], line.hops[i].metres);
  }
  for (const WalkDescription& walk : network.walks) join(walk.from, walk.to, walk.metres);
  // Marks a station that cannot be reached; ExportFeed tests for this same value before it asks
  // for a fare.
  constexpr std::int64_t kFar = std::numeric_limits<std::int64_t>::max();
  std::vector<std::vector<std::int64_t>> all(n, std::vector<std::int64_t>(n, kFar));
  for (std::size_t source = 0; source < n; ++source) {
    std::vector<std::int64_t>& best = all[source];
    using Item = std::pair<std::int64_t, std::size_t>;
    // Dijkstra's algorithm from each station in turn. std::greater puts the smallest distance on
    // top, and the metres must come first in the pair for that to work. It relies on no hop or
    // walk being negative.
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    best[source] = 0;
    open.emplace(0, source);
    while (!open.empty()) {
      const auto [metres, station] = open.top();
      open.pop();
      // A station is queued again whenever a shorter way is found, so older, longer entries are
      // still in the queue and are dropped here.
      if (metres > best[station]) continue;
      for (const auto& [to, hop] : next[station]) {
        if (metres + hop < best[to]) {
          best[to] = metres + hop;
          open.emplace(best[to], to);
        }
      }
    }
  }
  return all;
}

// What the network's fare rules charge between two stations over the shortest distance, in minor
// units of its currency.
std::int64_t FareBetween(const FareRules& fare, std::int64_t metres, const std::string& from,
                         const std::string& to) {
  std::int64_t amount = fare.flatAmount;
  if (fare.kind == FareRules::Kind::Distance) {
    const auto band = std::find_if(fare.bands.begin(), fare.bands.end(),
                                   [&](const FareBand& b) { return metres < b.belowMetres; });
    amount = band != fare.bands.end()
                 ? band->amount
                 : fare.beyondBandsAmount + (metres - fare.bands.back().belowMetres) / fare.stepMetres *
                                                MinorUnitsPerUnit(fare.minorDigits);
  }
  for (const FareSurcharge& surcharge : fare.surcharges) {
    if (std::find(surcharge.stations.begin(), surcharge.stations.end(), from) != surcharge.stations.end() ||
        std::find(surcharge.stations.begin(), surcharge.stations.end(), to) != surcharge.stations.end()) {
      return amount + surcharge.amount;
    }
  }
  for (const FareDiscount& discount : fare.discounts) {
    if ((discount.from == from && discount.to == to) || (discount.from == to && discount.to == from)) {
      return std::max<std::int64_t>(0, amount - discount.amount);
    }
  }
  return amount;
}

}  // namespace

FeedFiles ExportFeed(const NetworkDescription& network, const Timetable* timetable) {
  FeedFiles files;
  std::unordered_map<std::string, std::size_t> at;
  for (std::size_t i = 0; i < network.stations.size(); ++i) at.emplace(network.stations[i].id, i);
  const std::string agency = "1";
  const std::string url = "https://velquon.invalid/";

  CsvWriter agencies({"agency_id", "agency_name", "agency_url", "agency_timezone", "agency_lang"});
  // The network's time zone where its source gave one; otherwise UTC serves, as the template
  // trips run on relative times.
  // A timetable's own zone is its times'.
  const std::string zone = timetable != nullptr && !timetable->TimeZone().empty() ? timetable->TimeZone()
                           : network.timeZone.empty()                             ? "Etc/UTC"
                                                                                  : network.timeZone;
  agencies.Row({agency, network.name, url, zone, network.language});
  files["agency.txt"] = std::move(agencies).Text();

  CsvWriter info({"feed_publisher_name", "feed_publisher_url", "feed_lang"});
  info.Row({network.name, url, network.language});
  files["feed_info.txt"] = std::move(info).Text();

  const bool zoned =
      network.fare.kind != FareRules::Kind::Unknown && network.fare.kind != FareRules::Kind::Flat;
  const double degrees = DegreesPerPixel(network, at);
  CsvWriter stops(
      {"stop_id", "stop_name", "stop_lat", "stop_lon", "location_type", "parent_station", "zone_id"});
  TimetableExportContext context{{}, {}, agency};
  for (const StationDescription& s : network.stations) {
    // Where the station stands where the network knows it, else its map position drawn to scale.
    const std::string lat = s.coordinates ? CoordinateText(s.coordinates->latitude)
                                          : Decimal(-(s.y - network.map.height / 2.0) * degrees, 7);
    const std::string lon = s.coordinates ? CoordinateText(s.coordinates->longitude)
                                          : Decimal((s.x - network.map.width / 2.0) * degrees, 7);
    context.places.push_back({lat, lon, zoned ? s.id : ""});
    stops.Row({s.id, s.name, lat, lon, "1", "", ""});
    stops.Row({s.id + std::string(kPlatformSuffix), s.name, lat, lon, "0", s.id, zoned ? s.id : ""});
    // A complex's further platforms are child stops of the one parent station.
    for (const PlatformDescription& p : s.platforms)
      stops.Row({p.id, s.name, lat, lon, "0", s.id, zoned ? s.id : ""});
  }
  // The stop a line calls at in a station: the platform that lists it, else the station's own.
  std::map<std::pair<std::string, std::string>, std::string> platformOf;  // station, line
  for (const StationDescription& s : network.stations) {
    for (const PlatformDescription& p : s.platforms) {
      for (const std::string& line : p.lines) platformOf[{s.id, line}] = p.id;
    }
  }
  const auto stopOf = [&](const std::string& station, const std::string& line) {
    const auto found = platformOf.find({station, line});
    return found != platformOf.end() ? found->second : station + std::string(kPlatformSuffix);
  };
  files["stops.txt"] = std::move(stops).Text();

  CsvWriter routes({"route_id", "agency_id", "route_short_name", "route_long_name", "route_type",
                    "route_color", "route_text_color", "route_sort_order"});
  CsvWriter trips({"route_id", "service_id", "trip_id", "trip_headsign", "direction_id"});
  CsvWriter times(
      {"trip_id", "arrival_time", "departure_time", "stop_id", "stop_sequence", "shape_dist_traveled"});
  CsvWriter frequencies({"trip_id", "start_time", "end_time", "headway_secs", "exact_times"});
  for (std::size_t l = 0; l < network.lines.size(); ++l) {
    const LineDescription& line = network.lines[l];
    const std::string longName = line.firstEnd.empty() ? "" : line.firstEnd + " - " + line.lastEnd;
    const std::uint32_t brightness =
        299U * line.colour.red + 587U * line.colour.green + 114U * line.colour.blue;
    context.lineRows.push_back({line.id, agency, line.name, longName, "1", Hex(line.colour),
                                brightness > 128000 ? "000000" : "FFFFFF", std::to_string(l)});
    routes.Row(context.lineRows.back());
    for (const int direction : {0, 1}) {
      const std::string trip = line.id + ":" + std::to_string(direction);
      const std::size_t n = line.stations.size();
      const auto stationAt = [&](std::size_t k) -> const std::string& {
        return line.stations[direction == 0 ? k : n - 1 - k];
      };
      const auto hopAt = [&](std::size_t k) -> const HopDescription& {
        return line.hops[direction == 0 ? k : n - 2 - k];
      };
      trips.Row({line.id, "daily", trip, network.stations[at.at(stationAt(n - 1))].name,
                 std::to_string(direction)});
      std::int32_t seconds = kFirstDeparture;
      std::int64_t metres = 0;
      for (std::size_t k = 0; k < n; ++k) {
        if (k > 0) {
          seconds += hopAt(k - 1).minutes * 60;
          metres += hopAt(k - 1).metres;
        }
        const std::string time = FeedTimeText(seconds);
        times.Row(
            {trip, time, time, stopOf(stationAt(k), line.id), std::to_string(k + 1), std::to_string(metres)});
      }
      frequencies.Row({trip, FeedTimeText(kFirstDeparture), FeedTimeText(kLastDeparture),
                       std::to_string(kHeadwaySeconds), "0"});
    }
  }
  files["routes.txt"] = std::move(routes).Text();
  files["trips.txt"] = std::move(trips).Text();
  files["stop_times.txt"] = std::move(times).Text();
  files["frequencies.txt"] = std::move(frequencies).Text();

  // Every day; the network has no calendar, so the dates only have to cover any day it is used.
  CsvWriter calendar({"service_id", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday",
                      "sunday", "start_date", "end_date"});
  calendar.Row({"daily", "1", "1", "1", "1", "1", "1", "1", "20000101", "20991231"});
  files["calendar.txt"] = std::move(calendar).Text();

  const bool changes = std::any_of(network.stations.begin(), network.stations.end(),
                                   [](const StationDescription& s) { return !s.changes.empty(); });
  // A change's minutes at each station, as a row from its stop to itself.
  std::map<std::string, std::int32_t, std::less<>> changeMinutes;
  if (network.changes.minutes > 0 || !network.changes.at.empty()) {
    for (const StationDescription& s : network.stations) changeMinutes[s.id] = network.changes.minutes;
    for (const ChangeMinutesAt& at : network.changes.at) changeMinutes[at.station] = at.minutes;
  }
  if (!network.walks.empty() || changes || !changeMinutes.empty()) {
    CsvWriter transfers({"from_stop_id", "to_stop_id", "transfer_type", "min_transfer_time"});
    for (const WalkDescription& walk : network.walks) {
      const std::string seconds = std::to_string(walk.minutes * 60);
      transfers.Row({walk.from, walk.to, "2", seconds});
      transfers.Row({walk.to, walk.from, "2", seconds});
    }
    // A change between a complex's platforms, between their child stops.
    for (const StationDescription& s : network.stations) {
      const auto stopId = [&](const std::string& place) {
        return place == s.id ? s.id + std::string(kPlatformSuffix) : place;
      };
      for (const PlatformChangeDescription& change : s.changes) {
        const std::string seconds = std::to_string(change.minutes * 60);
        transfers.Row({stopId(change.from), stopId(change.to), "2", seconds});
        transfers.Row({stopId(change.to), stopId(change.from), "2", seconds});
      }
    }
    for (const StationDescription& s : network.stations) {
      const auto at = changeMinutes.find(s.id);
      if (at == changeMinutes.end() || at->second == 0) continue;
      const std::string stop = s.id + std::string(kPlatformSuffix);
      transfers.Row({stop, stop, "2", std::to_string(at->second * 60)});
    }
    files["transfers.txt"] = std::move(transfers).Text();
  }

  // The network's own timetable takes the template trips' place, and its transfers those the
  // network's changes and walks gave (the timetable holds them, read from the same rows).
  if (timetable != nullptr) {
    for (const char* made :
         {"trips.txt", "stop_times.txt", "frequencies.txt", "calendar.txt", "transfers.txt"})
      files.erase(made);
    ExportTimetable(network, *timetable, context, files);
  }

  CsvWriter translations({"table_name", "field_name", "language", "translation", "record_id"});
  bool translated = false;
  const std::string readingLanguage = ReadingLanguage(network.language);
  for (const StationDescription& s : network.stations) {
    if (!s.reading.empty()) translations.Row({"stops", "stop_name", readingLanguage, s.reading, s.id});
    if (!s.latinName.empty()) translations.Row({"stops", "stop_name", "en", s.latinName, s.id});
    translated = translated || !s.reading.empty() || !s.latinName.empty();
  }
  if (translated) files["translations.txt"] = std::move(translations).Text();

  // A flat fare is one fare; any other is written as the price of every ordered pair of stations,
  // between the stations' zones. Prices in the fare's currency, whole ones without decimals.
  if (network.fare.kind != FareRules::Kind::Unknown) {
    const FareRules& fare = network.fare;
    CsvWriter attributes({"fare_id", "price", "currency_type", "payment_method", "transfers"});
    const auto price = [&](std::int64_t minorUnits) { return AmountText(minorUnits, fare.minorDigits); };
    const auto fareId = [&](std::int64_t minorUnits) { return "fare-" + price(minorUnits); };
    if (!zoned) {
      attributes.Row({fareId(fare.flatAmount), price(fare.flatAmount), fare.currency, "0", ""});
    } else {
      const auto shortest = ShortestMetres(network, at);
      std::map<std::int64_t, bool> prices;
      CsvWriter rules({"fare_id", "origin_id", "destination_id"});
      for (std::size_t a = 0; a < network.stations.size(); ++a) {
        for (std::size_t b = 0; b < network.stations.size(); ++b) {
          if (a == b || shortest[a][b] == std::numeric_limits<std::int64_t>::max()) continue;
          const std::string& from = network.stations[a].id;
          const std::string& to = network.stations[b].id;
          const std::int64_t amount = FareBetween(fare, shortest[a][b], from, to);
          prices[amount] = true;
          rules.Row({fareId(amount), from, to});
        }
      }
      for (const auto& [amount, used] : prices)
        attributes.Row({fareId(amount), price(amount), fare.currency, "0", ""});
      files["fare_rules.txt"] = std::move(rules).Text();
    }
    files["fare_attributes.txt"] = std::move(attributes).Text();
  }
  return files;
}

}  // namespace velquon::gtfs
