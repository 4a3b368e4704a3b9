/*
 * Builds a timetable from a GTFS feed's tables, keeping the trips whose route_type was asked for.
 * The tables are read in a fixed order, since later ones look up ids that earlier ones numbered.
 * Trips are grouped by route and stop sequence and turned into patterns, and after that the
 * stations are joined, because the join reads the patterns' rides. A problem in the feed is thrown
 * as a Fault where it is found and leaves the one entry point as a LoadError.
 */
#include "network/gtfs/timetable_import.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "network/gtfs/csv_table.h"
#include "network/gtfs/feed_geometry.h"
#include "network/gtfs/feed_time.h"
#include "network/gtfs/station_complexes.h"
#include "network/gtfs/table_reading.h"

namespace velquon::gtfs {

namespace {

// A walk without a min_transfer_time goes at 80 m a minute.
constexpr double kWalkMetresPerSecond = 80.0 / 60.0;

// A change or a walk takes at most a day: a longer one is no change a rider makes, and times stay
// far inside the 32 bits the search adds them in.
constexpr std::int32_t kMostTransferSeconds = kDaySeconds;

// A YYYYMMDD date as a day number.
std::int32_t NeedDate(const CsvTable& table, int column, std::string_view name) {
  const std::string_view field = NeedField(table, column, name);
  std::int32_t day = 0;
  // The digits are checked before the parts are read: from_chars would take a minus sign, or stop
  // at a letter and still give a number. The size test also keeps the three parts, at 0, 4 and 6,
  // inside the field, as the condition below stops at a failed digits.
  const bool digits = field.size() == 8 &&
                      std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; });
  const auto part = [&](std::size_t at, std::size_t size) {
    int value = 0;
    std::from_chars(field.data() + at, field.data() + at + size, value);
    return value;
  };
  if (!digits || !DayOfDate(part(0, 4), part(4, 2), part(6, 2), day)) {
    throw Fault{table.ErrorHere(std::string(name) + " " + Quoted(field) + " is not a date (YYYYMMDD)")};
  }
  return day;
}

// One row of stop_times.txt with its ids turned into indices. A time of -1 is one the row did not
// give, until Interpolate fills it. line is kept so that a problem found after the sort can still
// name its row.
struct Call {
  std::int32_t trip = 0;
  std::int32_t sequence = 0;
  std::int32_t stop = 0;
  std::int32_t arrival = -1;
  std::int32_t departure = -1;
  std::int32_t line = 0;
};

// One row of trips.txt. Trips of modes not read keep their row too, so that stop_times.txt and
// frequencies.txt can name them without being refused for an unknown trip.
struct TripRow {
  std::int32_t route = -1;  // -1: of a mode not read
  std::int32_t service = 0;
  std::int32_t headsign = -1;
  std::int32_t line = 0;
};

// Departures from start, one each headway seconds, while before end. Rows are held to a headway
// above 0 and an end after start before they are kept, so each gives at least one departure and
// the loop in AddTrip moves forward.
struct Frequency {
  std::int32_t start = 0;
  std::int32_t end = 0;
  std::int32_t headway = 0;
};

// A trip's stops and times, known times only, as the pattern and profile are built from them.
struct TripTimes {
  std::int32_t trip = 0;
  std::vector<std::int32_t> stops;
  std::vector<std::int32_t> arrivals;
  std::vector<std::int32_t> departures;
};

// Holds the state of one import: the parts being filled, the maps from feed ids to indices, and
// what is needed on the way, such as positions, frequencies and groups. The feed and the route
// types are held by reference and must outlive the Reader. Run moves the parts out, so a Reader
// serves for one run.
class Reader {
 public:
  Reader(const FeedSource& feed, const std::vector<std::int32_t>& routeTypes)
      : feed_(feed), routeTypes_(routeTypes) {}

  // The order matters. Trips needs the routes and services numbered, Frequencies and StopTimes
  // need the trips, AddTrip needs the frequencies in place, and Transfers needs the patterns
  // before it can number the stations its walks refer to.
  Timetable Run() {
    Agency();
    Stops();
    Routes();
    Calendar();
    CalendarDates();
    CheckServices();
    Trips();
    Frequencies();
    StopTimes();
    Transfers();
    return Timetable(std::move(parts_));
  }

 private:
  void Agency() {
    const Table table = NeedTable(feed_, "agency.txt", "a timetable");
    const int zone = table->Column("agency_timezone");
    // The first agency's zone serves the whole feed; the rows after it are read through and not
    // used.
    if (NextRow(*table)) parts_.timeZone = Printable(*table, table->Field(zone), "agency_timezone");
    while (NextRow(*table)) {
    }
  }

