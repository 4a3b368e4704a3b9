#pragma once
// A network written as a GTFS feed other planners load: each line a frequency-based service with
// one template trip each way, the stations at their map positions, the walks as transfers, the
// readings and Latin names as translations, and the fare as a price for every pair of stations.
// What the feed cannot hold is listed in docs/gtfs.md.

#include "network/gtfs/feed_source.h"
#include "network/network_description.h"

namespace velquon::gtfs {

// The feed's files by name. The network must have passed the network checks.
[[nodiscard]] FeedFiles ExportFeed(const NetworkDescription& network);

// The platform stop of a station that the template trips call at: the station's id and this.
inline constexpr std::string_view kPlatformSuffix = ":platform";

}  // namespace velquon::gtfs
