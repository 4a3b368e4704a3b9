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

}  // namespace velquon
