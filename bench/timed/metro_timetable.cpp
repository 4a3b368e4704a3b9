/*
 * Turns a generated ride network into GTFS tables held as text, with no disk access and no random
 * source, so the same arguments give the same feed. One pass over the lines writes routes, trips
 * and stop times together, stepping a clock in seconds along each trip. That pass also counts how
 * often each station is listed, which the transfers written after it depend on. Stops, trips and
 * routes refer to each other by ids built from running numbers.
 */
#include "bench/timed/metro_timetable.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "bench/network_generator.h"

namespace velquon::bench {

namespace {

// Hours are not wrapped at midnight: 88200 becomes 24:30:00, which GTFS reads as the same service
// day, so times keep rising along a late trip.
std::string Clock(int seconds) {
  std::array<char, 16> text{};
  std::snprintf(text.data(), text.size(), "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text.data();
}

// A line's headway in minutes at a time of day: its peak headway (2 to 5 minutes) in the rush
// hours, twice it and two more (at most 10) through the day and the evening, 10 minutes early
// and late.
int HeadwayMinutes(int peak, int seconds) {
  const int hour = seconds / 3600;
  if ((hour >= 7 && hour < 9) || (hour >= 17 && hour < 19)) return peak;
  // A peak of 2 gives 6 minutes and 3 gives 8; 4 gives 10, and 5 would give 12 but is capped.
  if (hour >= 6 && hour < 21) return std::min(10, 2 * peak + 2);
  return 10;
}

// The fields joined by commas, as one row of a table.
void AddRow(std::string& table, std::initializer_list<std::string_view> fields) {
  // Fields are written unquoted, so none may contain a comma or a line break.
  bool first = true;
  for (const std::string_view field : fields) {
    if (!first) table += ',';
    first = false;
    table += field;
  }
  table += '\n';
}

// 0 to most seconds, mixed from the trip and the hop so that no two trips run alike.
int Jitter(int trip, std::size_t hop, int most) {
  // Unsigned arithmetic, so overflow wraps and the result is the same on every run. The remainder
  // by most + 1 makes most itself reachable; most must not be negative.
  std::uint32_t h = static_cast<std::uint32_t>(trip) * 2654435761U ^ static_cast<std::uint32_t>(hop) * 40503U;
  h ^= h >> 13U;
  h *= 0x5bd1e995U;
  h ^= h >> 15U;
  return static_cast<int>(h % static_cast<std::uint32_t>(most + 1));
}

constexpr int kFirstDeparture = 5 * 3600;
// Limits when a trip starts, not when it ends.
constexpr int kLastDeparture = 24 * 3600 + 30 * 60;
// Must stay below 60: it is taken out of the hop's minutes, which can be as few as 1.
constexpr int kDwellSeconds = 20;
constexpr int kChangeSeconds = 120;

}  // namespace

gtfs::FeedFiles MetroTimetableFeed(std::string_view network, int hopJitterSeconds) {
  const RideNetworkInput input = NamedNetwork(network);
  std::string stops = "stop_id,stop_name,stop_lat,stop_lon\n";
  for (std::size_t s = 0; s < input.stationCount; ++s) {
    // A hundred stations to a row: station 250 gets 0.050 and 0.002.
    const std::size_t row = s / 100;
    AddRow(stops, {"S" + std::to_string(s), "Station " + std::to_string(s),
                   std::to_string(0.001 * static_cast<double>(s % 100)),
                   std::to_string(0.001 * static_cast<double>(row))});
  }
  std::string routes = "route_id,route_short_name,route_long_name,route_type\n";
  std::string trips = "route_id,service_id,trip_id,trip_headsign\n";
  std::string stopTimes = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n";
  std::vector<int> lines(input.stationCount, 0);
  int trip = 0;
  for (std::size_t l = 0; l < input.lines.size(); ++l) {
    const std::vector<DescribedEntry>& line = input.lines[l];
    const std::string route = "L" + std::to_string(l);
    AddRow(routes, {route, route, "Line " + std::to_string(l), "1"});
    const int peak = 2 + static_cast<int>(l % 4);
    for (const DescribedEntry& entry : line) ++lines[static_cast<std::size_t>(entry.station.value())];
    for (int direction = 0; direction < 2; ++direction) {
      std::vector<std::size_t> order(line.size());
      for (std::size_t i = 0; i < line.size(); ++i) order[i] = direction == 0 ? i : line.size() - 1 - i;
      // Needs a line with at least one entry.
      const std::string headsign = "Station " + std::to_string(line[order.back()].station.value());
      // Offset the two directions and the lines, so that trips do not all leave on the minute.
      for (int departs =
               kFirstDeparture + static_cast<int>((l * 37 + static_cast<std::size_t>(direction) * 90) % 300);
           departs <= kLastDeparture; departs += HeadwayMinutes(peak, departs) * 60) {
        const std::string id = "t" + std::to_string(trip++);
        AddRow(trips, {route, "wk", id, headsign});
        int time = departs;
        for (std::size_t k = 0; k < order.size(); ++k) {
          const DescribedEntry& entry = line[order[k]];
          const int arrives = time;
          // The first and last calls have no dwell, so they arrive and depart at the same time.
          if (k > 0 && k + 1 < order.size()) time += kDwellSeconds;
          AddRow(stopTimes, {id, Clock(arrives), Clock(time), "S" + std::to_string(entry.station.value()),
                             std::to_string(k + 1)});
          if (k + 1 < order.size()) {
            // Minutes are stored on the earlier entry in line order, so the way back reads them
            // from the station it is heading to.
            const DescribedEntry& hop = direction == 0 ? entry : line[order[k + 1]];
            // A 2-minute hop from 05:00:00 arrives at 05:01:40 and, after the dwell, leaves at
            // 05:02:00.
            time += std::max<int>(hop.minutesToNext, 1) * 60 - kDwellSeconds;
            if (hopJitterSeconds > 0) time += Jitter(trip, k, hopJitterSeconds);
          }
        }
      }
    }
  }
  std::string transfers = "from_stop_id,to_stop_id,transfer_type,min_transfer_time\n";
  for (std::size_t s = 0; s < input.stationCount; ++s) {
    if (lines[s] > 1) {
      const std::string stop = "S" + std::to_string(s);
      AddRow(transfers, {stop, stop, "2", std::to_string(kChangeSeconds)});
    }
  }
  // Each walk is stored once but GTFS transfers are directed, hence two rows.
  for (const DescribedWalk& walk : input.walks) {
    const std::string a = "S" + std::to_string(walk.from.value());
    const std::string b = "S" + std::to_string(walk.to.value());
    const std::string seconds = std::to_string(std::max(walk.minutes, 1) * 60);
    AddRow(transfers, {a, b, "2", seconds});
    AddRow(transfers, {b, a, "2", seconds});
  }
  return gtfs::FeedFiles{
      {"agency.txt", "agency_name,agency_url,agency_timezone\nMetro,https://m.invalid,Europe/Paris\n"},
      {"stops.txt", stops},
      {"routes.txt", routes},
      {"trips.txt", trips},
      {"stop_times.txt", stopTimes},
      {"calendar.txt",
       "service_id,monday,tuesday,wednesday,thursday,friday,saturday,sunday,start_date,end_date\n"
       "wk,1,1,1,1,1,0,0,20270101,20271231\n"},
      {"transfers.txt", transfers}};
}

}  // namespace velquon::bench
