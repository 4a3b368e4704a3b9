#include "engine/query.h"

#include <optional>

#include "engine/fast_route_engine.h"
#include "engine/route_search.h"
#include "network/network_tables.h"

namespace velquon {

namespace {

// Compiled once from the network tables; line lists that differ from them (a test's own small
// network, say) are answered by the exhaustive search.
const FastRouteEngine* CompiledNetworkEngine() {
  static const std::optional<FastRouteEngine> engine = FastRouteEngine::Compile(LoadedNetwork());
  return engine ? &*engine : nullptr;
}

const FastRouteEngine* FastEngineFor(const LineLists& lines) {
  const FastRouteEngine* engine = CompiledNetworkEngine();
  return engine != nullptr && engine->Graph().CompiledFrom(lines) ? engine : nullptr;
}

}  // namespace

bool AnswersOnFastPath(const LineLists& lines) {
  return FastEngineFor(lines) != nullptr;
}

QueryAnswer AnswerQuery(const LineLists& lines, std::string_view startKey, std::string_view destKey,
                        RouteCriterion criterion) {
  if (const FastRouteEngine* engine = FastEngineFor(lines)) {
    if (std::optional<QueryAnswer> answer = engine->Answer(startKey, destKey, criterion))
      return std::move(*answer);
  }
  return AnswerQueryByFullSearch(lines, startKey, destKey, criterion);
}

QueryAnswers AnswerQueryAllCriteria(const LineLists& lines, std::string_view startKey,
                                    std::string_view destKey) {
  if (const FastRouteEngine* engine = FastEngineFor(lines)) {
    if (std::optional<QueryAnswers> answers = engine->AnswerAllCriteria(startKey, destKey)) {
      return std::move(*answers);
    }
  }
  return AnswerQueryAllCriteriaByFullSearch(lines, startKey, destKey);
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
  for (std::size_t i = 0; i < kAllCriteria.size(); ++i) {
    answers.choices[i] = ChooseRoute(routes, destKey, kAllCriteria[i]);
  }
  return answers;
}

}  // namespace velquon
