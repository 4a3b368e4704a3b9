/*
 * Turns a timetable, and the network it belongs to, into the text of GTFS tables, stored by file
 * name in the caller's map. The writer's constructor first works out what the tables share: the
 * network station that an id belongs to, the stops that trips call at, and the id each stop is
 * written under. Stops, stop times and stop rules take their stop ids from that one list, so a
 * reference in one table finds its row in another. The calendar, its exceptions and the transfers
 * are added only when they have a row.
 */
#include "network/gtfs/timetable_export.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "network/gtfs/csv_writer.h"
#include "network/gtfs/feed_export.h"
#include "network/gtfs/feed_time.h"

namespace velquon::gtfs {

namespace {

// "YYYYMMDD", as calendar.txt writes a date.
std::string FeedDate(std::int32_t day) {
  // The cuts at 0, 5 and 8 rely on a four-digit year and one separator after year and month:
  // "2024-03-09" becomes "20240309".
  const std::string text = DateText(day);
  return text.substr(0, 4) + text.substr(5, 2) + text.substr(8, 2);
}

// The route a line of several was read from: "ROUTE" of "ROUTE-2" (feed_import's naming).
std::string RouteOfNumberedLine(const std::string& line) {
  // Only the last dash counts, so "A-B-12" gives "A-B". A line with no dash, or with nothing
  // before or after it, has no numbered form and gives an empty text.
  const std::size_t dash = line.rfind('-');
  if (dash == std::string::npos || dash == 0 || dash + 1 == line.size()) return {};
  for (std::size_t i = dash + 1; i < line.size(); ++i) {
    // The cast matters for bytes of UTF-8 text: isdigit is undefined for a negative char.
    if (std::isdigit(static_cast<unsigned char>(line[i])) == 0) return {};
  }
  return line.substr(0, dash);
}

// Keeps references to its three inputs, so they must outlive it. What the constructor derives is
// not changed afterwards, which is why the writing methods are const.
class TimetableWriter {
 public:
  TimetableWriter(const NetworkDescription& network, const Timetable& timetable,
                  const TimetableExportContext& context)
      : network_(network), timetable_(timetable), context_(context) {
    // emplace keeps the first entry, so an id listed twice stays with the station that comes first
    // in the network.
    for (std::size_t i = 0; i < network.stations.size(); ++i) {
      stationAt_.emplace(network.stations[i].id, i);
      for (const PlatformDescription& p : network.stations[i].platforms) platformOwner_.emplace(p.id, i);
    }
    // One flag per stop of the timetable. A stop found only in patterns without trips stays
    // unmarked and gets no row for being called at.
    called_.assign(timetable.Stops().size(), false);
    for (std::size_t p = 0; p < timetable.Patterns().size(); ++p) {
      if (timetable.Patterns()[p].tripCount == 0) continue;
      for (const TimedStopId stop : timetable.StopsOf(PatternId(static_cast<std::int32_t>(p))))
        called_[stop.index()] = true;
    }
    // A stop that is its own station (its own parent) is called at as its station's one
    // platform, as the network's own feed writes it; the station keeps the id.
    for (const TimedStop& stop : timetable.Stops()) {
      // Without the suffix a stop S that is its own parent would share its stop_id with the
      // station row S. The list is indexed as the timetable's stops are.
      stopIds_.push_back(stop.id == timetable.At(stop.parent).id ? stop.id + std::string(kPlatformSuffix)
                                                                 : stop.id);
    }
  }

  // Entries of files under other names are left alone, so the caller may have put other tables
  // there already.
  void Write(FeedFiles& files) const {
    files["stops.txt"] = Stops();
    files["routes.txt"] = Routes();
    WriteTrips(files);
    WriteCalendar(files);
    WriteTransfers(files);
  }

 private:
  // The network's station a timetable's station belongs to: the one of its id, or the one it is a
  // platform of (a complex joined from several parent stations); -1 for none.
  [[nodiscard]] std::ptrdiff_t OwnerOf(const TimedStation& station) const {
    // The station ids are asked first, so an id that is both a station's and a platform's counts
    // as the station.
    if (const auto found = stationAt_.find(station.id); found != stationAt_.end())
      return static_cast<std::ptrdiff_t>(found->second);
    if (const auto found = platformOwner_.find(station.id); found != platformOwner_.end())
      return static_cast<std::ptrdiff_t>(found->second);
    return -1;
  }

