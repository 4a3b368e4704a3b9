#include "network/station_search.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>

#include "network/utf8_text.h"

namespace velquon {

namespace {

// The window's ranking of the ways a name or reading can match.
constexpr std::array kWaysBestFirst{
    NameMatch::Name,         NameMatch::NamePrefix,     NameMatch::Pinyin,       NameMatch::Initials,
    NameMatch::PinyinPrefix, NameMatch::InitialsPrefix, NameMatch::NameSubstring};

std::size_t RankOf(NameMatch way) {
  return static_cast<std::size_t>(std::find(kWaysBestFirst.begin(), kWaysBestFirst.end(), way) -
                                  kWaysBestFirst.begin());
}

}  // namespace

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

std::string ReadingOf(std::string_view text) {
  std::string reading;
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return {};
    if (c == ' ' || c == '\'' || c == '-') continue;
    reading.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return reading;
}

bool NamesStation(const Station& station, NameMatch way, std::string_view text, std::string_view reading) {
  if (text.empty()) return false;
  switch (way) {
    case NameMatch::Key:
      return station.key == text;
    case NameMatch::LooseKey: {
      const std::optional<MapPoint> point = ParsePointText(text);
      return point && point->x == station.x && point->y == station.y;
    }
    case NameMatch::Name:
      return station.name == text;
    case NameMatch::NamePrefix:
      return station.name.starts_with(text);
    case NameMatch::NameSubstring:
      return station.name.find(text) != std::string::npos;
    case NameMatch::Pinyin:
      return !reading.empty() && station.pinyin == reading;
    case NameMatch::Initials:
      return !reading.empty() && station.initials == reading;
    case NameMatch::PinyinPrefix:
      return !reading.empty() && station.pinyin.starts_with(reading);
    case NameMatch::InitialsPrefix:
      return !reading.empty() && station.initials.starts_with(reading);
  }
  return false;
}

std::vector<const Station*> StationsNamed(const NetworkModel& network, NameMatch way, std::string_view text) {
  const std::string reading = ReadingOf(text);
  std::vector<const Station*> found;
  for (const Station& station : network.Stations()) {
    if (NamesStation(station, way, text, reading)) found.push_back(&station);
  }
  return found;
}

std::vector<StationCompletion> CompleteStationName(const NetworkModel& network, std::string_view text) {
  const std::string reading = ReadingOf(text);
  std::vector<StationCompletion> found;
  for (const Station& station : network.Stations()) {
    const auto* way = std::find_if(kWaysBestFirst.begin(), kWaysBestFirst.end(),
                                   [&](NameMatch w) { return NamesStation(station, w, text, reading); });
    if (way != kWaysBestFirst.end()) found.push_back({&station, *way});
  }
  std::stable_sort(found.begin(), found.end(), [](const StationCompletion& a, const StationCompletion& b) {
    return RankOf(a.way) < RankOf(b.way);
  });
  return found;
}

ClosestStations FindClosestStations(const NetworkModel& network, std::string_view typed, std::size_t count) {
  const std::span<const Station> stations = network.Stations();
  const std::optional<MapPoint> point = ParsePointText(typed);
  const std::string reading = ReadingOf(typed);
  ClosestStations closest;
  closest.by = point                    ? Closeness::Position
               : typed.starts_with("(") ? Closeness::Key
               : !reading.empty()       ? Closeness::Reading
                                        : Closeness::Name;
  const std::size_t typedLength = DecodeUtf8(typed).size();
  // Compared as (shared, distance): more shared first, then the nearer; a first value above 0 is
  // too far to offer.
  std::vector<std::pair<long, long>> closeness(stations.size());
  for (std::size_t i = 0; i < stations.size(); ++i) {
    const Station& station = stations[i];
    switch (closest.by) {
      case Closeness::Position: {
        const long dx = station.x - point->x;
        const long dy = station.y - point->y;
        closeness[i] = {0, dx * dx + dy * dy};
        break;
      }
      case Closeness::Key:
        closeness[i] = {0, static_cast<long>(EditDistance(typed, station.key))};
        break;
      case Closeness::Reading: {
        // Pinyin as typed, mistyped or begun: the nearest of the reading, its initials and as
        // much of the reading as was typed. Nearer than half of what was typed, or not offered.
        const std::size_t distance =
            std::min({EditDistance(reading, station.pinyin), EditDistance(reading, station.initials),
                      EditDistance(reading, std::string_view(station.pinyin).substr(0, reading.size()))});
        closeness[i] = {2 * distance < reading.size() ? 0 : 1, static_cast<long>(distance)};
        break;
      }
      case Closeness::Name: {
        // Characters: the most found in order in the name, the nearer name among equals. Less
        // than half of what was typed, or not offered.
        const std::size_t shared = CommonSubsequenceLength(typed, station.name);
        const bool like = shared > 0 && 2 * shared >= typedLength;
        closeness[i] = {like ? -static_cast<long>(shared) : 1,
                        static_cast<long>(EditDistance(typed, station.name))};
        break;
      }
    }
  }
  std::vector<std::size_t> order(stations.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return closeness[a] < closeness[b]; });
  for (std::size_t i = 0; i < order.size() && closest.stations.size() < count; ++i) {
    if (closeness[order[i]].first > 0) break;
    closest.stations.push_back(&stations[order[i]]);
  }
  return closest;
}

}  // namespace velquon
