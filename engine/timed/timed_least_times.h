#pragma once
// The least time from each station to a destination station: every pattern's quickest hop between
// two of its stops, walks as transfers.txt gives them, and nothing for a change or a wait. No
// journey from a station gets to the destination sooner, so a search may leave out what cannot
// arrive before a journey it already has.

#include <cstdint>
#include <vector>

#include "network/timetable.h"

namespace velquon::timed {

// Per station, the least seconds to the destination; kUnreachable where nothing leads there.
[[nodiscard]] std::vector<std::int32_t> LeastTimesTo(const Timetable& timetable, TimedStationId to);

inline constexpr std::int32_t kUnreachable = 1 << 29;

}  // namespace velquon::timed
