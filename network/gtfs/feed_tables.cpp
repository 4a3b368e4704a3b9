/*
 * Reads a feed's tables in a fixed order into one FeedTables, turning the ids that rows name into
 * indexes into its vectors. Stops and routes come first because trips, stop times, transfers and
 * translations look ids up in maps the earlier passes filled. Calls go trip by trip to a gatherer,
 * whose lines must be known before the shapes are read, since points are kept only for shapes a
 * line is drawn along. A fault is thrown from wherever it is found and becomes the returned error
 * at the end, so the caller gets whole tables or none.
 */
#include "network/gtfs/feed_tables.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "network/gtfs/csv_table.h"
#include "network/gtfs/table_reading.h"
#include "network/money.h"
#include "network/network_limits.h"

namespace velquon::gtfs {

namespace {

// A latitude (most 90) or a longitude (most 180), in degrees.
double Degrees(const CsvTable& table, std::string_view field, std::string_view name, double most) {
  const double value = Number(table, field, name);
  // Both ends are allowed: with most at 90, a latitude of 90 or -90 passes and 90.5 is refused.
  if (value < -most || value > most) {
    throw Fault{table.ErrorHere(std::string(name) + " " + Quoted(field) + " is not between " +
                                std::to_string(static_cast<int>(-most)) + " and " +
                                std::to_string(static_cast<int>(most)) + " degrees")};
  }
  return value;
}

// Takes six hex digits with or without a leading '#'. Anything else gives no colour rather than a
// fault, so a badly written colour does not stop the feed from being read.
std::optional<Rgb> Colour(std::string_view text) {
  if (text.starts_with('#')) text.remove_prefix(1);
  if (text.size() != 6) return std::nullopt;
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + 6, value, 16);
  // from_chars stops quietly at the first character that is no hex digit, so "12G456" would pass
  // as 0x12 if the end were not checked as well.
  if (error != std::errc() || end != text.data() + 6) return std::nullopt;
  // Each cast keeps the low eight bits of what the shift leaves: FF8000 gives FF, then FF80 cut to
  // 80, then 00, which is red 255, green 128, blue 0.
  return Rgb{static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
             static_cast<std::uint8_t>(value)};
}

// Good for one run: the tables are moved out at its end. The feed and the route types are held by
// reference, so both must outlive the reader.
class Reader {
 public:
  Reader(const FeedSource& feed, const std::vector<std::int32_t>& routeTypes)
      : feed_(feed), routeTypes_(routeTypes) {}

  FeedTables Run() {
    Agencies();
    FeedInfo();
    Stops();
    Routes();
    Trips();
    StopTimes();
    // Needs each kept trip already handed to the gatherer by StopTimes, and must come before
    // Shapes, which looks through these lines for the shapes in use.
    tables_.lines = gatherer_.Lines(tables_.trips);
    Shapes();
    Transfers();
    Translations();
    Fares();
    return std::move(tables_);
  }

 private:
  // The name, language and time zone come from the first agency alone; a feed with several is
  // described by whichever is listed first.
  void Agencies() {
    const Table table = NeedTable(feed_, "agency.txt", "a feed");
    const int name = NeedColumn(*table, "agency_name");
    const int lang = table->Column("agency_lang");
    const int zone = table->Column("agency_timezone");
    if (NextRow(*table)) {
      tables_.agencyName = Printable(*table, table->Field(name), "agency_name");
      tables_.language = Printable(*table, table->Field(lang), "agency_lang");
      tables_.timeZone = Printable(*table, table->Field(zone), "agency_timezone");
    }
    // The remaining rows are read though nothing is taken from them: an archive entry's CRC is
    // checked only once it has been read to its end, so stopping early would leave that check
    // unmade.
    while (NextRow(*table)) {
    }
  }

