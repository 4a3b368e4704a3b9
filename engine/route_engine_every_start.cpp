/*
 * Answers one destination for a run of starts: the rounds find the routes, and the callback gets
 * them in one per-thread object that the next start overwrites, so it must copy what it keeps.
 */
#include <cstddef>
#include <functional>

#include "engine/route_engine.h"

namespace velquon {

void RouteEngine::AnswerEveryStart(
    StationId dest, std::size_t first, std::size_t count,
    const std::function<void(StationId start, const QueryAnswers&)>& each) const {
  thread_local QueryAnswers answers;  // its paths' and legs' room serves the next start
  rounds_->RoutesFromEveryStart(dest, kAllCriteria, first, count,
                                [&](StationId start, const FoundRoutes& found) {
                                  WriteAnswers(found, answers);
                                  each(start, answers);
                                });
}

}  // namespace velquon
