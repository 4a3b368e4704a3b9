#include "network/gtfs/feed_time.h"

#include <array>
#include <cstdio>

namespace velquon::gtfs {

namespace {

// Digits only, at least one and at most `most` of them.
std::optional<std::int32_t> Digits(std::string_view text, std::size_t most) {
  if (text.empty() || text.size() > most) return std::nullopt;
  std::int32_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::optional<std::int32_t> ParseFeedTime(std::string_view text) {
  const std::size_t first = text.find(':');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = text.find(':', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  // Hours run past 24 for trips after midnight; three digits is more than any service day needs.
  const auto hours = Digits(text.substr(0, first), 3);
  const std::string_view minuteText = text.substr(first + 1, second - first - 1);
  const std::string_view secondText = text.substr(second + 1);
  if (minuteText.size() != 2 || secondText.size() != 2) return std::nullopt;
  const auto minutes = Digits(minuteText, 2);
  const auto seconds = Digits(secondText, 2);
  if (!hours || !minutes || !seconds || *minutes > 59 || *seconds > 59) return std::nullopt;
  return *hours * 3600 + *minutes * 60 + *seconds;
}

std::string FeedTimeText(std::int32_t seconds) {
  std::array<char, 16> text{};
  std::snprintf(text.data(), text.size(), "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text.data();
}

}  // namespace velquon::gtfs
