#include "engine/route_engine.h"

#include "engine/route_search.h"

namespace velquon {

RouteEngine::RouteEngine(const NetworkModel& network)
    : network_(&network), fast_(FastRouteEngine::Compile(network)) {}

QueryAnswer RouteEngine::Answer(std::string_view startKey, std::string_view destKey,
                                RouteCriterion criterion) const {
  if (fast_) {
    if (std::optional<QueryAnswer> answer = fast_->Answer(startKey, destKey, criterion))
      return std::move(*answer);
  }
  return AnswerQueryByFullSearch(network_->Lines(), startKey, destKey, criterion);
}

QueryAnswers RouteEngine::AnswerAllCriteria(std::string_view startKey, std::string_view destKey) const {
  if (fast_) {
    if (std::optional<QueryAnswers> answers = fast_->AnswerAllCriteria(startKey, destKey))
      return std::move(*answers);
  }
  return AnswerQueryAllCriteriaByFullSearch(network_->Lines(), startKey, destKey);
}

QueryAnswer AnswerQueryByFullSearch(const LineLists& lines, std::string_view startKey,
                                    std::string_view destKey, RouteCriterion criterion) {
  const RouteLists routes = FindAllRoutes(lines, startKey, destKey);
  return {routes.count, ChooseRoute(routes, destKey, criterion)};
}

QueryAnswers AnswerQueryAllCriteriaByFullSearch(const LineLists& lines, std::string_view startKey,
                                                std::string_view destKey) {
  const RouteLists routes = FindAllRoutes(lines, startKey, destKey);
  QueryAnswers answers{routes.count, {}};
  for (std::size_t i = 0; i < kCriterionCount; ++i)
    answers.choices[i] = ChooseRoute(routes, destKey, kAllCriteria[i]);
  return answers;
}

}  // namespace velquon