  // Sorts the timetable's stations by the network station that owns them, then writes the
  // network's stations in their order, each followed by its stops, and last the stations that no
  // network station owns.
  [[nodiscard]] std::string Stops() const {
    CsvWriter stops(
        {"stop_id", "stop_name", "stop_lat", "stop_lon", "location_type", "parent_station", "zone_id"});
    // Holds the ids that already have a row; only their presence is asked. It keeps the network's
    // platforms, written last for each station, from repeating a stop_id.
    std::map<std::string, bool, std::less<>> written;
    // Writes the called stops of one station directly under that station's id, all at the place it
    // is given.
    const auto children = [&](const TimedStation& station, const StationPlace& place) {
      for (const TimedStopId id : station.stops) {
        if (!called_[id.index()]) continue;
        const TimedStop& stop = timetable_.At(id);
        stops.Row(
            {stopIds_[id.index()], stop.name, place.latitude, place.longitude, "0", station.id, place.zone});
        written[stopIds_[id.index()]] = true;
      }
    };
    const auto called = [&](const TimedStation& station) {
      for (const TimedStopId id : station.stops) {
        if (called_[id.index()]) return true;
      }
      return false;
    };
    // A complex's further parent stations stay stations of their own, as the feed had them, each
    // with its own stops; reading the feed joins them again by their name and transfers.
    const auto ownAndFurtherParents = [&](const TimedStation& station, const StationPlace& place) {
      std::vector<TimedStopId> further;  // in the order of their first stop
      for (const TimedStopId id : station.stops) {
        if (!called_[id.index()]) continue;
        const TimedStop& stop = timetable_.At(id);
        // A stop whose parent bears the station's own id goes straight under the station. Any
        // other parent is noted once, however many stops name it, and gets its row below.
        if (timetable_.At(stop.parent).id == station.id) {
          stops.Row({stopIds_[id.index()], stop.name, place.latitude, place.longitude, "0", station.id,
                     place.zone});
          written[stopIds_[id.index()]] = true;
        } else if (std::find(further.begin(), further.end(), stop.parent) == further.end()) {
          further.push_back(stop.parent);
        }
      }
      for (const TimedStopId parentId : further) {
        const TimedStop& parent = timetable_.At(parentId);
        // The parent's row comes before the stops that name it. It has no coordinates of its own
        // in the timetable, so it takes those of the network's station.
        stops.Row({parent.id, parent.name, place.latitude, place.longitude, "1", "", ""});
        written[parent.id] = true;
        for (const TimedStopId id : station.stops) {
          if (!called_[id.index()] || timetable_.At(id).parent != parentId) continue;
          stops.Row({stopIds_[id.index()], timetable_.At(id).name, place.latitude, place.longitude, "0",
                     parent.id, place.zone});
          written[stopIds_[id.index()]] = true;
        }
      }
    };
    // Both lists are indexed by network station: own holds the timetable station with the same id,
    // joined those found through a platform's id.
    std::vector<std::vector<const TimedStation*>> joined(network_.stations.size());
    std::vector<const TimedStation*> own(network_.stations.size(), nullptr);
    std::vector<const TimedStation*> alone;
    for (const TimedStation& station : timetable_.Stations()) {
      const std::ptrdiff_t owner = OwnerOf(station);
      if (owner < 0) {
        // A station outside the network is kept only when a trip calls there. A network station is
        // written below in either case.
        if (called(station)) alone.push_back(&station);
      } else if (network_.stations[static_cast<std::size_t>(owner)].id == station.id) {
        own[static_cast<std::size_t>(owner)] = &station;
      } else if (called(station)) {
        joined[static_cast<std::size_t>(owner)].push_back(&station);
      }
    }
    for (std::size_t i = 0; i < network_.stations.size(); ++i) {
      const StationDescription& s = network_.stations[i];
      // The context must hold one place for each station of the network, in the same order.
      const StationPlace& place = context_.places[i];
      stops.Row({s.id, s.name, place.latitude, place.longitude, "1", "", ""});
      if (own[i] != nullptr) ownAndFurtherParents(*own[i], place);
      // A complex's further parent stations stay stations of their own, as the feed had them;
      // reading the feed joins them again by their name and transfers.
      for (const TimedStation* station : joined[i]) {
        stops.Row({station->id, station->name, place.latitude, place.longitude, "1", "", ""});
        written[station->id] = true;
        children(*station, place);
      }
      for (const PlatformDescription& p : s.platforms) {
        // What is left are platforms with no row yet, such as those no trip calls at. The
        // timetable may not know them, so they take the station's name.
        if (written.contains(p.id)) continue;
        stops.Row({p.id, s.name, place.latitude, place.longitude, "0", s.id, place.zone});
      }
    }
    for (const TimedStation* station : alone) {
      // The network knows no place for these stations, so the coordinates and the zone stay empty,
      // both here and in their stops' rows.
      stops.Row({station->id, station->name, "", "", "1", "", ""});
      children(*station, {});
    }
    return std::move(stops).Text();
  }

