#pragma once
// Times of day as feeds write them: H:MM:SS or HH:MM:SS counted from noon minus twelve hours of
// the service day, so a night service runs on past 24:00:00 ("25:10:00").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velquon::gtfs {

// The seconds since the service day's start, or nothing when the text is not such a time.
[[nodiscard]] std::optional<std::int32_t> ParseFeedTime(std::string_view text);

// "HH:MM:SS", the hours going on past 23.
[[nodiscard]] std::string FeedTimeText(std::int32_t seconds);

}  // namespace velquon::gtfs