  // Fills parts_.stops, positions_ and stops_ under one shared index, then finds the stations once
  // all rows are in, since a parent may be listed after its platforms. What feedStation_ gets is a
  // stop's index, not a station number; NumberStations gives those later.
  void Stops() {
    const Table table = NeedTable(feed_, "stops.txt", "a timetable");
    const int id = NeedColumn(*table, "stop_id");
    const int name = NeedColumn(*table, "stop_name");
    const int lat = table->Column("stop_lat");
    const int lon = table->Column("stop_lon");
    const int parent = table->Column("parent_station");
    std::vector<std::pair<std::string, std::int64_t>> parents;
    while (NextRow(*table)) {
      TimedStop stop;
      stop.id = Printable(*table, NeedField(*table, id, "stop_id"), "stop_id");
      stop.name = Printable(*table, table->Field(name), "stop_name");
      const auto latitude = FiniteNumber(table->Field(lat));
      const auto longitude = FiniteNumber(table->Field(lon));
      // A stop lacking either coordinate has no position, but still takes a place here so that
      // positions_ stays in step with parts_.stops.
      positions_.push_back(latitude && longitude ? std::optional<LatLon>(LatLon{*latitude, *longitude})
                                                 : std::nullopt);
      const auto index = static_cast<std::int32_t>(parts_.stops.size());
      if (!stops_.emplace(stop.id, index).second) {
        throw Fault{table->ErrorHere("stop_id " + Quoted(stop.id) + " is there twice")};
      }
      parents.emplace_back(std::string(table->Field(parent)), table->Line());
      parts_.stops.push_back(std::move(stop));
    }
    std::vector<std::int32_t> stationOf(parts_.stops.size());
    for (std::size_t i = 0; i < parts_.stops.size(); ++i) {
      std::size_t at = i;
      // Climbs to the topmost parent, which is the stop's station; a stop without a parent is its
      // own. Four steps up are allowed and a fifth is refused, which also ends a chain of parents
      // that runs in a circle.
      for (int depth = 0; !parents[at].first.empty(); ++depth) {
        const auto found = stops_.find(parents[at].first);
        if (found == stops_.end() || depth > 3) {
          throw Fault{
              LoadError{table->FileName(), static_cast<std::int32_t>(parents[at].second), 0,
                        "parent_station " + Quoted(parents[at].first) + " is not a station of stops.txt"}};
        }
        at = static_cast<std::size_t>(found->second);
      }
      stationOf[i] = static_cast<std::int32_t>(at);
    }
    // When no stop names a parent, stationOf holds each stop's own index, and the platforms are
    // joined from names and positions instead. A single parent_station anywhere in the table turns
    // this off for the whole feed.
    if (std::all_of(parents.begin(), parents.end(), [](const auto& p) { return p.first.empty(); })) {
      std::vector<std::string_view> names;
      names.reserve(parts_.stops.size());
      for (const TimedStop& stop : parts_.stops) names.emplace_back(stop.name);
      JoinPlatforms(names, positions_, stationOf);
    }
    feedStation_ = std::move(stationOf);
  }

  // The network's stations: the stations of the feed, joined into complexes by the rule the
  // network's import joins them by, and numbered in stops.txt's order of the stops that are
  // stations. A complex is its first parent's station, with every platform of its parents.
  void NumberStations(const std::vector<FeedTransfer>& transfers) {
    std::vector<std::string_view> names;
    // The views point into parts_.stops, so that list must not grow or have its names changed
    // while they are in use.
    names.reserve(parts_.stops.size());
    for (const TimedStop& stop : parts_.stops) names.emplace_back(stop.name);
    // Each ride is a pattern's stops turned into feed stations, with repeats in a row made one:
    // stations 4, 4, 7, 4 give 4, 7, 4. A pattern that stays within one station links no two
    // stations and is left out.
    std::vector<std::vector<std::int32_t>> rides;
    for (const Pattern& pattern : parts_.patterns) {
      std::vector<std::int32_t> ride;
      const auto stops = std::span<const TimedStopId>(parts_.patternStops)
                             .subspan(static_cast<std::size_t>(pattern.firstStop),
                                      static_cast<std::size_t>(pattern.stopCount));
      for (const TimedStopId stop : stops) {
        const std::int32_t station = feedStation_[stop.index()];
        if (ride.empty() || ride.back() != station) ride.push_back(station);
      }
      if (ride.size() >= 2) rides.push_back(std::move(ride));
    }
    ComplexJoin join = JoinComplexes({names, positions_, feedStation_, rides, transfers});
    // Maps the stop that stands for a complex to its station number, -1 until the first stop of
    // that complex comes by. If stops 0 to 3 have tops 2, 3, 2 and 3, top 2 becomes station 0 with
    // stops 0 and 2, and top 3 becomes station 1 with stops 1 and 3.
    std::vector<std::int32_t> number(parts_.stops.size(), -1);
    for (std::size_t i = 0; i < parts_.stops.size(); ++i) {
      const auto top = static_cast<std::size_t>(join.station[i]);
      if (number[top] < 0) {
        number[top] = static_cast<std::int32_t>(parts_.stations.size());
        parts_.stations.push_back(TimedStation{parts_.stops[top].id, parts_.stops[top].name, {}});
      }
      parts_.stops[i].station = TimedStationId(number[top]);
      // The station from before the join is kept as the parent, so the parents within one complex
      // can still be told apart.
      parts_.stops[i].parent = TimedStopId(feedStation_[i]);
      parts_.stations[static_cast<std::size_t>(number[top])].stops.emplace_back(static_cast<std::int32_t>(i));
    }
    stationPosition_.resize(parts_.stations.size());
    for (const auto& [first, middle] : join.middle)
      stationPosition_[static_cast<std::size_t>(number[static_cast<std::size_t>(first)])] = middle;
    // Stations the join gave no middle take the first position found among their stops, the feed
    // station's before the stop's own. A station where none is found stays without one.
    for (std::size_t i = 0; i < parts_.stops.size(); ++i) {
      auto& position = stationPosition_[parts_.stops[i].station.index()];
      const auto feedStation = static_cast<std::size_t>(feedStation_[i]);
      if (!position) position = positions_[feedStation] ? positions_[feedStation] : positions_[i];
    }
  }

