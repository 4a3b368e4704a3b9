#include "engine/query.h"

#include "engine/route_search.h"

namespace velquon {

QueryAnswer AnswerQuery(const LineLists& lines, std::string_view startKey, std::string_view destKey,
                        RouteCriterion criterion) {
  const RouteLists routes = FindAllRoutes(lines, startKey, destKey);
  return {routes.count, ChooseRoute(routes, destKey, criterion)};
}

QueryAnswers AnswerQueryAllCriteria(const LineLists& lines, std::string_view startKey,
                                    std::string_view destKey) {
  const RouteLists routes = FindAllRoutes(lines, startKey, destKey);
  QueryAnswers answers{routes.count, {}};
  for (std::size_t i = 0; i < kAllCriteria.size(); ++i) {
    answers.choices[i] = ChooseRoute(routes, destKey, kAllCriteria[i]);
  }
  return answers;
}

}  // namespace velquon
