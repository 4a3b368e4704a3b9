#include "window/flow/journey_legs.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>

namespace velquon {

namespace {

// A line holds the route's trips where its id is the route's id, or that id and a number.
bool IsLineOfRoute(std::string_view lineId, std::string_view routeId) {
  if (!lineId.starts_with(routeId)) return false;
  return lineId.size() == routeId.size() || lineId[routeId.size()] == '-';
}

// The stations a ride calls at from boarding to alighting, in the network; empty where one is not
// the network's. A stop of a station right after another of it is one call.
std::vector<StationId> RiddenStations(const TimedJourneys& journeys, const timed::TimedLeg& leg) {
  const Timetable& timetable = journeys.Schedule();
  const std::span<const TimedStopId> stops = timetable.StopsOf(timetable.PatternOf(leg.trip));
  std::vector<StationId> stations;
  const int step = leg.boardPosition <= leg.alightPosition ? 1 : -1;
  for (std::int32_t at = leg.boardPosition;; at += step) {
    const StationId station =
        journeys.NetworkStation(timetable.At(stops[static_cast<std::size_t>(at)]).station);
    if (!station.valid()) return {};
    if (stations.empty() || stations.back() != station) stations.push_back(station);
    if (at == leg.alightPosition) break;
  }
  return stations;
}

// The ride along the line of `entry` from it, in the direction `step`, when the line's next
// entries that way are the stations in order.
std::optional<ChosenLeg> RideFrom(const NetworkModel& network, const Entry& entry, int step,
                                  const std::vector<StationId>& stations) {
  const std::span<const Entry> list = network.EntriesOf(entry.slot);
  const auto board = static_cast<std::ptrdiff_t>(entry.index);
  const auto alight = board + step * static_cast<std::ptrdiff_t>(stations.size() - 1);
  if (alight < 0 || alight >= static_cast<std::ptrdiff_t>(list.size())) return std::nullopt;
  for (std::size_t k = 1; k < stations.size(); ++k) {
    if (list[static_cast<std::size_t>(board + step * static_cast<std::ptrdiff_t>(k))].station != stations[k])
      return std::nullopt;
  }
  ChosenLeg ride;
  ride.line = entry.slot;
  ride.board = entry.id;
  ride.alight = list[static_cast<std::size_t>(alight)].id;
  // A hop's figures stand on the entry before it in the list.
  std::int32_t minutes = 0;
  for (auto e = std::min(board, alight); e < std::max(board, alight); ++e) {
    ride.metres += list[static_cast<std::size_t>(e)].metresToNext;
    minutes += list[static_cast<std::size_t>(e)].minutesToNext;
  }
  ride.minutes =
      static_cast<std::int16_t>(std::min<std::int32_t>(minutes, std::numeric_limits<std::int16_t>::max()));
  return ride;
}

std::optional<ChosenLeg> RideOf(const NetworkModel& network, const TimedJourneys& journeys,
                                const timed::TimedLeg& leg) {
  const std::vector<StationId> stations = RiddenStations(journeys, leg);
  if (stations.size() < 2) return std::nullopt;
  const Timetable& timetable = journeys.Schedule();
  const std::string& route = timetable.At(timetable.At(timetable.PatternOf(leg.trip)).route).id;
  std::optional<ChosenLeg> anyLine;
  // The station's entries are in scan order, so the first line found is the first in scan order.
  for (const EntryId id : network.At(stations.front()).entries) {
    const Entry& entry = network.At(id);
    for (const int step : {1, -1}) {
      std::optional<ChosenLeg> ride = RideFrom(network, entry, step, stations);
      if (!ride) continue;
      const LineInfo* line = network.FindLine(entry.line);
      if (line != nullptr && IsLineOfRoute(line->id, route)) return ride;
      if (!anyLine) anyLine = ride;
    }
  }
  return anyLine;
}

std::optional<ChosenLeg> WalkOf(const NetworkModel& network, const TimedJourneys& journeys,
                                const timed::TimedLeg& leg) {
  const StationId from = journeys.NetworkStation(leg.walkFrom);
  const StationId to = journeys.NetworkStation(leg.walkTo);
  if (!from.valid() || !to.valid()) return std::nullopt;
  ChosenLeg walk;
  walk.walk = true;
  walk.board = network.At(from).entries.front();
  walk.alight = network.At(to).entries.front();
  for (const WalkLink& link : network.Walks()) {
    if ((link.from == from && link.to == to) || (link.from == to && link.to == from))
      walk.metres = link.metres;
  }
  const std::int32_t seconds = leg.arrives - leg.departs;
  walk.minutes = static_cast<std::int16_t>(
      std::min<std::int32_t>((seconds + 59) / 60, std::numeric_limits<std::int16_t>::max()));
  return walk;
}

}  // namespace

std::optional<std::vector<ChosenLeg>> NetworkLegsOf(const NetworkModel& network,
                                                    const TimedJourneys& journeys,
                                                    const timed::TimedJourney& journey) {
  std::vector<ChosenLeg> legs;
  for (const timed::TimedLeg& leg : journey.legs) {
    std::optional<ChosenLeg> step =
        leg.walk ? WalkOf(network, journeys, leg) : RideOf(network, journeys, leg);
    if (!step) return std::nullopt;
    legs.push_back(*step);
  }
  return legs;
}

}  // namespace velquon