  void Routes() {
    const Table table = NeedTable(feed_, "routes.txt", "a timetable");
    const int id = NeedColumn(*table, "route_id");
    const int type = NeedColumn(*table, "route_type");
    const int shortName = table->Column("route_short_name");
    const int longName = table->Column("route_long_name");
    while (NextRow(*table)) {
      const std::int32_t mode = WholeNumber(*table, NeedField(*table, type, "route_type"), "route_type");
      // Routes not kept stay in routes_ with -1. That tells a trip of another mode from a trip
      // naming a route that is not there, and lets a repeated route_id be caught whatever its
      // mode.
      const bool kept = std::find(routeTypes_.begin(), routeTypes_.end(), mode) != routeTypes_.end();
      const std::string_view routeId = Printable(*table, NeedField(*table, id, "route_id"), "route_id");
      std::int32_t index = -1;
      if (kept) {
        index = static_cast<std::int32_t>(parts_.routes.size());
        parts_.routes.push_back(TimedRoute{
            std::string(routeId), std::string(Printable(*table, table->Field(shortName), "route_short_name")),
            std::string(Printable(*table, table->Field(longName), "route_long_name"))});
      }
      if (!routes_.emplace(std::string(routeId), index).second) {
        throw Fault{table->ErrorHere("route_id " + Quoted(routeId) + " is there twice")};
      }
    }
  }

  // Finds the service or adds a new one, so that calendar.txt and calendar_dates.txt fill the same
  // record. The reference points into parts_.services and holds only until a later call adds a
  // service.
  Service& ServiceNamed(std::string_view id) {
    const auto [found, added] =
        services_.emplace(std::string(id), static_cast<std::int32_t>(parts_.services.size()));
    if (added) {
      Service service;
      service.id = id;
      parts_.services.push_back(std::move(service));
    }
    return parts_.services[static_cast<std::size_t>(found->second)];
  }

  void Calendar() {
    const Table table = OpenTable(feed_, "calendar.txt");
    if (!table) return;
    const int id = NeedColumn(*table, "service_id");
    static constexpr std::array<std::string_view, 7> kDays{"monday", "tuesday",  "wednesday", "thursday",
                                                           "friday", "saturday", "sunday"};
    std::array<int, 7> days{};
    for (std::size_t d = 0; d < kDays.size(); ++d) days[d] = NeedColumn(*table, kDays[d]);
    const int start = NeedColumn(*table, "start_date");
    const int end = NeedColumn(*table, "end_date");
    while (NextRow(*table)) {
      Service& service = ServiceNamed(Printable(*table, NeedField(*table, id, "service_id"), "service_id"));
      // A range in order means an earlier row has set it. This rests on a new Service starting
      // with firstDay after lastDay, and on the check below, which lets no row leave them that
      // way.
      if (service.firstDay <= service.lastDay) {
        throw Fault{table->ErrorHere("service_id " + Quoted(service.id) + " is there twice")};
      }
      for (std::size_t d = 0; d < kDays.size(); ++d) {
        const std::string_view field = table->Field(days[d]);
        if (field != "0" && field != "1") {
          throw Fault{table->ErrorHere(std::string(kDays[d]) + " " + Quoted(field) + " is not 0 or 1")};
        }
        // Monday is bit 0 and Sunday bit 6, so Monday to Friday gives 31 and the weekend 96.
        if (field == "1") service.weekdays = static_cast<std::uint8_t>(service.weekdays | (1U << d));
      }
      service.firstDay = NeedDate(*table, start, "start_date");
      service.lastDay = NeedDate(*table, end, "end_date");
      if (service.lastDay < service.firstDay) {
        throw Fault{table->ErrorHere("end_date comes before start_date")};
      }
      serviceLine_[service.id] = {table->FileName(), table->Line()};
    }
  }

