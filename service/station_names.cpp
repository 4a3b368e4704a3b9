#include "service/station_names.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "network/route_path.h"
#include "network/station_labels.h"
#include "network/station_search.h"

namespace velquon::service {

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
  if (text.empty()) return {NameMatch::Key, {}};
  if (const Station* station = network.FindByKey(text)) return {NameMatch::Key, {station}};
  // Real networks give one name to several stations (two "86 St" in different boroughs): an exact
  // name names all of them, and the rider picks one by its key.
  if (std::vector<const Station*> named = StationsNamed(network, NameMatch::Name, text); !named.empty())
    return {NameMatch::Name, std::move(named)};
  // A form the programs print to tell such stations apart, "86 St [Q]" or "Dyckman St (588,92)".
  if (std::vector<const Station*> labelled = StationsLabelled(network, text); !labelled.empty())
    return {NameMatch::Name, std::move(labelled)};
  if (const std::optional<MapPoint> point = ParsePointText(text)) {
    // Nine digits at most each, so both fit the model's 32-bit coordinates.
    const Station* station =
        network.FindByKey(PointKey(static_cast<std::int32_t>(point->x), static_cast<std::int32_t>(point->y)));
    return {NameMatch::LooseKey, station == nullptr ? std::vector<const Station*>{} : std::vector{station}};
  }
  // The command line's ways in the order it tries them; the first that names any station wins.
  constexpr std::array kWays{NameMatch::NamePrefix,  NameMatch::NameSubstring, NameMatch::Pinyin,
                             NameMatch::Initials,    NameMatch::PinyinPrefix,  NameMatch::LatinName,
                             NameMatch::LatinPrefix, NameMatch::LatinInitials, NameMatch::LatinWords};
  for (const NameMatch way : kWays) {
    std::vector<const Station*> found = StationsNamed(network, way, text);
    if (!found.empty()) return {way, std::move(found)};
  }
  return {NameMatch::PinyinPrefix, {}};
}

const Station* FindStation(const NetworkModel& network, std::string_view text) {
  const StationMatch match = MatchStation(network, text);
  return match.stations.size() == 1 ? match.stations.front() : nullptr;
}

std::vector<std::string> SuggestClosest(const NetworkModel& network, std::string_view typed,
                                        std::size_t count) {
  const ClosestStations closest = FindClosestStations(network, typed, count);
  const std::vector<std::string> labels = StationLabels(network);
  std::vector<std::string> names;
  for (const Station* station : closest.stations) {
    switch (closest.by) {
      case Closeness::Position:
        names.push_back(station->name + " " + station->key);
        break;
      case Closeness::Key:
        names.push_back(station->key);
        break;
      case Closeness::Reading:
      case Closeness::Name:
        names.push_back(labels[station->id.index()]);
        break;
    }
  }
  return names;
}

}  // namespace velquon::service
