#pragma once
// A timetable written by hand in the network file: its times of day and dates as the file writes
// them, and the rules it must meet (docs/network-format.md, "The timetable"). The rules are
// checked after the network's own, so the lines it names are whole and within their limits.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "network/network_checks.h"
#include "network/network_description.h"

namespace velquon {

// The days of the week as a service names them, Monday first (bit 0 of its weekdays).
inline constexpr std::array<std::string_view, 7> kWeekdayNames{"mon", "tue", "wed", "thu",
                                                               "fri", "sat", "sun"};

// The seconds of the service day a time written "HH:MM" or "HH:MM:SS" stands for, its hours going
// on past 23 ("25:10"), or nothing for any other text. Whether it is within the day's range is the
// checks' to say.
[[nodiscard]] std::optional<std::int32_t> ParseClockTime(std::string_view text);

// "HH:MM", or "HH:MM:SS" where the seconds are not 0: what ParseClockTime reads back.
[[nodiscard]] std::string ClockTimeText(std::int32_t seconds);

// The day of a date written "YYYY-MM-DD", or nothing for any other text or a date that does not
// exist.
[[nodiscard]] std::optional<std::int32_t> ParseDateText(std::string_view text);

// The seconds a trip of the line takes from its first stop to its last: its hops' minutes and
// the dwell at every stop between.
[[nodiscard]] std::int64_t TripSeconds(const LineDescription& line, std::int32_t dwellSeconds);

// The first rule the network's written timetable breaks, naming its element as
// "timetable.service.2.to", "timetable.line.0.band.1" or "timetable.line.3.trips.0.at.4"; nothing
// for a network without one, or one that keeps them all.
[[nodiscard]] std::optional<CheckError> CheckWrittenTimetable(const NetworkDescription& network);

}  // namespace velquon