  void CalendarDates() {
    const Table table = OpenTable(feed_, "calendar_dates.txt");
    if (!table) return;
    const int id = NeedColumn(*table, "service_id");
    const int date = NeedColumn(*table, "date");
    const int type = NeedColumn(*table, "exception_type");
    while (NextRow(*table)) {
      Service& service = ServiceNamed(Printable(*table, NeedField(*table, id, "service_id"), "service_id"));
      const std::int32_t day = NeedDate(*table, date, "date");
      const std::string_view kind = table->Field(type);
      if (kind == "1") {
        service.added.push_back(day);
      } else if (kind == "2") {
        service.removed.push_back(day);
      } else {
        throw Fault{table->ErrorHere("exception_type " + Quoted(kind) + " is not 1 or 2")};
      }
      // A service calendar.txt gave keeps that file's line; one found only here is known by its
      // first row.
      if (!serviceLine_.contains(service.id)) serviceLine_[service.id] = {table->FileName(), table->Line()};
    }
    // Rows may come in any order, so the days are sorted after the last one. unique drops only
    // neighbours that are equal and needs that sort before it.
    for (Service& service : parts_.services) {
      std::sort(service.added.begin(), service.added.end());
      std::sort(service.removed.begin(), service.removed.end());
      // A day both added and removed is removed, as RunsOn reads them.
      service.added.erase(std::unique(service.added.begin(), service.added.end()), service.added.end());
    }
  }

  void CheckServices() {
    if (parts_.services.empty()) {
      throw Fault{LoadError{feed_.Name() + "/calendar.txt", 0, 0,
                            "is missing, and so is calendar_dates.txt: a timetable needs one of them"}};
    }
    for (const Service& service : parts_.services) {
      // One service without a day refuses the whole feed, even if no kept trip uses it. Both
      // calendar readers leave a line for the services they name, so the lookup below finds an
      // entry.
      if (service.FirstDay() <= service.LastDay()) continue;
      const auto& [file, line] = serviceLine_[service.id];
      throw Fault{LoadError{file, static_cast<std::int32_t>(line), 0,
                            "service " + Quoted(service.id) + " runs on no day"}};
    }
  }

  void Trips() {
    const Table table = NeedTable(feed_, "trips.txt", "a timetable");
    const int id = NeedColumn(*table, "trip_id");
    const int route = NeedColumn(*table, "route_id");
    const int service = NeedColumn(*table, "service_id");
    const int headsign = table->Column("trip_headsign");
    // Trips with the same headsign share one text in parts_.headsigns, and this map finds its
    // index. A trip without a headsign keeps -1.
    IdIndex headsigns;
    while (NextRow(*table)) {
      const std::int32_t routeIndex =
          KnownId(*table, routes_, NeedField(*table, route, "route_id"), "route", "routes.txt");
      const std::string_view serviceId = NeedField(*table, service, "service_id");
      const auto foundService = services_.find(serviceId);
      if (foundService == services_.end()) {
        throw Fault{table->ErrorHere("service " + Quoted(serviceId) +
                                     " is in neither calendar.txt nor calendar_dates.txt")};
      }
      TripRow trip{routeIndex, foundService->second, -1, static_cast<std::int32_t>(table->Line())};
      const std::string_view sign = Printable(*table, table->Field(headsign), "trip_headsign");
      if (!sign.empty()) {
        const auto [found, added] =
            headsigns.emplace(std::string(sign), static_cast<std::int32_t>(parts_.headsigns.size()));
        if (added) parts_.headsigns.emplace_back(sign);
        trip.headsign = found->second;
      }
      const std::string_view tripId = NeedField(*table, id, "trip_id");
      if (!trips_.emplace(std::string(tripId), static_cast<std::int32_t>(feedTrips_.size())).second) {
        throw Fault{table->ErrorHere("trip_id " + Quoted(tripId) + " is there twice")};
      }
      feedTrips_.push_back(trip);
    }
    // One list per trip, empty where frequencies.txt names none, so that AddTrip can index it
    // whether or not the feed has that file.
    frequencies_.resize(feedTrips_.size());
  }

  std::int32_t KnownTrip(const CsvTable& table, std::string_view id) const {
    return KnownId(table, trips_, id, "trip", "trips.txt");
  }

  std::int32_t KnownStop(const CsvTable& table, std::string_view id, std::string_view column) const {
    return KnownId(table, stops_, id, column, "stops.txt");
  }

  // A trip may have several rows, say for the peak and the evening, and AddTrip takes them all. A
  // trip without any runs once, at the time stop_times.txt gives.
  void Frequencies() {
    const Table table = OpenTable(feed_, "frequencies.txt");
    if (!table) return;
    const int trip = NeedColumn(*table, "trip_id");
    const int start = NeedColumn(*table, "start_time");
    const int end = NeedColumn(*table, "end_time");
    const int headway = NeedColumn(*table, "headway_secs");
    while (NextRow(*table)) {
      const std::int32_t index = KnownTrip(*table, NeedField(*table, trip, "trip_id"));
      Frequency frequency{NeedTime(*table, start, "start_time"), NeedTime(*table, end, "end_time"),
                          WholeNumber(*table, NeedField(*table, headway, "headway_secs"), "headway_secs")};
      if (frequency.headway <= 0) {
        throw Fault{
            table->ErrorHere("headway_secs " + std::to_string(frequency.headway) + " is not more than 0")};
      }
      if (frequency.end <= frequency.start) throw Fault{table->ErrorHere("end_time is not after start_time")};
      frequencies_[static_cast<std::size_t>(index)].push_back(frequency);
    }
  }

