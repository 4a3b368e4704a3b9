#pragma once
// The largest figures a network may hold, whoever made it (a network file, a feed's import). They
// lie far above any real network and are chosen so that no figure the programs add up can
// overflow: a route rides at most six lines, each no farther than a whole line, and walks at
// most five times, so its metres stay below 2^31 and its minutes below 2^15 (the engine keeps
// minutes in 16 bits; it checks this against its own number of changes). The map's size bounds
// what the window draws.

#include <cstdint>

namespace velquon {

// A line from its first stop to its last: 10,000 km and 5,000 minutes (more than three days).
inline constexpr std::int32_t kMostLineMetres = 10'000'000;
inline constexpr std::int32_t kMostLineMinutes = 5'000;
// A walk between two stations: 100 km and 500 minutes.
inline constexpr std::int32_t kMostWalkMetres = 100'000;
inline constexpr std::int32_t kMostWalkMinutes = 500;
// What a change of line may cost: an hour, and 10 km or 50 stops as what it is worth when routes
// are compared.
inline constexpr std::int32_t kMostChangeMinutes = 60;
inline constexpr std::int32_t kMostChangeMetres = 10'000;
inline constexpr std::int32_t kMostChangeStops = 50;
// The map's width and height, in pixels at scale 1.
inline constexpr std::int32_t kMostMapPixels = 10'000;

// A timetable written in the network file. Its times of day run from 00:00 to 48:00 of the
// service day: a trip may run on into the next day, and no further, since a journey on a day takes
// the trips of that day and of the day before. A trip from its first stop to its last takes at
// most what the timetable's 16-bit running times hold (18 hours); a headway is at most a day and a
// dwell at most an hour. The departures and their calls bound what the timetable holds in memory
// (a real subway runs some 20,000 trips and 600,000 stop_times a day).
inline constexpr std::int32_t kMostTimetableSeconds = 48 * 3600;
inline constexpr std::int32_t kMostTripSeconds = 65'535;
inline constexpr std::int32_t kMostHeadwayMinutes = 1'440;
inline constexpr std::int32_t kMostDwellSeconds = 3'600;
inline constexpr std::int64_t kMostTimetableDepartures = 2'000'000;
inline constexpr std::int64_t kMostTimetableCalls = 20'000'000;

}  // namespace velquon