  void FeedInfo() {
    const Table table = OpenTable(feed_, "feed_info.txt");
    if (!table) return;
    const int lang = table->Column("feed_lang");
    // "mul" says the feed is in several languages: the agency's then tells which one it is in.
    if (NextRow(*table) && !table->Field(lang).empty() && table->Field(lang) != "mul") {
      // Replaces the language Agencies stored, which is why this runs after it. With no file, no
      // row, an empty feed_lang or "mul", the agency's language stays.
      tables_.language = Printable(*table, table->Field(lang), "feed_lang");
    }
    while (NextRow(*table)) {
    }
  }

  void Stops() {
    const Table table = NeedTable(feed_, "stops.txt", "a feed");
    const int id = NeedColumn(*table, "stop_id");
    const int name = NeedColumn(*table, "stop_name");
    const int lat = NeedColumn(*table, "stop_lat");
    const int lon = NeedColumn(*table, "stop_lon");
    const int parent = table->Column("parent_station");
    const int type = table->Column("location_type");
    // Runs in step with tables_.stops: row i describes stop i, and FindStations relies on the two
    // having the same length and order.
    std::vector<StopRow> rows;
    while (NextRow(*table)) {
      FeedStop stop;
      stop.id = Printable(*table, NeedField(*table, id, "stop_id"), "stop_id");
      stop.name = Printable(*table, table->Field(name), "stop_name");
      const std::string_view latText = table->Field(lat);
      const std::string_view lonText = table->Field(lon);
      // A stop with only one of the two coordinates is treated as having none; the one that is
      // there is then not checked either.
      if (!latText.empty() && !lonText.empty()) {
        stop.position =
            LatLon{Degrees(*table, latText, "stop_lat", 90), Degrees(*table, lonText, "stop_lon", 180)};
      }
      // The size before the push is the index the stop will have, so the id map and the vector
      // agree as long as stops are only appended.
      const auto index = static_cast<std::int32_t>(tables_.stops.size());
      if (!stops_.emplace(stop.id, index).second) {
        throw Fault{table->ErrorHere("stop_id " + Quoted(stop.id) + " is there twice")};
      }
      // The parent is kept as text because it may name a stop further down the file; it can be
      // looked up only when the whole table has been read.
      rows.push_back(
          {std::string(table->Field(parent)), LocationType(*table, table->Field(type)), table->Line()});
      tables_.stops.push_back(std::move(stop));
    }
    // A negative column index means the table has no such column, so the last argument says
    // whether location_type can be relied on to tell stations from platforms.
    FindStations(*table, rows, type >= 0);
    if (std::all_of(rows.begin(), rows.end(), [](const StopRow& r) { return r.parent.empty(); }))
      JoinNamedPlatforms();
    // A station without coordinates of its own stands where its first stop with them stands.
    for (const FeedStop& stop : tables_.stops) {
      // Runs once the station indexes are final. The first stop in file order that has coordinates
      // fills the gap, and later ones find the position set and leave it alone.
      FeedStop& station = tables_.stops[static_cast<std::size_t>(stop.station)];
      if (!station.position && stop.position) station.position = stop.position;
    }
    tables_.stopCalled.assign(tables_.stops.size(), false);
  }

  // A row of stops.txt as the search for stations needs it.
  struct StopRow {
    std::string parent;  // parent_station, or empty
    int type = 0;        // location_type
    // Where the row stood in the file, so that a fault found after the table has been read can
    // still point at it.
    std::int64_t line = 0;
  };

  // An empty field counts as 0, a platform. Exactly one digit is accepted, so "01" is refused, and
  // the result can index the five names in kKinds without a further check.
  static int LocationType(const CsvTable& table, std::string_view field) {
    if (field.empty()) return 0;
    if (field.size() != 1 || field[0] < '0' || field[0] > '4') {
      throw Fault{table.ErrorHere("location_type " + Quoted(field) + " is not one of 0 to 4")};
    }
    return field[0] - '0';
  }