  // Collects the calls of the kept trips, brings each trip's together in order of sequence, and
  // hands them to AddTrip one trip at a time. Patterns are built after the last trip, since any
  // trip may still fall into a group begun earlier.
  void StopTimes() {
    const Table table = NeedTable(feed_, "stop_times.txt", "a timetable");
    const int trip = NeedColumn(*table, "trip_id");
    const int stop = NeedColumn(*table, "stop_id");
    const int sequence = NeedColumn(*table, "stop_sequence");
    const int arrival = NeedColumn(*table, "arrival_time");
    const int departure = NeedColumn(*table, "departure_time");
    std::vector<Call> calls;
    while (NextRow(*table)) {
      Call call;
      call.trip = KnownTrip(*table, NeedField(*table, trip, "trip_id"));
      call.stop = KnownStop(*table, NeedField(*table, stop, "stop_id"), "stop");
      call.sequence = WholeNumber(*table, NeedField(*table, sequence, "stop_sequence"), "stop_sequence");
      call.arrival = TimeField(*table, arrival, "arrival_time");
      call.departure = TimeField(*table, departure, "departure_time");
      // One time given alone stands for both, a stop without a dwell. When both are missing they
      // stay negative for Interpolate, and being equal they pass the order check below.
      if (call.arrival < 0) call.arrival = call.departure;
      if (call.departure < 0) call.departure = call.arrival;
      call.line = static_cast<std::int32_t>(table->Line());
      if (call.departure < call.arrival) {
        throw Fault{table->ErrorHere("departure_time comes before arrival_time")};
      }
      // A call of a mode not read is dropped only here, after its checks, so a faulty row is
      // refused whatever its trip's mode.
      if (feedTrips_[static_cast<std::size_t>(call.trip)].route >= 0) calls.push_back(call);
    }
    std::stable_sort(calls.begin(), calls.end(), [](const Call& a, const Call& b) {
      return a.trip != b.trip ? a.trip < b.trip : a.sequence < b.sequence;
    });
    const std::string fileName = table->FileName();
    std::vector<TripTimes> byPattern;
    for (std::size_t begin = 0; begin < calls.size();) {
      std::size_t end = begin;
      while (end < calls.size() && calls[end].trip == calls[begin].trip) ++end;
      // After the sort a trip's calls are one unbroken run. The span is not a copy: the missing
      // times are filled in calls itself.
      AddTrip(fileName, std::span<Call>(calls).subspan(begin, end - begin));
      begin = end;
    }
    BuildPatterns();
  }

  // Times missing between two known ones are shared out evenly over the stops between.
  static void Interpolate(const std::string& fileName, std::span<Call> calls) {
    // The two ends must be known, since the sharing out below starts from index 0 and needs a
    // known time after each gap.
    for (const Call* end : {&calls.front(), &calls.back()}) {
      if (end->arrival < 0) {
        throw Fault{LoadError{fileName, end->line, 0, "the first and last stop of a trip need their times"}};
      }
    }
    std::size_t known = 0;
    for (std::size_t i = 1; i < calls.size(); ++i) {
      if (calls[i].arrival < 0) continue;
      // The share goes by the number of stops, not by distance, with fractions dropped: leaving at
      // 100 and next known at 200 three stops on, the two between get 133 and 166. The product is
      // taken in 64 bits so that it cannot overflow.
      for (std::size_t j = known + 1; j < i; ++j) {
        const auto from = static_cast<std::int64_t>(calls[known].departure);
        const auto to = static_cast<std::int64_t>(calls[i].arrival);
        const auto at = static_cast<std::int32_t>(from + (to - from) * static_cast<std::int64_t>(j - known) /
                                                             static_cast<std::int64_t>(i - known));
        calls[j].arrival = at;
        calls[j].departure = at;
      }
      known = i;
    }
  }

