#pragma once
// What one route may add up to. A route rides at most six lines (five changes) and walks at most
// five times, and its figures are carried in fixed widths: the outputs' 16-bit minutes and stops,
// and the route engine's packed figures (engine/rounds/packed_figures.h, which asserts that these fit).
// A network whose longest line and longest walk could add up to more is refused when it is read,
// so that every network that loads is answered by the round engine.

#include <cstdint>

namespace velquon {

inline constexpr std::int64_t kMostRidesPerRoute = 6;
inline constexpr std::int64_t kMostWalksPerRoute = 5;
// Six of the longest line's metres and five of the longest walk's: below 2^27.
inline constexpr std::int64_t kMostRouteMetres = (std::int64_t{1} << 27) - 1;
// Six of the longest line's minutes and five of the longest walk's.
inline constexpr std::int64_t kMostRouteMinutes = 32767;
// Six of the longest line's entries and five more (one for each walk): below 2^16.
inline constexpr std::int64_t kMostRouteEntries = (std::int64_t{1} << 16) - 1;

}  // namespace velquon
