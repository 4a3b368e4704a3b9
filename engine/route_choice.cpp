#include "engine/route_choice.h"

#include <array>

namespace velquon {

void CountTransfersAndStops(std::string_view path, std::int16_t& transfers, std::int16_t& stops) {
  int transferCount = 0;
  int keyCount = 0;
  std::size_t i = 0;  // 0-based here: the next character to look at
  while (i + 1 < path.size()) {
    const std::size_t p = path.find('(', i);
    if (p == std::string_view::npos) break;
    const std::size_t e = path.find(')', p);
    // A path that runs out of keys ends the count instead of starting over from the front.
    if (e == std::string_view::npos) break;
    ++keyCount;
    const std::size_t q = path.find(')', e + 1);
    if (q == std::string_view::npos) break;
    if (path.substr(p, e - p + 1) == path.substr(e + 1, q - e)) ++transferCount;
    i = e + 1;
  }
  transfers = static_cast<std::int16_t>(transferCount);
  stops = static_cast<std::int16_t>(keyCount - transferCount - 2);
}

bool IsBetterRoute(std::optional<RouteCriterion> criterion, std::int32_t metres, std::int16_t minutes,
                   std::int16_t transfers, std::int16_t stops, const RouteChoice& chosen) {
  if (!criterion) return false;
  using Keys = std::array<std::int32_t, 4>;
  Keys route{};
  Keys best{};
  switch (*criterion) {
    case RouteCriterion::Milage:
      route = {metres, transfers, stops, minutes};
      best = {chosen.chosenMetres, chosen.chosenTransfers, chosen.chosenStops, chosen.chosenMinutes};
      break;
    case RouteCriterion::Minute:
      route = {minutes, metres, transfers, stops};
      best = {chosen.chosenMinutes, chosen.chosenMetres, chosen.chosenTransfers, chosen.chosenStops};
      break;
    case RouteCriterion::Interchange:
      route = {transfers, metres, stops, minutes};
      best = {chosen.chosenTransfers, chosen.chosenMetres, chosen.chosenStops, chosen.chosenMinutes};
      break;
    case RouteCriterion::Station:
      route = {stops, metres, transfers, minutes};
      best = {chosen.chosenStops, chosen.chosenMetres, chosen.chosenTransfers, chosen.chosenMinutes};
      break;
  }
  return route < best;
}

RouteChoice ChooseRoute(const RouteLists& routes, std::string_view destKey,
                        std::optional<RouteCriterion> criterion) {
  RouteChoice choice;
  // Counted in int: a 16-bit counter would wrap past a full set of 32767 routes and never stop.
  for (int i = 1; i <= routes.count; ++i) {
    const auto slot = static_cast<std::int16_t>(i);
    const std::int32_t metres = routes.MetresAt(slot);
    const std::int16_t minutes = routes.MinutesAt(slot);
    const std::string& path = routes.PathAt(slot);
    if (metres <= 0 || minutes <= 0 || path.empty() || !path.ends_with(destKey)) continue;

    if (choice.shortestMetres == 0 || metres < choice.shortestMetres) choice.shortestMetres = metres;

    std::int16_t transfers = 0;
    std::int16_t stops = 0;
    CountTransfersAndStops(path, transfers, stops);
    if (choice.chosenMetres == 0 || IsBetterRoute(criterion, metres, minutes, transfers, stops, choice)) {
      choice.chosenMetres = metres;
      choice.chosenMinutes = minutes;
      choice.chosenPath = path;
      choice.chosenTransfers = transfers;
      choice.chosenStops = stops;
    }
  }
  return choice;
}

}  // namespace velquon