  // A route per route of the timetable that a trip rides, dressed as the network's line of its
  // id (or the first of its numbered lines). A line no departure rides is left out: a planner has
  // nothing to offer on it.
  [[nodiscard]] std::string Routes() const {
    // Goes through the network's lines first, so that the routes come in the order of the lines,
    // then adds the ridden routes that no line was matched to.
    CsvWriter routes({"route_id", "agency_id", "route_short_name", "route_long_name", "route_type",
                      "route_color", "route_text_color", "route_sort_order"});
    std::map<std::string, std::size_t, std::less<>> routeAt;
    for (std::size_t r = 0; r < timetable_.Parts().routes.size(); ++r)
      routeAt.emplace(timetable_.Parts().routes[r].id, r);
    std::vector<bool> written(timetable_.Parts().routes.size(), false);
    for (std::size_t l = 0; l < network_.lines.size(); ++l) {
      const std::string& line = network_.lines[l].id;
      auto found = routeAt.find(line);
      // The full id is tried before the shortened one: a route that is itself called "7-2" is
      // found as such, and only without it does line "7-2" stand for route "7".
      if (found == routeAt.end()) found = routeAt.find(RouteOfNumberedLine(line));
      // The written flag makes the first of "7-1" and "7-2" supply the row of route "7"; the
      // second is skipped.
      if (found == routeAt.end() || written[found->second] || !Rides(found->second)) continue;
      written[found->second] = true;
      const TimedRoute& route = timetable_.Parts().routes[found->second];
      std::vector<std::string> row = context_.lineRows[l];
      // Fields 0, 2 and 3 are the id, short name and long name of the header above, so a line's
      // row must be in that order and at least four fields long.
      row[0] = route.id;
      // A row borrowed from a numbered line takes both names from the route. A line with the
      // route's own id keeps its short name, and its long name too unless the route has one.
      if (route.id != line) row[2] = route.shortName;
      if (route.id != line || !route.longName.empty()) row[3] = route.longName;
      routes.Row(row);
    }
    // These routes need a row as well, because trips.txt names them. With no line to copy from,
    // they get the context's agency and fixed type and colours.
    for (std::size_t r = 0; r < written.size(); ++r) {
      if (written[r] || !Rides(r)) continue;
      const TimedRoute& route = timetable_.Parts().routes[r];
      routes.Row({route.id, context_.agency, route.shortName, route.longName, "1", "808080", "FFFFFF", ""});
    }
    return std::move(routes).Text();
  }

  // Searches all patterns until one fits, since a route may have several and some of them may hold
  // no trip.
  [[nodiscard]] bool Rides(std::size_t route) const {
    for (const Pattern& pattern : timetable_.Patterns()) {
      if (pattern.route.index() == route && pattern.tripCount > 0) return true;
    }
    return false;
  }

  // Fills both tables in one pass, so that a trip's row and its stop times carry the same id.
  void WriteTrips(FeedFiles& files) const {
    CsvWriter trips({"route_id", "service_id", "trip_id", "trip_headsign", "direction_id"});
    CsvWriter times({"trip_id", "arrival_time", "departure_time", "stop_id", "stop_sequence"});
    for (std::size_t p = 0; p < timetable_.Patterns().size(); ++p) {
      const Pattern& pattern = timetable_.Patterns()[p];
      const std::span<const TimedStopId> stops = timetable_.StopsOf(PatternId(static_cast<std::int32_t>(p)));
      const std::string& route = timetable_.At(pattern.route).id;
      for (std::int32_t t = pattern.firstTrip; t < pattern.firstTrip + pattern.tripCount; ++t) {
        const TripId trip(t);
        // The number is the trip's index in the whole timetable, not within its route: trip 41 on
        // route "7" becomes "7:41".
        const std::string id = route + ":" + std::to_string(t);
        trips.Row({route, timetable_.Services()[timetable_.At(trip).service.index()].id, id,
                   timetable_.HeadsignOf(trip), ""});
        for (std::size_t k = 0; k < stops.size(); ++k) {
          const auto position = static_cast<std::int32_t>(k);
          // These stops are all marked in called_, because this pattern has a trip, so stops.txt
          // holds the ids written here. The sequence counts from 1, the timetable's positions from
          // 0.
          times.Row({id, FeedTimeText(timetable_.Arrival(trip, position)),
                     FeedTimeText(timetable_.Departure(trip, position)), stopIds_[stops[k].index()],
                     std::to_string(k + 1)});
        }
      }
    }
    files["trips.txt"] = std::move(trips).Text();
    files["stop_times.txt"] = std::move(times).Text();
  }

