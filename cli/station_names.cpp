#include "cli/station_names.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>

#include "network/route_path.h"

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

const Station* FindStation(const NetworkModel& network, std::string_view text) {
  if (const Station* station = network.FindByKey(text)) return station;
  if (const Station* station = network.FindByName(text)) return station;
  const std::optional<MapPoint> point = ParsePointText(text);
  // Nine digits at most each, so both fit the model's 32-bit coordinates.
  if (point)
    return network.FindByKey(
        PointKey(static_cast<std::int32_t>(point->x), static_cast<std::int32_t>(point->y)));
  return nullptr;
}

std::vector<std::string> SuggestClosest(const NetworkModel& network, std::string_view typed,
                                        std::size_t count) {
  const std::span<const Station> stations = network.Stations();
  const std::optional<MapPoint> point = ParsePointText(typed);
  const bool byKey = !point && typed.starts_with("(");
  std::vector<long> distance(stations.size());
  for (std::size_t i = 0; i < stations.size(); ++i) {
    if (point) {
      const long dx = stations[i].x - point->x;
      const long dy = stations[i].y - point->y;
      distance[i] = dx * dx + dy * dy;
    } else {
      distance[i] = static_cast<long>(EditDistance(typed, byKey ? stations[i].key : stations[i].name));
    }
  }
  std::vector<std::size_t> order(stations.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return distance[a] < distance[b]; });
  std::vector<std::string> names;
  for (std::size_t i = 0; i < order.size() && names.size() < count; ++i) {
    const Station& s = stations[order[i]];
    if (point) {
      names.push_back(s.name + " " + s.key);
    } else {
      names.push_back(byKey ? s.key : s.name);
    }
  }
  return names;
}

std::size_t EditDistance(std::string_view a, std::string_view b) {
  const std::u32string x = DecodeUtf8(a);
  const std::u32string y = DecodeUtf8(b);
  // One row of the classic table at a time.
  std::vector<std::size_t> row(y.size() + 1);
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= x.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= y.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[y.size()];
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string points;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t point = 0;
    if (lead < 0x80) {
      length = 1;
      point = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      point = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      point = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      point = lead & 0x07;
    }
    bool wellFormed = length > 0 && i + length <= text.size();
    for (std::size_t k = 1; wellFormed && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      wellFormed = (next & 0xC0) == 0x80;
      point = (point << 6) | (next & 0x3F);
    }
    if (!wellFormed) {
      length = 1;
      point = lead;
    }
    points.push_back(point);
    i += length;
  }
  return points;
}

}  // namespace velquon::cli
