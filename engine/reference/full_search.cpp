/*
 * Runs the stored-route search once and then picks from its lists by a linear scan for each
 * criterion. The scan goes in slot order, holding the best route so far and, separately, the
 * shortest distance.
 */
#include "engine/reference/full_search.h"

#include <string>

#include "engine/reference/route_search.h"

namespace velquon {

RouteChoice ChooseRoute(const RouteLists& routes, std::string_view destKey,
                        std::optional<RouteCriterion> criterion) {
  RouteChoice choice;
  // Counted in int: a 16-bit counter would wrap past a full set of 32767 routes and never stop.
  for (int i = 1; i <= routes.count; ++i) {
    const auto slot = static_cast<std::int16_t>(i);
    const std::int32_t metres = routes.MetresAt(slot);
    const std::int16_t minutes = routes.MinutesAt(slot);
    const std::string& path = routes.PathAt(slot);
    if (!IsCountedRoute(metres, minutes, path, destKey)) continue;

    // Kept apart from the criterion: counted routes of 5000, 4200 and 4600 metres give 4200 even
    // if the 4600 one is chosen. Zero stands for none yet.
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

QueryAnswers AnswerQueryAllCriteriaByFullSearch(const LineLists& lines, std::string_view startKey,
                                                std::string_view destKey) {
  const RouteLists routes = FindAllRoutes(lines, startKey, destKey);
  QueryAnswers answers;
  // Every stored route is in this number, including those ChooseRoute passes over.
  answers.routeCount = routes.count;
  for (std::size_t i = 0; i < kCriterionCount; ++i)
    answers.choices[i] = ChooseRoute(routes, destKey, kAllCriteria[i]);
  return answers;
}

}  // namespace velquon
