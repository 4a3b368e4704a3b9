#include "network/station_search.h"

#include <algorithm>
#include <array>

namespace velquon {

namespace {

constexpr std::array kWaysBestFirst{
    NameMatch::Name,         NameMatch::NamePrefix,     NameMatch::Pinyin,       NameMatch::Initials,
    NameMatch::PinyinPrefix, NameMatch::InitialsPrefix, NameMatch::NameSubstring};

}  // namespace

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
    return static_cast<int>(a.way) < static_cast<int>(b.way);
  });
  return found;
}

}  // namespace velquon
