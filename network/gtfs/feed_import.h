#pragma once
// A GTFS feed read as a network: its rail and metro lines, their stations, the walks between
// stations, the names' readings, the fare where one flat fare applies, and the stations placed on
// the map. The rules are written down in docs/gtfs.md.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "network/gtfs/feed_source.h"
#include "network/input_file.h"
#include "network/network_description.h"
#include "network/network_file.h"

namespace velquon::gtfs {

struct ImportOptions {
  // The route_type values read: tram, metro, rail and monorail unless told otherwise.
  std::vector<std::int32_t> routeTypes{0, 1, 2, 12};
  std::int32_t mapWidth = 988;  // the map the stations are placed on, in pixels
  std::int32_t mapHeight = 701;
  // How much of the feed (or the network file) is read before it is refused.
  InputLimits limits;
};

struct ImportedNetwork {
  NetworkDescription network;
  // One line saying what was left out (routes with no trips, stations no trip calls at) and
  // whether no fare is known; empty when nothing was.
  std::string warning;
};

// The network, or the first fault of the feed: its file, its line and what is wrong. Nothing is
// returned half read.
[[nodiscard]] std::variant<ImportedNetwork, LoadError> ImportFeed(const FeedSource& feed,
                                                                  const ImportOptions& options = {});

}  // namespace velquon::gtfs