  // Checks one trip's calls, already in order of sequence, and files the trip under its route and
  // stops as a departure time and a profile of offsets. The missing times are filled before the
  // times' order is checked, so that the check can compare each pair of neighbours.
  void AddTrip(const std::string& fileName, std::span<Call> calls) {
    for (std::size_t i = 1; i < calls.size(); ++i) {
      if (calls[i].sequence == calls[i - 1].sequence) {
        throw Fault{
            LoadError{fileName, calls[i].line, 0,
                      "stop_sequence " + std::to_string(calls[i].sequence) + " of the trip is there twice"}};
      }
    }
    Interpolate(fileName, calls);
    for (std::size_t i = 1; i < calls.size(); ++i) {
      if (calls[i].arrival < calls[i - 1].departure) {
        throw Fault{LoadError{fileName, calls[i].line, 0, "the trip arrives before it left the stop before"}};
      }
    }
    // A trip with a single stop takes nobody anywhere and makes no Trip. It leaves only here, so
    // the checks above hold for it too.
    if (calls.size() < 2) return;
    const std::int32_t first = calls.front().departure;
    // Every offset, the last stop's departure included, is kept in 16 bits.
    if (calls.back().departure - first > std::numeric_limits<std::uint16_t>::max()) {
      throw Fault{LoadError{fileName, calls.back().line, 0, "the trip runs longer than 18 hours"}};
    }
    const TripRow& trip = feedTrips_[static_cast<std::size_t>(calls.front().trip)];
    std::vector<std::int32_t> stops;
    std::vector<std::uint16_t> offsets;
    for (std::size_t i = 0; i < calls.size(); ++i) {
      stops.push_back(calls[i].stop);
      // The first arrival is written as 0, since an arrival ahead of the first departure would
      // make a negative offset. A trip leaving at 1000, standing from 1300 to 1330 and ending at
      // 1600 gives 0, 0, 300, 330, 600, 600.
      offsets.push_back(static_cast<std::uint16_t>(i == 0 ? 0 : calls[i].arrival - first));
      offsets.push_back(static_cast<std::uint16_t>(calls[i].departure - first));
    }
    const auto& frequencies = frequencies_[static_cast<std::size_t>(calls.front().trip)];
    std::vector<std::int32_t> departures;
    if (frequencies.empty()) {
      departures.push_back(first);
    } else {
      // With frequencies, the trip's own first departure serves only to make the offsets, and the
      // trip leaves at these times instead. From 21600 to 25200 every 600 gives six departures,
      // 21600 to 24600, as the end itself is left out.
      for (const Frequency& frequency : frequencies) {
        for (std::int32_t at = frequency.start; at < frequency.end; at += frequency.headway)
          departures.push_back(at);
      }
    }
    auto& group = groups_[{trip.route, std::move(stops)}];
    const std::int32_t profile = ProfileOf(group.profiles, offsets);
    for (const std::int32_t departure : departures) {
      group.trips.push_back(Trip{departure, ProfileId(profile), ServiceId(trip.service), trip.headsign});
      // Counts a call for each departure at each stop, though trips of one profile share their
      // stored times.
      parts_.stopTimes += static_cast<std::int64_t>(calls.size());
    }
  }

  // Gives equal offsets one profile. The map belongs to a group, so profiles are shared only among
  // trips of the same route and stops, while the numbers run on through all groups as indices into
  // parts_.profileStart. Until Compact runs, those starts are positions in wide_.
  std::int32_t ProfileOf(std::map<std::vector<std::uint16_t>, std::int32_t>& profiles,
                         const std::vector<std::uint16_t>& offsets) {
    const auto [found, added] =
        profiles.emplace(offsets, static_cast<std::int32_t>(parts_.profileStart.size()));
    if (added) {
      parts_.profileStart.push_back(static_cast<std::int32_t>(wide_.size()));
      wide_.insert(wide_.end(), offsets.begin(), offsets.end());
    }
    return found->second;
  }

  // Each route's trips of one stop sequence, in order of first departure, split where one would
  // overtake another, so that within a pattern the trips' times at every stop keep their order.
  void BuildPatterns() {
    for (auto& [key, group] : groups_) {
      std::stable_sort(group.trips.begin(), group.trips.end(),
                       [](const Trip& a, const Trip& b) { return a.firstDeparture < b.firstDeparture; });
      const auto count = static_cast<std::int32_t>(key.second.size());
      std::vector<std::vector<Trip>> lanes;
      // Compares two trips at each arrival and departure, two values a stop. Equal times pass, so
      // two trips that run together may share a lane.
      const auto notBefore = [&](const Trip& earlier, const Trip& later) {
        for (std::int32_t i = 0; i < 2 * count; ++i) {
          const auto at = [&](const Trip& t) {
            return t.firstDeparture + wide_[static_cast<std::size_t>(parts_.profileStart[t.profile.index()]) +
                                            static_cast<std::size_t>(i)];
          };
          if (at(later) < at(earlier)) return false;
        }
        return true;
      };
      // A trip joins the first lane whose last trip it does not overtake; the last is enough to
      // test, as the lane is in order at every stop. Trips leaving at 0, 60 and 120 and arriving
      // at 600, 500 and 700 make two lanes: the second opens its own, and the third joins the
      // first.
      for (const Trip& trip : group.trips) {
        auto lane = std::find_if(lanes.begin(), lanes.end(),
                                 [&](const std::vector<Trip>& l) { return notBefore(l.back(), trip); });
        if (lane == lanes.end()) {
          lanes.emplace_back();
          lane = std::prev(lanes.end());
        }
        lane->push_back(trip);
      }
      // A lane becomes a pattern with its own copy of the stops. Its trips go into parts_.trips as
      // one unbroken run, which firstTrip and tripCount rely on.
      for (const auto& lane : lanes) {
        Pattern pattern;
        pattern.route = TimedRouteId(key.first);
        pattern.firstStop = static_cast<std::int32_t>(parts_.patternStops.size());
        pattern.stopCount = count;
        pattern.firstTrip = static_cast<std::int32_t>(parts_.trips.size());
        pattern.tripCount = static_cast<std::int32_t>(lane.size());
        for (const std::int32_t stop : key.second) parts_.patternStops.emplace_back(stop);
        parts_.trips.insert(parts_.trips.end(), lane.begin(), lane.end());
        parts_.patterns.push_back(pattern);
      }
    }
    groups_.clear();
    // This has to wait until all lanes are made, because notBefore reads times through
    // profileStart as positions in wide_.
    Compact();
  }

