/*
 * Derives a route's transfer and stop counts from the keys of its path, and ranks a candidate's
 * figures against the chosen route's key by key. Nothing is kept between calls.
 */
#include "engine/route_choice.h"

#include <vector>

#include "network/route_path.h"

namespace velquon {

void CountTransfersAndStops(std::string_view path, std::int16_t& transfers, std::int16_t& stops) {
  const std::vector<std::string_view> keys = SplitRoutePath(path);
  int transferCount = 0;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    // Two equal neighbouring keys mark one change: A B B C gives 1 transfer and 4 - 1 - 2 = 1
    // stop, station B.
    if (IsRepeatedKey(keys[i - 1], keys[i])) ++transferCount;
  }
  transfers = static_cast<std::int16_t>(transferCount);
  // The 2 stands for start and destination, so a path of a single key would give -1.
  stops = static_cast<std::int16_t>(static_cast<int>(keys.size()) - transferCount - 2);
}

namespace {

std::int32_t Figure(RouteKey key, std::int32_t metres, std::int16_t minutes, std::int16_t transfers,
                    std::int16_t stops) {
  switch (key) {
    case RouteKey::Metres:
      return metres;
    case RouteKey::Minutes:
      return minutes;
    case RouteKey::Transfers:
      return transfers;
    case RouteKey::Stops:
      return stops;
  }
  // Reached only by a value outside the four keys; both routes then get 0, so such a key never
  // decides.
  return 0;
}

}  // namespace

bool IsBetterRoute(std::optional<RouteCriterion> criterion, std::int32_t metres, std::int16_t minutes,
                   std::int16_t transfers, std::int16_t stops, const RouteChoice& chosen) {
  if (!criterion) return false;
  for (const RouteKey key : FactsOf(*criterion).keyOrder) {
    const std::int32_t route = Figure(key, metres, minutes, transfers, stops);
    const std::int32_t best =
        Figure(key, chosen.chosenMetres, chosen.chosenMinutes, chosen.chosenTransfers, chosen.chosenStops);
    if (route != best) return route < best;
  }
  return false;
}

bool IsCountedRoute(std::int32_t metres, std::int16_t minutes, std::string_view path,
                    std::string_view destKey) {
  // The test for an empty path matters when destKey is empty too, since every string ends with an
  // empty one.
  return metres > 0 && minutes > 0 && !path.empty() && path.ends_with(destKey);
}

}  // namespace velquon
