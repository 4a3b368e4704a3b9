/*
 * Turns a timetable written in the network itself into in-memory GTFS tables and hands them to the
 * feed's timetable reader; a network without a written one goes to the archive reader instead. The
 * tables hang together by ids: stations and platforms give the stop ids, lines the route ids,
 * services the service ids, and the trips refer to all three. Stops come before trips because the
 * map of platforms filled with them decides where a trip calls. Each writer's text is taken after
 * its last row, since taking it moves from the writer.
 */
#include "network/gtfs/network_timetable.h"

#include <map>
#include <utility>
#include <vector>

#include "network/gtfs/csv_writer.h"
#include "network/gtfs/feed_time.h"
#include "network/gtfs/timetable_form.h"
#include "network/gtfs/timetable_import.h"
#include "network/written_timetable.h"

namespace velquon::gtfs {

namespace {

// The route_type every line of a written timetable takes: the subway's.
constexpr std::int32_t kRouteType = 1;

// "YYYYMMDD", as calendar.txt writes a date.
std::string FeedDate(std::int32_t day) {
  // The offsets step over one separator after the year and one after the month, so 2024-03-09
  // becomes 20240309.
  std::string text = DateText(day);
  return text.substr(0, 4) + text.substr(5, 2) + text.substr(8, 2);
}

}  // namespace

bool HasTimetable(const NetworkDescription& network) {
  return !network.timetableFile.empty() || network.writtenTimetable.has_value();
}

FeedFiles WrittenTimetableFeed(const NetworkDescription& network) {
  // Dereferenced without a test, so the caller must know that a written timetable is there, as
  // ReadNetworkTimetable does.
  const WrittenTimetableDescription& timetable = *network.writtenTimetable;
  FeedFiles files;
  CsvWriter agency({"agency_id", "agency_name", "agency_url", "agency_timezone"});
  agency.Row({"1", network.name, "", network.timeZone});
  files["agency.txt"] = std::move(agency).Text();

  CsvWriter stops({"stop_id", "stop_name", "parent_station"});
  std::map<std::string, std::string, std::less<>> stationName;
  std::map<std::pair<std::string, std::string>, std::string> platformOf;  // station, line
  for (const StationDescription& s : network.stations) {
    stops.Row({s.id, s.name, ""});
    stationName[s.id] = s.name;
    for (const PlatformDescription& p : s.platforms) {
      stops.Row({p.id, s.name, s.id});
      // Should two platforms of a station list the same line, the later one replaces the earlier.
      for (const std::string& line : p.lines) platformOf[{s.id, line}] = p.id;
    }
  }
  files["stops.txt"] = std::move(stops).Text();
  // A line that no platform of the station lists calls at the station's own stop. The result
  // refers either into platformOf or to the station argument itself, so that argument must outlive
  // its use.
  const auto stopOf = [&](const std::string& station, const std::string& line) -> const std::string& {
    const auto found = platformOf.find({station, line});
    return found != platformOf.end() ? found->second : station;
  };

  CsvWriter routes({"route_id", "route_short_name", "route_type"});
  std::map<std::string, const LineDescription*, std::less<>> lines;
  for (const LineDescription& line : network.lines) {
    routes.Row({line.id, line.name, std::to_string(kRouteType)});
    lines[line.id] = &line;
  }
  files["routes.txt"] = std::move(routes).Text();

  CsvWriter calendar({"service_id", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday",
                      "sunday", "start_date", "end_date"});
  CsvWriter calendarDates({"service_id", "date", "exception_type"});
  for (const TimetableServiceDescription& s : timetable.services) {
    // A service without weekdays gets no calendar.txt row and runs on its added dates alone. Bit 0
    // is Monday: weekdays 31 gives 1 for Monday to Friday and 0 for the weekend.
    if (s.weekdays != 0) {
      const auto day = [&](unsigned bit) { return (s.weekdays & (1U << bit)) != 0 ? "1" : "0"; };
      calendar.Row({s.id, day(0), day(1), day(2), day(3), day(4), day(5), day(6), FeedDate(s.firstDay),
                    FeedDate(s.lastDay)});
    }
    // In calendar_dates.txt, exception_type 1 adds the service on a date and 2 takes it away.
    for (const std::int32_t added : s.added) calendarDates.Row({s.id, FeedDate(added), "1"});
    for (const std::int32_t removed : s.removed) calendarDates.Row({s.id, FeedDate(removed), "2"});
  }
  files["calendar.txt"] = std::move(calendar).Text();
  files["calendar_dates.txt"] = std::move(calendarDates).Text();

  CsvWriter trips({"route_id", "service_id", "trip_id", "trip_headsign"});
  CsvWriter times({"trip_id", "arrival_time", "departure_time", "stop_id", "stop_sequence"});
  CsvWriter frequencies({"trip_id", "start_time", "end_time", "headway_secs", "exact_times"});
  for (std::size_t i = 0; i < timetable.lines.size(); ++i) {
    const LineTimetableDescription& entry = timetable.lines[i];
    const LineDescription& line = *lines.at(entry.line);
    for (const bool backward : {false, true}) {
      // Both passes the test in either round; a one-way entry passes only in the round whose flag
      // matches its direction.
      const bool rides = entry.direction == TimetableDirection::Both ||
                         (entry.direction == TimetableDirection::Backward) == backward;
      if (!rides) continue;
      const std::size_t n = line.stations.size();
      const auto stationAt = [&](std::size_t k) -> const std::string& {
        return line.stations[backward ? n - 1 - k : k];
      };
      // Hop k leads from the k-th station ridden to the next. With n = 4 there are hops 0 to 2,
      // and riding backward hop 0 is line.hops[2], between the last two stations of the line.
      const auto hopAt = [&](std::size_t k) -> const HopDescription& {
        return line.hops[backward ? n - 2 - k : k];
      };
      const std::string& lastEnd = backward ? line.firstEnd : line.lastEnd;
      const std::string headsign = lastEnd.empty() ? stationName[stationAt(n - 1)] : lastEnd;
      // One trip per service of the entry and direction, leaving at 00:00 and run at each
      // departure: a band as a frequency, an explicit trip as a band of one departure.
      std::map<std::string, std::string, std::less<>> tripOf;
      // Writes the trip and its stop times on the first call for a service and only returns the id
      // after that, so bands and explicit departures of one service share a trip. The id joins
      // entry index, direction and a running number, such as 2:b:0, which keeps it unique across
      // entries. The returned reference stays good while other services are added, because map
      // entries do not move.
      const auto trip = [&](const std::string& service) -> const std::string& {
        const auto [found, added] = tripOf.emplace(
            service, std::to_string(i) + (backward ? ":b:" : ":f:") + std::to_string(tripOf.size()));
        if (!added) return found->second;
        trips.Row({line.id, service, found->second, headsign});
        std::int32_t seconds = 0;
        for (std::size_t k = 0; k < n; ++k) {
          if (k > 0) seconds += hopAt(k - 1).minutes * 60;
          const std::string arrival = FeedTimeText(seconds);
          // Dwell is added between arrival and departure at inner stations only. Hops of 2 and 3
          // minutes with a dwell of 30 seconds arrive at 0, 120 and 330 and depart at 0, 150 and
          // 330.
          if (k > 0 && k + 1 < n) seconds += entry.dwellSeconds;
          times.Row({found->second, arrival, FeedTimeText(seconds), stopOf(stationAt(k), line.id),
                     std::to_string(k + 1)});
        }
        return found->second;
      };
      for (const TimetableBandDescription& band : entry.bands) {
        frequencies.Row({trip(band.service), FeedTimeText(band.from), FeedTimeText(band.to),
                         std::to_string(band.everyMinutes * 60), "1"});
      }
      for (const TimetableTripsDescription& list : entry.trips) {
        const std::string& id = trip(list.service);
        // A window of one second at a headway of one second holds a single start: a departure at
        // 28800 runs from 28800 to 28801.
        for (const std::int32_t at : list.departures)
          frequencies.Row({id, FeedTimeText(at), FeedTimeText(at + 1), "1", "1"});
      }
    }
  }
  files["trips.txt"] = std::move(trips).Text();
  files["stop_times.txt"] = std::move(times).Text();
  files["frequencies.txt"] = std::move(frequencies).Text();

  // A change within a station takes the network's change minutes there, between two platforms of a
  // complex their own; a walk goes either way.
  CsvWriter transfers({"from_stop_id", "to_stop_id", "transfer_type", "min_transfer_time"});
  std::map<std::string, std::int32_t, std::less<>> changeMinutes;
  for (const ChangeMinutesAt& at : network.changes.at) changeMinutes[at.station] = at.minutes;
  for (const StationDescription& s : network.stations) {
    const auto at = changeMinutes.find(s.id);
    // A station's own figure replaces the network's, even when it is 0, and 0 minutes writes no
    // row.
    const std::int32_t minutes = at != changeMinutes.end() ? at->second : network.changes.minutes;
    if (minutes > 0) transfers.Row({s.id, s.id, "2", std::to_string(minutes * 60)});
    // These rows are written even for 0 minutes. GTFS transfers are directed, hence one row each
    // way; transfer_type 2 is the kind that carries a minimum time.
    for (const PlatformChangeDescription& change : s.changes) {
      const std::string seconds = std::to_string(change.minutes * 60);
      transfers.Row({change.from, change.to, "2", seconds});
      transfers.Row({change.to, change.from, "2", seconds});
    }
  }
  for (const WalkDescription& walk : network.walks) {
    const std::string seconds = std::to_string(walk.minutes * 60);
    transfers.Row({walk.from, walk.to, "2", seconds});
    transfers.Row({walk.to, walk.from, "2", seconds});
  }
  files["transfers.txt"] = std::move(transfers).Text();
  return files;
}

std::variant<Timetable, LoadError> ReadNetworkTimetable(const std::string& networkFile,
                                                        const NetworkDescription& network) {
  if (!network.writtenTimetable) return ReadTimetableForm(networkFile, network);
  // The feed bears the network file's name so that errors point there, and the route type passed
  // is the one written to routes.txt.
  return ReadTimetable(*MemoryFeed(networkFile, WrittenTimetableFeed(network)), {kRouteType});
}

}  // namespace velquon::gtfs