  // The profiles' arrival and departure pairs made arrivals and dwells.
  void Compact() {
    // Goes upwards and reads the next profile's start before that one is rewritten, while it is
    // still a position in wide_. Profiles of 3 and 2 stops start at 0 and 6 in wide_, and at 0 and
    // 3 in arrivals.
    for (std::size_t p = 0; p < parts_.profileStart.size(); ++p) {
      const auto begin = static_cast<std::size_t>(parts_.profileStart[p]);
      const std::size_t end = p + 1 < parts_.profileStart.size()
                                  ? static_cast<std::size_t>(parts_.profileStart[p + 1])
                                  : wide_.size();
      parts_.profileStart[p] = static_cast<std::int32_t>(parts_.arrivals.size());
      for (std::size_t at = begin; at < end; at += 2) {
        const std::int32_t dwell = wide_[at + 1] - wide_[at];
        // A dwell of kLongDwell or more is kept in full in longDwells, under its index in dwells,
        // and its byte holds kLongDwell as the sign to look there. The index is taken before the
        // byte is added, so it is that byte's own.
        if (dwell >= kLongDwell) {
          parts_.longDwells.emplace_back(static_cast<std::int32_t>(parts_.dwells.size()), dwell);
          parts_.dwells.push_back(kLongDwell);
        } else {
          parts_.dwells.push_back(static_cast<std::uint8_t>(dwell));
        }
        parts_.arrivals.push_back(wide_[at]);
      }
    }
    wide_ = {};
  }

