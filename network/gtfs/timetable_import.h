#pragma once
// A GTFS feed's timetable, read in a pass of its own beside the network's import: trips and
// their stop_times, frequencies (each headway a departure of its own), calendar and
// calendar_dates, and transfers.txt's change times and walks. The rules are in
// docs/route-choice.md ("Journeys at a time of day").

#include <cstdint>
#include <variant>
#include <vector>

#include "network/gtfs/feed_source.h"
#include "network/network_file.h"
#include "network/timetable.h"

namespace velquon::gtfs {

// The timetable of the trips of the route_type values given, or the first fault of the feed: its
// file, its line and what is wrong. Nothing is returned half read.
[[nodiscard]] std::variant<Timetable, LoadError> ReadTimetable(const FeedSource& feed,
                                                               const std::vector<std::int32_t>& routeTypes = {
                                                                   0, 1, 2, 12});

}  // namespace velquon::gtfs
