#include "engine/query.h"

#include <atomic>
#include <cstdint>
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

// The revision of the lists last found to be the compiled network; 0 is no revision.
std::atomic<std::uint64_t> verifiedRevision{0};

const FastRouteEngine* FastEngineFor(const LineLists& lines) {
  const FastRouteEngine* engine = CompiledNetworkEngine();
  if (engine == nullptr) return nullptr;
  // Comparing every entry costs more than a whole fast query, so it is done once per revision.
  if (lines.Revision() == verifiedRevision.load(std::memory_order_relaxed)) return engine;
  if (!engine->Graph().CompiledFrom(lines)) return nullptr;
  verifiedRevision.store(lines.Revision(), std::memory_order_relaxed);
  return engine;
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
