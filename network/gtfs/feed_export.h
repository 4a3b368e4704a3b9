#pragma once
// A network written as a GTFS feed other planners load: its own timetable where it has one, else
// each line a frequency-based service with one template trip each way, the stations at their map positions,
// the walks as transfers, the readings and Latin names as translations, and the fare as a price for every
// pair of stations. What the feed cannot hold is listed in docs/gtfs.md.

#include "network/gtfs/feed_source.h"
#include "network/network_description.h"
#include "network/timetable.h"

namespace velquon::gtfs {

// The feed's files by name. The network must have passed the network checks. With the network's
// own timetable (read for it), the feed's trips, calendar and transfers are the timetable's.
[[nodiscard]] FeedFiles ExportFeed(const NetworkDescription& network, const Timetable* timetable = nullptr);

// The platform stop of a station that the template trips call at: the station's id and this.
inline constexpr std::string_view kPlatformSuffix = ":platform";

}  // namespace velquon::gtfs