  // transfers.txt is read whole before its rows are taken: the rule that joins complexes reads
  // them, and which rows are changes within a station and which walks rests on the join.
  void Transfers() {
    std::vector<FeedTransfer> rows;
    std::vector<std::int64_t> rowLines;
    std::string fileName;
    if (const Table table = OpenTable(feed_, "transfers.txt")) {
      fileName = table->FileName();
      const int from = NeedColumn(*table, "from_stop_id");
      const int to = NeedColumn(*table, "to_stop_id");
      const int type = NeedColumn(*table, "transfer_type");
      const int minTime = table->Column("min_transfer_time");
      while (NextRow(*table)) {
        // A row that leaves out either stop is passed over, not refused.
        if (table->Field(from).empty() || table->Field(to).empty()) continue;
        FeedTransfer row;
        row.from = KnownStop(*table, table->Field(from), "from_stop_id");
        row.to = KnownStop(*table, table->Field(to), "to_stop_id");
        const std::string_view typeText = table->Field(type);
        row.type = typeText.empty() ? 0 : WholeNumber(*table, typeText, "transfer_type");
        if (row.type < 0 || row.type > 3) {
          throw Fault{table->ErrorHere("transfer_type " + Quoted(typeText) + " is not 0, 1, 2 or 3")};
        }
        const std::string_view timeText = table->Field(minTime);
        // An empty field leaves minSeconds at its default, which the steps below take to be
        // negative. A time of 0 is therefore a given one and not a missing one.
        if (!timeText.empty()) {
          row.minSeconds = WholeNumber(*table, timeText, "min_transfer_time");
          if (row.minSeconds < 0)
            throw Fault{table->ErrorHere("min_transfer_time " + Quoted(timeText) + " is negative")};
          if (row.minSeconds > kMostTransferSeconds) {
            throw Fault{table->ErrorHere("min_transfer_time " + Quoted(timeText) + " is more than a day (" +
                                         std::to_string(kMostTransferSeconds) + " seconds)")};
          }
        }
        rows.push_back(row);
        rowLines.push_back(table->Line());
      }
    }
    // Gives each stop its network station, which the loop below compares, and settles how many
    // stations there are, so walks can be sized only after it.
    NumberStations(rows);
    parts_.walks.resize(parts_.stations.size());
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> stopRules;
    // Rows between two parents of one station, or from one to itself, by their stops.
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> parentRules;
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> walks;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const std::int32_t a = rows[r].from;
      const std::int32_t b = rows[r].to;
      const std::int32_t kind = rows[r].type;
      const std::int32_t seconds = rows[r].minSeconds;
      const TimedStationId stationA = parts_.stops[static_cast<std::size_t>(a)].station;
      const TimedStationId stationB = parts_.stops[static_cast<std::size_t>(b)].station;
      if (stationA == stationB) {
        // -1 forbids the change. Type 2 asks for its time, or 0 if the row has none, and types 0
        // and 1 give 0 even where the row has a time.
        const std::int32_t change = kind == 3 ? -1 : kind == 2 ? std::max(seconds, 0) : 0;
        // A stop that is its own feed station counts as a parent. Both ends must be one for a
        // parent rule; a row between a parent and a platform goes with the stop rules. In either
        // map a later row for the same two stops replaces an earlier one.
        const bool isStation =
            feedStation_[static_cast<std::size_t>(a)] == a && feedStation_[static_cast<std::size_t>(b)] == b;
        if (isStation) {
          parentRules[{a, b}] = change;
        } else {
          stopRules[{a, b}] = change;
        }
        continue;
      }
      // Between stations, type 3 means only that this row gives no walk. It does not take away one
      // that another row gives between the same stations.
      if (kind == 3) continue;
      std::int32_t walk = seconds;
      if (walk < 0) {
        const auto fault = [&](const std::string& message) {
          return Fault{LoadError{fileName, static_cast<std::int32_t>(rowLines[r]), 0, message}};
        };
        // The walk is measured between the stops themselves, and a stop without a position borrows
        // its station's.
        const auto& p = stationPosition_[stationA.index()];
        const auto& q = stationPosition_[stationB.index()];
        const auto& pa =
            positions_[static_cast<std::size_t>(a)] ? positions_[static_cast<std::size_t>(a)] : p;
        const auto& pb =
            positions_[static_cast<std::size_t>(b)] ? positions_[static_cast<std::size_t>(b)] : q;
        if (!pa || !pb) throw fault("a walk without min_transfer_time needs its stops' positions");
        // Rounded up to whole seconds: 250 metres at 80 a minute take 187.5 seconds, which makes
        // 188.
        const double walkSeconds = std::ceil(GreatCircleMetres(*pa, *pb) / kWalkMetresPerSecond);
        // The test is written this way round so that a result that is not a number is refused too.
        // It must come before the cast, which is undefined for a value that does not fit 32 bits.
        if (!(walkSeconds <= kMostTransferSeconds))
          throw fault("the walk between its stops would take more than a day");
        walk = static_cast<std::int32_t>(walkSeconds);
      }
      // Rows between different stops may join the same two stations, and the shortest walk stands
      // for them all. A row gives one direction; the way back needs a row of its own.
      const auto [found, added] = walks.emplace(std::pair{stationA.value(), stationB.value()}, walk);
      if (!added) found->second = std::min(found->second, walk);
    }
    // The maps give the rules out in order of from and then to, each pair once, and the walks by
    // station likewise, whatever the order of the rows.
    for (const auto& [key, seconds] : stopRules)
      parts_.stopRules.push_back(TransferRule{key.first, key.second, seconds});
    for (const auto& [key, seconds] : parentRules) {
      parts_.parentRules.push_back(TransferRule{key.first, key.second, seconds});
    }
    for (const auto& [key, seconds] : walks) {
      parts_.walks[static_cast<std::size_t>(key.first)].push_back(Walk{TimedStationId(key.second), seconds});
    }
  }

  // The trips of one route that call at the same stops in the same order, with the number of each
  // profile they use.
  struct Group {
    std::vector<Trip> trips;
    std::map<std::vector<std::uint16_t>, std::int32_t> profiles;
  };

  const FeedSource& feed_;
  const std::vector<std::int32_t>& routeTypes_;
  TimetableParts parts_;
  IdIndex stops_;
  IdIndex routes_;
  IdIndex services_;
  IdIndex trips_;
  std::vector<std::optional<LatLon>> positions_;        // per stop
  std::vector<std::optional<LatLon>> stationPosition_;  // per station
  std::vector<std::int32_t> feedStation_;  // per stop: its station as the feed gives it, before any join
  // Per service_id, the file and line to name when the service turns out to run on no day.
  std::unordered_map<std::string, std::pair<std::string, std::int64_t>> serviceLine_;
  std::vector<TripRow> feedTrips_;
  std::vector<std::vector<Frequency>> frequencies_;
  // Keyed by route and stop sequence. The map is ordered, so patterns come out by route index and
  // then by stops, and the same feed gives the same numbering.
  std::map<std::pair<std::int32_t, std::vector<std::int32_t>>, Group> groups_;
  // While reading: per profile, per stop, the arrival and the departure after the first departure.
  std::vector<std::uint16_t> wide_;
};

}  // namespace

// Only a Fault becomes a LoadError; other exceptions, such as running out of memory, pass on to
// the caller. The first problem ends the import, and nothing of a half-read feed is returned.
std::variant<Timetable, LoadError> ReadTimetable(const FeedSource& feed,
                                                 const std::vector<std::int32_t>& routeTypes) {
  try {
    return Reader(feed, routeTypes).Run();
  } catch (const Fault& fault) {
    return fault.error;
  }
}

}  // namespace velquon::gtfs