  void WriteCalendar(FeedFiles& files) const {
    CsvWriter calendar({"service_id", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday",
                        "sunday", "start_date", "end_date"});
    CsvWriter dates({"service_id", "date", "exception_type"});
    bool ranged = false;
    bool excepted = false;
    for (const Service& s : timetable_.Services()) {
      // A first day after the last day means that the service has no weekly range; it is then
      // given by its added dates alone.
      if (s.firstDay <= s.lastDay) {
        // Bit 0 is Monday and bit 6 Sunday: weekdays of 0x1F give 1,1,1,1,1,0,0.
        const auto day = [&](unsigned bit) { return (s.weekdays & (1U << bit)) != 0 ? "1" : "0"; };
        calendar.Row({s.id, day(0), day(1), day(2), day(3), day(4), day(5), day(6), FeedDate(s.firstDay),
                      FeedDate(s.lastDay)});
        ranged = true;
      }
      // Exception type 1 adds the service on a date, and type 2 takes it away.
      for (const std::int32_t added : s.added) dates.Row({s.id, FeedDate(added), "1"});
      for (const std::int32_t removed : s.removed) dates.Row({s.id, FeedDate(removed), "2"});
      excepted = excepted || !s.added.empty() || !s.removed.empty();
    }
    if (ranged) files["calendar.txt"] = std::move(calendar).Text();
    if (excepted) files["calendar_dates.txt"] = std::move(dates).Text();
  }

  // The change times and forbidden changes between stops and between stations, then every walk,
  // each as transfers.txt had it: type 2 with its seconds, type 3 for a forbidden change.
  void WriteTransfers(FeedFiles& files) const {
    CsvWriter transfers({"from_stop_id", "to_stop_id", "transfer_type", "min_transfer_time"});
    bool any = false;
    const auto rule = [&](const std::string& from, const std::string& to, std::int32_t seconds) {
      // Negative seconds mark a forbidden change and leave the time empty, while 0 is a real
      // change time and is written as type 2 with "0".
      transfers.Row({from, to, seconds < 0 ? "3" : "2", seconds < 0 ? "" : std::to_string(seconds)});
      any = true;
    };
    const TimetableParts& parts = timetable_.Parts();
    for (const TransferRule& r : parts.stopRules) {
      const auto from = static_cast<std::size_t>(r.from);
      const auto to = static_cast<std::size_t>(r.to);
      // A stop that no trip calls at may have no row in stops.txt, so a rule that names one is
      // dropped.
      if (called_[from] && called_[to]) rule(stopIds_[from], stopIds_[to], r.seconds);
    }
    // A parent's id is the station's, or a complex's further parent's, as stops.txt writes them.
    for (const TransferRule& r : parts.parentRules)
      rule(parts.stops[static_cast<std::size_t>(r.from)].id, parts.stops[static_cast<std::size_t>(r.to)].id,
           r.seconds);
    // The outer index of walks is the station walked from; each entry names the station walked to.
    for (std::size_t s = 0; s < parts.walks.size(); ++s) {
      for (const Walk& walk : parts.walks[s])
        rule(parts.stations[s].id, timetable_.At(walk.to).id, walk.seconds);
    }
    if (any) files["transfers.txt"] = std::move(transfers).Text();
  }

  const NetworkDescription& network_;
  const Timetable& timetable_;
  const TimetableExportContext& context_;
  std::map<std::string, std::size_t, std::less<>> stationAt_;
  std::map<std::string, std::size_t, std::less<>> platformOwner_;
  // Indexed by stop, as is stopIds_ below.
  std::vector<bool> called_;
  std::vector<std::string> stopIds_;
};

}  // namespace

void ExportTimetable(const NetworkDescription& network, const Timetable& timetable,
                     const TimetableExportContext& context, FeedFiles& files) {
  // The writer lives only for this statement, so the references it keeps cannot outlast the
  // caller's arguments.
  TimetableWriter(network, timetable, context).Write(files);
}

}  // namespace velquon::gtfs