  // Platforms, entrances and generic nodes name their station as parent_station, boarding areas
  // their platform: the station of each stop is the top of that chain, and a stop without a parent
  // is its own station. In a feed without location_type a stop named as a parent is taken for a
  // station, so it may have no parent of its own.
  void FindStations(const CsvTable& table, const std::vector<StopRow>& rows, bool typed) {
    // By now the table has been read to its end, so ErrorHere would no longer point at the row at
    // fault; the line kept with the row is used instead.
    const auto fault = [&](std::size_t i, const std::string& message) {
      return Fault{LoadError{table.FileName(), static_cast<std::int32_t>(rows[i].line), 0, message}};
    };
    const auto idOf = [&](std::size_t i) { return Quoted(tables_.stops[i].id); };
    // The index of each stop's parent, or -1 where it names none.
    std::vector<std::int32_t> parentOf(rows.size(), -1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].parent.empty()) continue;
      const auto found = stops_.find(rows[i].parent);
      if (found == stops_.end()) {
        throw fault(i, "parent_station " + Quoted(rows[i].parent) + " is not in stops.txt");
      }
      parentOf[i] = found->second;
    }
    // A cycle first, so that it is named as one: each chain is followed once, its stops marked
    // with the stop it started from until it reaches one whose chain is known to end.
    constexpr std::int32_t kEnds = -2;
    // Holds -1 for a stop not yet visited, the starting index while its chain is being walked, and
    // kEnds once the chain is known to end. A finished chain is not walked again, so the work
    // grows with the number of stops and not with the depth of the chains.
    std::vector<std::int32_t> walkedFrom(rows.size(), -1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      std::size_t at = i;
      while (walkedFrom[at] == -1) {
        walkedFrom[at] = static_cast<std::int32_t>(i);
        if (parentOf[at] < 0) break;
        const auto next = static_cast<std::size_t>(parentOf[at]);
        // Meeting this walk's own mark means the chain has come round. With 0 naming 1 and 1
        // naming 0, the walk from 0 marks both with 0, and at stop 1 finds the next one already
        // marked 0. A stop that is its own parent is caught on the first step.
        if (walkedFrom[next] == static_cast<std::int32_t>(i)) {
          throw fault(at, "parent_station " + idOf(next) + " leads back to " + idOf(at) +
                              ": the parent stations form a cycle");
        }
        at = next;
      }
      // Goes over the same chain again to mark it finished. It halts at the top, or at the first
      // stop without this walk's mark, which is where the chain joined one finished earlier.
      for (at = i; walkedFrom[at] == static_cast<std::int32_t>(i);
           at = static_cast<std::size_t>(parentOf[at])) {
        walkedFrom[at] = kEnds;
        if (parentOf[at] < 0) break;
      }
    }
    // Indexed by location_type, so the order must stay that of the values 0 to 4.
    static constexpr std::array<std::string_view, 5> kKinds{"a platform", "a station", "an entrance",
                                                            "a generic node", "a boarding area"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (parentOf[i] < 0) continue;
      const auto p = static_cast<std::size_t>(parentOf[i]);
      if (!typed) {
        // Without types the chain may be one step long at most: if A names B and B names C, A is
        // refused, since B cannot be both a station and part of one.
        if (parentOf[p] >= 0)
          throw fault(i,
                      "parent_station " + idOf(p) + " has a parent_station of its own, so it is no station");
        continue;
      }
      const int type = rows[i].type;
      const int parentType = rows[p].type;
      const std::string kind = std::string(kKinds[static_cast<std::size_t>(parentType)]) +
                               " (location_type " + std::to_string(parentType) + ")";
      if (type == 1) {
        throw fault(i, "stop " + idOf(i) +
                           " is a station (location_type 1), which has no parent_station, but "
                           "names " +
                           idOf(p));
      }
      // With types, the longest chain these checks let through is boarding area, platform,
      // station. Every other kind must name a station directly.
      if (type == 4 && parentType != 0)
        throw fault(i, "parent_station " + idOf(p) + " of a boarding area is " + kind + ", not a platform");
      if (type != 4 && parentType != 1)
        throw fault(i, "parent_station " + idOf(p) + " is " + kind + ", not a station");
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // This climb is sure to end only because cycles were refused above. A stop without a parent
      // takes no step and becomes its own station.
      std::size_t at = i;
      while (parentOf[at] >= 0) at = static_cast<std::size_t>(parentOf[at]);
      tables_.stops[i].station = static_cast<std::int32_t>(at);
    }
  }

  // Where the feed names no parent station, stops of one name close together are one station.
  void JoinNamedPlatforms() {
    // These views point into the stops' own names, so tables_.stops must not grow or have its
    // names changed until JoinPlatforms is done.
    std::vector<std::string_view> names;
    std::vector<std::optional<LatLon>> positions;
    std::vector<std::int32_t> stationOf;
    names.reserve(tables_.stops.size());
    positions.reserve(tables_.stops.size());
    stationOf.reserve(tables_.stops.size());
    for (const FeedStop& stop : tables_.stops) {
      names.emplace_back(stop.name);
      positions.push_back(stop.position);
      // Here each stop is still its own station, because this is called only when no row names a
      // parent. A single parent_station anywhere in the feed turns the joining by name off.
      stationOf.push_back(stop.station);
    }
    JoinPlatforms(names, positions, stationOf);
    // Written back by position, since the lists were filled in the order of the stops.
    for (std::size_t i = 0; i < tables_.stops.size(); ++i) tables_.stops[i].station = stationOf[i];
  }

  void Routes() {
    const Table table = NeedTable(feed_, "routes.txt", "a feed");
    const int id = NeedColumn(*table, "route_id");
    const int type = NeedColumn(*table, "route_type");
    const int shortName = table->Column("route_short_name");
    const int longName = table->Column("route_long_name");
    const int colour = table->Column("route_color");
    while (NextRow(*table)) {
      FeedRoute route;
      route.id = Printable(*table, NeedField(*table, id, "route_id"), "route_id");
      route.type = WholeNumber(*table, NeedField(*table, type, "route_type"), "route_type");
      route.shortName = Printable(*table, table->Field(shortName), "route_short_name");
      route.longName = Printable(*table, table->Field(longName), "route_long_name");
      route.colour = Colour(table->Field(colour));
      // A route of another type stays in the list, marked as not kept. Trips and stop times that
      // name it must still find it, so that their rows can be checked; their calls are then passed
      // over.
      route.kept = std::find(routeTypes_.begin(), routeTypes_.end(), route.type) != routeTypes_.end();
      if (!routes_.emplace(route.id, static_cast<std::int32_t>(tables_.routes.size())).second) {
        throw Fault{table->ErrorHere("route_id " + Quoted(route.id) + " is there twice")};
      }
      tables_.routes.push_back(std::move(route));
    }
  }

  // The points of the shapes the lines are drawn along; every row is checked all the same.
  void Shapes() {
    // One entry for each shape the trips name, even when shapes.txt is missing, so a trip's shape
    // index is always valid and at worst leads to an empty list of points.
    tables_.shapes.resize(shapes_.size());
    const Table table = OpenTable(feed_, "shapes.txt");
    if (!table) return;
    std::vector<bool> drawn(shapes_.size(), false);
    for (const LinePattern& line : tables_.lines) {
      // A negative shape means the line has none.
      if (line.shape >= 0) drawn[static_cast<std::size_t>(line.shape)] = true;
    }
    const int id = NeedColumn(*table, "shape_id");
    const int lat = NeedColumn(*table, "shape_pt_lat");
    const int lon = NeedColumn(*table, "shape_pt_lon");
    const int sequence = NeedColumn(*table, "shape_pt_sequence");
    std::vector<std::vector<std::pair<std::int32_t, LatLon>>> points(shapes_.size());
    std::uint64_t kept = 0;
    while (NextRow(*table)) {
      const std::string_view shapeId = NeedField(*table, id, "shape_id");
      const std::int32_t order =
          WholeNumber(*table, NeedField(*table, sequence, "shape_pt_sequence"), "shape_pt_sequence");
      const LatLon at{Degrees(*table, NeedField(*table, lat, "shape_pt_lat"), "shape_pt_lat", 90),
                      Degrees(*table, NeedField(*table, lon, "shape_pt_lon"), "shape_pt_lon", 180)};
      const auto found = shapes_.find(shapeId);
      // Reached only after the row's fields have been checked, so a bad coordinate is a fault even
      // in a shape nobody uses. Such shapes take no memory, however, and do not count towards the
      // limit below.
      if (found == shapes_.end() || !drawn[static_cast<std::size_t>(found->second)]) continue;
      if (++kept > feed_.Limits().feedShapePoints) {
        throw Fault{table->ErrorHere("the shapes the lines are drawn along have more than " +
                                     std::to_string(feed_.Limits().feedShapePoints) +
                                     " points, the most that are read")};
      }
      points[static_cast<std::size_t>(found->second)].emplace_back(order, at);
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
      auto& shape = points[i];
      // Rows may come in any order and the numbers may have gaps: 10, 30, 20 is drawn as 10, 20,
      // 30. Being stable, the sort leaves points with the same number in file order.
      std::stable_sort(shape.begin(), shape.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
      std::vector<LatLon>& line = tables_.shapes[i];
      line.reserve(shape.size());
      for (const auto& [seq, at] : shape) line.push_back(at);
    }
  }

  void Trips() {
    const Table table = NeedTable(feed_, "trips.txt", "a feed");
    const int id = NeedColumn(*table, "trip_id");
    const int route = NeedColumn(*table, "route_id");
    const int shape = table->Column("shape_id");
    while (NextRow(*table)) {
      FeedTrip trip;
      const std::string_view tripId = NeedField(*table, id, "trip_id");
      const std::string_view routeId = NeedField(*table, route, "route_id");
      // Needs Routes to have run; a route_id it did not see is a fault.
      trip.route = KnownId(*table, routes_, routeId, "route", "routes.txt");
      // A shape shapes.txt does not have comes to no points, as if none were named: the metres
      // then come from elsewhere.
      if (const std::string_view shapeId = table->Field(shape); !shapeId.empty()) {
        // A new shape id takes the next free index and a known one keeps its own, so trips naming
        // A, B, A get 0, 1, 0. Shapes uses the same numbers for tables_.shapes.
        trip.shape =
            shapes_.emplace(std::string(shapeId), static_cast<std::int32_t>(shapes_.size())).first->second;
      }
      if (!trips_.emplace(std::string(tripId), static_cast<std::int32_t>(tables_.trips.size())).second) {
        throw Fault{table->ErrorHere("trip_id " + Quoted(tripId) + " is there twice")};
      }
      tables_.trips.push_back(trip);
    }
    tables_.tripCalls.assign(tables_.trips.size(), false);
  }

  void StopTimes() {
    // The first pass bets on each trip's rows being together; when it loses, the file is read
    // again from the start. The feed's size limit is not charged twice, as FeedSource::Open takes
    // off what a file gave before.
    if (!ReadStopTimes(true)) ReadStopTimes(false);
  }

  // Reads stop_times, handing each kept trip's calls to the gatherer in their stop_sequence order.
  // Most feeds list each trip's calls together: then each trip is handed on as its rows end and no
  // more than one trip's calls are held; false, with nothing kept, when one trip's rows are found
  // apart. Not together, every kept call is held until the end and sorted.
  bool ReadStopTimes(bool together) {
    // A first pass that gave up has already filled all of these, and its trips and counts would be
    // added twice if the second did not start from empty.
    gatherer_ = LinePatternGatherer();
    tables_.tripCalls.assign(tables_.trips.size(), false);
    tables_.stopCalled.assign(tables_.stops.size(), false);
    tables_.routeCallsAt.assign(tables_.stops.size(), {});
    const Table table = NeedTable(feed_, "stop_times.txt", "a feed");
    const int trip = NeedColumn(*table, "trip_id");
    const int stop = NeedColumn(*table, "stop_id");
    const int sequence = NeedColumn(*table, "stop_sequence");
    const int arrival = NeedColumn(*table, "arrival_time");
    const int departure = NeedColumn(*table, "departure_time");
    const int distance = table->Column("shape_dist_traveled");
    std::vector<FeedCall> calls;
    const auto bySequence = [](const FeedCall& a, const FeedCall& b) { return a.sequence < b.sequence; };
    // Hands on the one trip now held and empties the list for the next. Calls with the same
    // stop_sequence stay in file order because the sort is stable.
    const auto handOn = [&] {
      if (calls.empty()) return;
      std::stable_sort(calls.begin(), calls.end(), bySequence);
      gatherer_.AddTrip(tables_.stops, tables_.trips, calls.front().trip, calls);
      calls.clear();
    };
    while (NextRow(*table)) {
      FeedCall call;
      // The ids, order and times are checked before the route is looked at, so a faulty row stops
      // the reading even when its route is not kept.
      call.trip = KnownId(*table, trips_, NeedField(*table, trip, "trip_id"), "trip", "trips.txt");
      call.stop = KnownId(*table, stops_, NeedField(*table, stop, "stop_id"), "stop", "stops.txt");
      call.sequence = WholeNumber(*table, NeedField(*table, sequence, "stop_sequence"), "stop_sequence");
      call.arrival = TimeField(*table, arrival, "arrival_time");
      call.departure = TimeField(*table, departure, "departure_time");
      const std::string_view distanceText = table->Field(distance);
      if (!distanceText.empty()) call.distance = Number(*table, distanceText, "shape_dist_traveled");
      const std::size_t tripIndex = static_cast<std::size_t>(call.trip);
      if (tables_.routes[static_cast<std::size_t>(tables_.trips[tripIndex].route)].kept) {
        // A kept call of another trip ends the one being held. Rows of routes not kept never reach
        // this test, so they may lie between a trip's rows without splitting it.
        if (together && !calls.empty() && calls.front().trip != call.trip) {
          handOn();
          // The flag is set only after a row has been dealt with, so finding it set on a change of
          // trip means earlier rows. For rows of trips A, A, B, A the fourth finds B held and A
          // already flagged, and the pass gives up.
          if (tables_.tripCalls[tripIndex]) return false;  // its rows came before, apart from these
        }
        calls.push_back(call);
        CountCall(call.stop, tables_.trips[tripIndex].route);
      }
      // Set for trips of routes not kept too, as is the flag for the stop: both say that the feed
      // has calls there, not that those calls are used.
      tables_.tripCalls[tripIndex] = true;
      tables_.stopCalled[static_cast<std::size_t>(call.stop)] = true;
    }
    if (together) {
      handOn();
      return true;
    }
    // Sorting by trip first brings scattered rows together, so that the loop below can cut the
    // list into one run per trip.
    std::stable_sort(calls.begin(), calls.end(), [](const FeedCall& a, const FeedCall& b) {
      return a.trip != b.trip ? a.trip < b.trip : a.sequence < b.sequence;
    });
    const std::span<const FeedCall> all(calls);
    for (std::size_t begin = 0; begin < all.size();) {
      // Finds the end of the run that starts at begin: trip indexes 0, 0, 0, 2, 2 give the runs 0
      // to 3 and 3 to 5, each end being one past the last call.
      std::size_t end = begin;
      while (end < all.size() && all[end].trip == all[begin].trip) ++end;
      gatherer_.AddTrip(tables_.stops, tables_.trips, all[begin].trip, all.subspan(begin, end - begin));
      begin = end;
    }
    return true;
  }

  // Keeps one pair per route at each stop. Calls of route 3, 5 and 3 again leave (3, 2) and (5,
  // 1), in the order the routes were first met. Only kept calls are counted.
  void CountCall(std::int32_t stop, std::int32_t route) {
    auto& counts = tables_.routeCallsAt[static_cast<std::size_t>(stop)];
    for (auto& [counted, calls] : counts) {
      if (counted == route) {
        ++calls;
        return;
      }
    }
    counts.emplace_back(route, 1);
  }

  std::int32_t KnownStop(const CsvTable& table, std::string_view id, std::string_view column) const {
    return KnownId(table, stops_, id, column, "stops.txt");
  }

  void Transfers() {
    const Table table = OpenTable(feed_, "transfers.txt");
    if (!table) return;
    const int from = NeedColumn(*table, "from_stop_id");
    const int to = NeedColumn(*table, "to_stop_id");
    const int type = NeedColumn(*table, "transfer_type");
    const int minTime = table->Column("min_transfer_time");
    while (NextRow(*table)) {
      // Transfers between trips or routes name no stops; they say nothing about walking.
      if (table->Field(from).empty() || table->Field(to).empty()) continue;
      FeedTransfer transfer;
      transfer.from = KnownStop(*table, table->Field(from), "from_stop_id");
      transfer.to = KnownStop(*table, table->Field(to), "to_stop_id");
      const std::string_view typeText = table->Field(type);
      // An empty type is allowed and counts as 0, though the column itself must be there.
      transfer.type = typeText.empty() ? 0 : WholeNumber(*table, typeText, "transfer_type");
      const std::string_view timeText = table->Field(minTime);
      if (!timeText.empty()) {
        transfer.minSeconds = WholeNumber(*table, timeText, "min_transfer_time");
        // The walk it gives is at most kMostWalkMinutes, in whole minutes rounded half to even.
        if (transfer.minSeconds < 0 || transfer.minSeconds > kMostWalkMinutes * 60) {
          throw Fault{table->ErrorHere("min_transfer_time " + Quoted(timeText) + " is not from 0 to " +
                                       std::to_string(kMostWalkMinutes * 60) + " seconds (" +
                                       std::to_string(kMostWalkMinutes) + " minutes, the longest walk)")};
        }
      }
      tables_.transfers.push_back(transfer);
    }
  }

  void Translations() {
    const Table table = OpenTable(feed_, "translations.txt");
    if (!table) return;
    // The older form of the file (trans_id, lang) names no table and is not read.
    const int tableName = table->Column("table_name");
    if (tableName < 0) return;
    const int field = NeedColumn(*table, "field_name");
    const int language = NeedColumn(*table, "language");
    const int translation = NeedColumn(*table, "translation");
    const int record = table->Column("record_id");
    const int value = table->Column("field_value");
    while (NextRow(*table)) {
      // Rows about other tables or fields are passed over before anything in them is checked.
      if (table->Field(tableName) != "stops" || table->Field(field) != "stop_name") continue;
      FeedTranslation t;
      t.language = Printable(*table, table->Field(language), "language");
      t.text = Printable(*table, table->Field(translation), "translation");
      const std::string_view recordId = table->Field(record);
      // A record_id takes precedence and must name a known stop. Otherwise the row is tied to a
      // stop name, which is stored as it stands and not looked up here, so one that fits no stop
      // is no fault at this point.
      if (!recordId.empty()) {
        t.stop = KnownStop(*table, recordId, "record_id");
      } else {
        t.stopName = table->Field(value);
      }
      tables_.translations.push_back(std::move(t));
    }
  }

  // A price and its currency at the row, checked there: a known ISO 4217 code, and an amount
  // from 0 to kMostFareMinorUnits with no more decimals than the currency has.
  static FeedFare Price(const CsvTable& table, std::string_view id, int amountColumn,
                        std::string_view amountName, int currencyColumn, std::string_view currencyName) {
    FeedFare fare;
    fare.id = id;
    // The currency is read before the amount because its number of decimals decides what the
    // amount comes to: with two decimals, 2.50 becomes 250 minor units.
    fare.currency = NeedField(table, currencyColumn, currencyName);
    const std::optional<std::int32_t> digits = MinorDigitsOf(fare.currency);
    if (!digits) {
      throw Fault{table.ErrorHere(std::string(currencyName) + " " + Quoted(fare.currency) +
                                  " is not an ISO 4217 currency code")};
    }
    fare.minorDigits = *digits;
    const std::string_view text = NeedField(table, amountColumn, amountName);
    const auto minor = MinorUnitsOf(Number(table, text, amountName), fare.minorDigits);
    // The conversion gives either the minor units or the reason it refused, which ends the message
    // after the field's name and text.
    if (const auto* reason = std::get_if<std::string>(&minor)) {
      throw Fault{table.ErrorHere(std::string(amountName) + " " + Quoted(text) + " " + *reason)};
    }
    fare.minorUnits = std::get<std::int64_t>(minor);
    return fare;
  }

  void Fares() {
    FaresV2();
    const Table attributes = OpenTable(feed_, "fare_attributes.txt");
    // Without fare_attributes.txt the rules are not opened either, as there would be no fare for
    // them to apply to.
    if (!attributes) return;
    const int id = NeedColumn(*attributes, "fare_id");
    const int price = NeedColumn(*attributes, "price");
    const int currency = NeedColumn(*attributes, "currency_type");
    while (NextRow(*attributes)) {
      tables_.fares.push_back(
          Price(*attributes, attributes->Field(id), price, "price", currency, "currency_type"));
    }
    const Table rules = OpenTable(feed_, "fare_rules.txt");
    if (!rules) return;
    const std::array<int, 3> zones{rules->Column("origin_id"), rules->Column("destination_id"),
                                   rules->Column("contains_id")};
    // One filled zone field in any row is enough, and once set the flag stays set. Reading still
    // goes on to the last row.
    while (NextRow(*rules)) {
      for (const int column : zones)
        tables_.faresByZone = tables_.faresByZone || !rules->Field(column).empty();
    }
  }

  // Fares v2: the products and whether a leg rule ties one to areas.
  void FaresV2() {
    // Follows the same pattern as the older fares: the leg rules are opened only when there are
    // products, and a single filled area field sets the flag for good.
    const Table products = OpenTable(feed_, "fare_products.txt");
    if (!products) return;
    const int id = NeedColumn(*products, "fare_product_id");
    const int amount = NeedColumn(*products, "amount");
    const int currency = NeedColumn(*products, "currency");
    while (NextRow(*products)) {
      tables_.fareProducts.push_back(Price(*products, NeedField(*products, id, "fare_product_id"), amount,
                                           "amount", currency, "currency"));
    }
    const Table legs = OpenTable(feed_, "fare_leg_rules.txt");
    if (!legs) return;
    const std::array<int, 2> areas{legs->Column("from_area_id"), legs->Column("to_area_id")};
    while (NextRow(*legs)) {
      for (const int column : areas)
        tables_.productsByArea = tables_.productsByArea || !legs->Field(column).empty();
    }
  }

  const FeedSource& feed_;
  const std::vector<std::int32_t>& routeTypes_;
  FeedTables tables_;
  // These maps lead from an id to its index in the vector of the same name in tables_. They are
  // needed only while reading and go with the reader.
  IdIndex stops_;
  IdIndex routes_;
  IdIndex trips_;
  IdIndex shapes_;  // the shapes trips.txt names
  LinePatternGatherer gatherer_;
};

}  // namespace

std::variant<FeedTables, LoadError> ReadFeedTables(const FeedSource& feed,
                                                   const std::vector<std::int32_t>& routeTypes) {
  try {
    // The reader is a temporary, so when a fault is thrown, whatever it had gathered is destroyed
    // with it. Only Fault is caught; other exceptions, such as running out of memory, pass on to
    // the caller.
    return Reader(feed, routeTypes).Run();
  } catch (const Fault& fault) {
    return fault.error;
  }
}

}  // namespace velquon::gtfs
