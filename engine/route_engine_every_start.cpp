#include <algorithm>
#include <cstddef>
#include <functional>

#include "engine/route_engine.h"

namespace velquon {

void RouteEngine::WriteAnswers(const FoundRoutes& found, QueryAnswers& answers) const {
  const ShownRouteCount shown = ShowRouteCount(found.routeCount);
  answers.routeCount = shown.value;
  answers.routeCountSaturated = shown.saturated;
  for (std::size_t c = 0; c < kCriterionCount; ++c) {
    // The criteria often choose the same route: its path is then written once.
    const std::size_t same = found.sameAs[c];
    if (same != c) {
      answers.choices[c] = answers.choices[same];
      answers.legs[c] = answers.legs[same];
    } else {
      WriteChoice(found, c, answers.choices[c], answers.legs[c]);
    }
  }
}

void RouteEngine::AnswerEveryStart(
    StationId dest, std::size_t first, std::size_t count,
    const std::function<void(StationId start, const QueryAnswers&)>& each) const {
  thread_local QueryAnswers answers;  // its paths' and legs' room serves the next start
  if (!rounds_) {
    const std::span<const Station> stations = network_->Stations();
    for (std::size_t at = first; at < std::min(stations.size(), first + count); ++at) {
      if (stations[at].id == dest) continue;
      AnswerAllCriteria(stations[at].id, dest, answers);
      each(stations[at].id, answers);
    }
    return;
  }
  rounds_->RoutesFromEveryStart(dest, kAllCriteria, first, count,
                                [&](StationId start, const FoundRoutes& found) {
                                  WriteAnswers(found, answers);
                                  each(start, answers);
                                });
}

}  // namespace velquon
