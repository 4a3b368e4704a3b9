#include "cli/station_names.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <string>
#include <utility>

#include "cli/utf8_text.h"
#include "network/route_path.h"
#include "network/station_search.h"

namespace velquon::cli {

std::optional<MapPoint> ParsePointText(std::string_view text) {
  std::string compact;
  for (const char c : text) {
    if (c != ' ' && c != '\t') compact.push_back(c);
  }
  std::string_view rest = compact;
  const bool opens = rest.starts_with('(');
  const bool closes = rest.ends_with(')');
  if (opens != closes) return std::nullopt;
  if (opens) rest = rest.substr(1, rest.size() - 2);
  const std::size_t comma = rest.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  // Nine digits at most: no position on the map needs more, and the value cannot overflow.
  const auto number = [](std::string_view digits) -> std::optional<long> {
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    long value = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    return value;
  };
  const std::optional<long> x = number(rest.substr(0, comma));
  const std::optional<long> y = number(rest.substr(comma + 1));
  if (!x || !y) return std::nullopt;
  return MapPoint{*x, *y};
}

std::string_view TrimSpaces(std::string_view text) {
  constexpr std::array<std::string_view, 3> kSpaces{" ", "\t", "\u3000"};
  const auto trimOne = [&]() {
    for (const std::string_view space : kSpaces) {
      if (text.starts_with(space)) {
        text.remove_prefix(space.size());
        return true;
      }
      if (text.ends_with(space)) {
        text.remove_suffix(space.size());
        return true;
      }
    }
    return false;
  };
  while (trimOne()) {
  }
  return text;
}

StationMatch MatchStation(const NetworkModel& network, std::string_view text) {
  if (text.empty()) return {MatchWay::Key, {}};
  if (const Station* station = network.FindByKey(text)) return {MatchWay::Key, {station}};
  if (const Station* station = network.FindByName(text)) return {MatchWay::Name, {station}};
  if (const std::optional<MapPoint> point = ParsePointText(text)) {
    // Nine digits at most each, so both fit the model's 32-bit coordinates.
    const Station* station =
        network.FindByKey(PointKey(static_cast<std::int32_t>(point->x), static_cast<std::int32_t>(point->y)));
    return {MatchWay::LooseKey, station == nullptr ? std::vector<const Station*>{} : std::vector{station}};
  }
  // The command line's ways in the order it tries them; the first that names any station wins.
  constexpr std::array<std::pair<MatchWay, NameMatch>, 5> kWays{{
      {MatchWay::Prefix, NameMatch::NamePrefix},
      {MatchWay::Substring, NameMatch::NameSubstring},
      {MatchWay::Pinyin, NameMatch::Pinyin},
      {MatchWay::Initials, NameMatch::Initials},
      {MatchWay::PinyinPrefix, NameMatch::PinyinPrefix},
  }};
  for (const auto& [way, named] : kWays) {
    std::vector<const Station*> found = StationsNamed(network, named, text);
    if (!found.empty()) return {way, std::move(found)};
  }
  return {MatchWay::PinyinPrefix, {}};
}

const Station* FindStation(const NetworkModel& network, std::string_view text) {
  const StationMatch match = MatchStation(network, text);
  return match.stations.size() == 1 ? match.stations.front() : nullptr;
}

std::vector<std::string> SuggestClosest(const NetworkModel& network, std::string_view typed,
                                        std::size_t count) {
  const std::span<const Station> stations = network.Stations();
  const std::optional<MapPoint> point = ParsePointText(typed);
  const bool byKey = !point && typed.starts_with("(");
  const std::string reading = ReadingOf(typed);
  const std::size_t typedLength = DecodeUtf8(typed).size();
  // Compared as (shared, distance): more shared first, then the nearer.
  std::vector<std::pair<long, long>> closeness(stations.size());
  for (std::size_t i = 0; i < stations.size(); ++i) {
    const Station& station = stations[i];
    if (point) {
      const long dx = station.x - point->x;
      const long dy = station.y - point->y;
      closeness[i] = {0, dx * dx + dy * dy};
    } else if (byKey) {
      closeness[i] = {0, static_cast<long>(EditDistance(typed, station.key))};
    } else if (!reading.empty()) {
      // Pinyin as typed, mistyped or begun: the nearest of the reading, its initials and as much
      // of the reading as was typed. Nearer than half of what was typed, or no suggestion.
      const std::size_t distance =
          std::min({EditDistance(reading, station.pinyin), EditDistance(reading, station.initials),
                    EditDistance(reading, std::string_view(station.pinyin).substr(0, reading.size()))});
      closeness[i] = {2 * distance < reading.size() ? 0 : 1, static_cast<long>(distance)};
    } else {
      // Characters: the most found in order in the name, the nearer name among equals. Less than
      // half of what was typed, or no suggestion.
      const std::size_t shared = CommonSubsequenceLength(typed, station.name);
      const bool like = shared > 0 && 2 * shared >= typedLength;
      closeness[i] = {like ? -static_cast<long>(shared) : 1,
                      static_cast<long>(EditDistance(typed, station.name))};
    }
  }
  std::vector<std::size_t> order(stations.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return closeness[a] < closeness[b]; });
  std::vector<std::string> names;
  for (std::size_t i = 0; i < order.size() && names.size() < count; ++i) {
    if (closeness[order[i]].first > 0) break;
    const Station& s = stations[order[i]];
    if (point) {
      names.push_back(s.name + " " + s.key);
    } else {
      names.push_back(byKey ? s.key : s.name);
    }
  }
  return names;
}

}  // namespace velquon::cli
