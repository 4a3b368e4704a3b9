#pragma once
// A weekday timetable on a named benchmark network (bench/network_generator.h), as a GTFS feed
// read by the program's own reader: every line a route run both ways, trips every 2 to 10
// minutes by time band from 05:00 to past midnight, a change of 2 minutes at a station where lines
// meet, and the network's walks as transfers.txt rows.

#include <string_view>

#include "network/gtfs/feed_source.h"

namespace velquon::bench {

// The feed's files; the service runs on every weekday of 2027. With hopJitterSeconds, each hop of
// each trip runs up to that many seconds longer (the same on every run), so that no two trips
// share their times: the compact form's worst case.
[[nodiscard]] gtfs::FeedFiles MetroTimetableFeed(std::string_view network, int hopJitterSeconds = 0);

}  // namespace velquon::bench
