#include "network/station_labels.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "network/station_search.h"

namespace velquon {

namespace {

std::vector<std::string_view> LineNamesAt(const NetworkModel& network, const Station& station) {
  std::vector<std::string_view> named;
  for (const LineKey line : station.lines) {
    // Two services of one route are one line to a rider.
    const std::string_view name = network.LineName(line);
    if (std::find(named.begin(), named.end(), name) == named.end()) named.push_back(name);
  }
  return named;
}

std::string_view TrimmedSpaces(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Line names compared as riders type them: ASCII letters in any case.
bool SameLineName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

// A printed form cut into its parts.
struct LabelParts {
  std::string_view name;
  std::vector<std::string_view> lines;  // empty when the form gives none
  std::optional<MapPoint> point;        // the key, where the form ends with one
};

std::optional<LabelParts> CutLabel(std::string_view text) {
  LabelParts parts;
  std::string_view rest = TrimmedSpaces(text);
  if (rest.ends_with(')')) {
    const std::size_t open = rest.rfind('(');
    if (open == std::string_view::npos || open == 0) return std::nullopt;
    parts.point = ParsePointText(rest.substr(open));
    if (!parts.point) return std::nullopt;
    rest = TrimmedSpaces(rest.substr(0, open));
  }
  if (rest.ends_with(']')) {
    const std::size_t open = rest.rfind('[');
    if (open == std::string_view::npos || open == 0) return std::nullopt;
    std::string_view inside = rest.substr(open + 1, rest.size() - open - 2);
    while (true) {
      const std::size_t comma = inside.find(',');
      const std::string_view line = TrimmedSpaces(inside.substr(0, comma));
      if (line.empty()) return std::nullopt;
      parts.lines.push_back(line);
      if (comma == std::string_view::npos) break;
      inside.remove_prefix(comma + 1);
    }
    rest = TrimmedSpaces(rest.substr(0, open));
  }
  if (!parts.point && parts.lines.empty()) return std::nullopt;
  parts.name = rest;
  if (parts.name.empty()) return std::nullopt;
  return parts;
}

}  // namespace

std::string LinesAtStation(const NetworkModel& network, const Station& station) {
  std::string names;
  for (const std::string_view name : LineNamesAt(network, station)) {
    if (!names.empty()) names += ", ";
    names += name;
  }
  return names;
}

std::vector<std::string> StationLabels(const NetworkModel& network) {
  const std::span<const Station> stations = network.Stations();
  std::map<std::string_view, int> byName;
  for (const Station& station : stations) ++byName[station.name];
  std::vector<std::string> labels;
  labels.reserve(stations.size());
  for (const Station& station : stations) {
    labels.push_back(byName[station.name] > 1 ? station.name + " [" + LinesAtStation(network, station) + "]"
                                              : station.name);
  }
  std::map<std::string_view, int> byLabel;
  for (const std::string& label : labels) ++byLabel[label];
  std::vector<std::string> told(labels);
  for (std::size_t i = 0; i < stations.size(); ++i) {
    if (byLabel[labels[i]] > 1) told[i] += " " + stations[i].key;
  }
  return told;
}

std::vector<const Station*> StationsLabelled(const NetworkModel& network, std::string_view text) {
  std::vector<const Station*> found;
  const std::optional<LabelParts> parts = CutLabel(text);
  if (!parts) return found;
  for (const Station& station : network.Stations()) {
    if (station.name != parts->name) continue;
    if (parts->point && (parts->point->x != station.x || parts->point->y != station.y)) continue;
    const std::vector<std::string_view> lines = LineNamesAt(network, station);
    const bool onEveryLine =
        std::all_of(parts->lines.begin(), parts->lines.end(), [&](std::string_view typed) {
          return std::any_of(lines.begin(), lines.end(),
                             [&](std::string_view line) { return SameLineName(typed, line); });
        });
    if (onEveryLine) found.push_back(&station);
  }
  return found;
}

}  // namespace velquon
