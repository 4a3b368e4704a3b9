#pragma once
// A network's own timetable written as the tables of a GTFS feed: its stations and the stops its
// trips call at, a route for each of its routes, every trip with its stop times, the calendar and
// its exceptions, and the changes, forbidden changes and walks as transfers. The rules are in
// docs/gtfs.md ("Writing a feed").

#include <string>
#include <vector>

#include "network/gtfs/feed_source.h"
#include "network/network_description.h"
#include "network/timetable.h"

namespace velquon::gtfs {

// Where a network's station stands in the feed, as stops.txt writes it: its latitude, longitude
// and fare zone ("" for none).
struct StationPlace {
  std::string latitude;
  std::string longitude;
  std::string zone;
};

// What the feed's tables need of the network: each station's place and each line's routes.txt
// row, by their index in the network; the agency the routes belong to.
struct TimetableExportContext {
  std::vector<StationPlace> places;
  std::vector<std::vector<std::string>> lineRows;
  std::string agency;
};

// stops.txt, routes.txt, trips.txt, stop_times.txt, calendar.txt, calendar_dates.txt and
// transfers.txt of the timetable, added to files. The timetable is the network's own (its stations
// named by the ids of the network's stations and complexes' platforms).
void ExportTimetable(const NetworkDescription& network, const Timetable& timetable,
                     const TimetableExportContext& context, FeedFiles& files);

}  // namespace velquon::gtfs
