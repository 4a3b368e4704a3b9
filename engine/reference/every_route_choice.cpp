/*
 * Tries every journey and keeps the best for each criterion. Both ends of the query are widened to
 * the stations one walk away, VisitEveryRoute runs between each pair of ends, and its callback
 * adds the end walks to the route's figures, drops what does not count and compares the rest with
 * the best so far. Comparison uses figures with change costs added while the answer holds the
 * plain ones, so two sets of choices are kept in step.
 */
#include "engine/reference/every_route_choice.h"

#include <limits>
#include <string>

namespace velquon {

EveryRouteAnswers ChooseOverEveryRoute(const LineLists& lines, std::string_view startKey,
                                       std::string_view destKey, DestinationLine rule,
                                       std::span<const KeyedWalk> walks, const KeyedChangeCosts& costs) {
  EveryRouteAnswers answers;
  // Per criterion, the chosen route's figures with its changes weighed, what later routes are
  // compared with.
  std::array<RouteChoice, kCriterionCount> weighed;
  // Overwritten whenever the Distance choice is replaced, so after the last visit it belongs to
  // the final one.
  std::int32_t riddenByDistance = 0;
  std::string journey;
  // The stations a journey may ride from or to, each with the walk that joins it to the end.
  struct End {
    std::string_view key;
    const KeyedWalk* walk = nullptr;
  };
  const auto endsAt = [&](std::string_view key, std::string_view other) {
    // The station itself comes first, with a null walk, so journeys without an end walk are found
    // first.
    std::vector<End> ends{{key, nullptr}};
    for (const KeyedWalk& walk : walks) {
      if (walk.from != key && walk.to != key) continue;
      const std::string_view there = walk.from == key ? walk.to : walk.from;
      // A walk straight to the other end is left out, since it would leave nothing to ride.
      if (there != other) ends.push_back({there, &walk});
    }
    return ends;
  };
  if (startKey == destKey) return answers;
  const std::vector<End> froms = endsAt(startKey, destKey);
  const std::vector<End> tos = endsAt(destKey, startKey);
  for (const End& from : froms) {
    for (const End& to : tos) {
      // Two walks can meet at one station, and there is no ride between them then.
      if (from.key == to.key) continue;
      const bool plain = from.walk == nullptr && to.walk == nullptr;
      VisitEveryRoute(
          lines, from.key, to.key, rule,
          [&](const VisitedRoute& route) {
            // Counted before the tests below, so the count includes routes that are not takeable.
            if (plain) ++answers.routeCount;
            std::int32_t metres = route.metres;
            // Summed in 32 bits, so that a total past 32767 is seen by the limit test before it is
            // narrowed.
            std::int32_t minutes = route.minutes;
            std::int32_t walked = route.walkedMetres;
            journey.clear();
            for (const KeyedWalk* walk : {from.walk, to.walk}) {
              if (walk == nullptr) continue;
              metres += walk->metres;
              minutes += walk->minutes;
              walked += walk->metres;
            }
            // The route's path begins at the far end of the walk, so the start key is put in front
            // without standing twice in a row, which would read as a change.
            if (from.walk != nullptr) journey += startKey;
            journey += route.path;
            if (to.walk != nullptr) journey += destKey;
            // A journey longer than the answers' minutes hold is not weighed
            // (engine/rounds/round_route_engine.h).
            if (!route.takeable || minutes > std::numeric_limits<std::int16_t>::max() ||
                !IsCountedRoute(metres, static_cast<std::int16_t>(minutes), journey, destKey))
              return;
            std::int16_t transfers = 0;
            std::int16_t stops = 0;
            CountTransfersAndStops(journey, transfers, stops);
            // Only the stops are kept from the count over the keys; the route's own number of
            // changes replaces the other.
            transfers = route.transfers;
            // With a cost of 500 metres a change, 10000 metres and 2 changes are compared as 11000
            // but reported as 10000.
            const std::int32_t weighedMetres = metres + costs.metres * transfers;
            const auto weighedStops = static_cast<std::int16_t>(stops + costs.stops * transfers);
            for (std::size_t c = 0; c < kCriterionCount; ++c) {
              RouteChoice& choice = answers.choices[c];
              // Zero metres means nothing is chosen yet, so the first journey that counts is taken
              // without a comparison.
              if (choice.chosenMetres != 0 &&
                  !IsBetterRoute(kAllCriteria[c], weighedMetres, static_cast<std::int16_t>(minutes),
                                 transfers, weighedStops, weighed[c]))
                continue;
              choice.chosenMetres = metres;
              choice.chosenMinutes = static_cast<std::int16_t>(minutes);
              choice.chosenPath = journey;
              choice.chosenTransfers = transfers;
              choice.chosenStops = stops;
              // Copied after the plain figures are set, then the two weighed ones are put over
              // them; later journeys must meet weighed figures, not plain ones.
              weighed[c] = choice;
              weighed[c].chosenMetres = weighedMetres;
              weighed[c].chosenStops = weighedStops;
              if (kAllCriteria[c] == RouteCriterion::Distance) riddenByDistance = metres - walked;
            }
          },
          walks, costs);
    }
  }
  for (RouteChoice& choice : answers.choices) {
    if (choice.chosenMetres != 0) choice.shortestMetres = riddenByDistance;
  }
  return answers;
}

std::vector<KeyedWalk> KeyedWalksOf(const NetworkModel& network) {
  // The network's order is kept, because it decides the order in which the ends are tried.
  std::vector<KeyedWalk> walks;
  for (const WalkLink& walk : network.Walks()) {
    walks.push_back({network.At(walk.from).key, network.At(walk.to).key, walk.metres,
                     static_cast<std::int16_t>(walk.minutes)});
  }
  return walks;
}

KeyedChangeCosts KeyedChangeCostsOf(const NetworkModel& network) {
  const ChangeCostsInfo& info = network.ChangeCosts();
  KeyedChangeCosts costs{info.metres, info.stops, {}};
  for (const Station& station : network.Stations()) {
    const std::int32_t minutes = info.MinutesAt(station.id);
    // Stations whose changes take no extra minutes get no entry.
    if (minutes != 0) costs.minutesAt.emplace(station.key, static_cast<std::int16_t>(minutes));
  }
  return costs;
}

}  // namespace velquon
