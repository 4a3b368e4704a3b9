// Whole queries on the built-in network through the engine's facade: the largest one, and every
// ordered pair under all four criteria (what the table of the command-line front end computes,
// without printing it); beside them the seed's way of storing every route and choosing from them.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/reference/full_search.h"
#include "engine/reference/route_search.h"
#include "engine/result_text.h"
#include "engine/route_choice.h"
#include "engine/route_engine.h"
#include "network/built_in_network.h"
#include "network/network_model.h"

namespace velquon {
namespace {

// The pair with the most routes (1258).
constexpr std::string_view kWorstStart = "(580,340)";
constexpr std::string_view kWorstDest = "(580,380)";

const NetworkModel& Network() {
  static const NetworkModel network(BuiltInNetwork());
  return network;
}

std::vector<std::string> StationKeys(const NetworkModel& network) {
  std::vector<std::string> keys;
  for (const Station& station : network.Stations()) keys.push_back(station.key);
  return keys;
}

void BM_WorstQuery(benchmark::State& state) {
  const RouteEngine engine(Network());
  const StationId start = Network().FindByKey(kWorstStart)->id;
  const StationId dest = Network().FindByKey(kWorstDest)->id;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop variable only counts
    const RouteAnswer answer = engine.Answer(start, dest, RouteCriterion::Distance);
    std::string text = BuildResultText(Network().Fare(), answer.choice, start, dest);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_WorstQuery)->Unit(benchmark::kMicrosecond);

void BM_WholeTable(benchmark::State& state) {
  const RouteEngine engine(Network());
  const std::span<const Station> stations = Network().Stations();
  // As the table asks: one set of answers written over pair after pair.
  QueryAnswers answers;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop variable only counts
    for (const Station& start : stations) {
      for (const Station& dest : stations) {
        if (start.id == dest.id) continue;
        engine.AnswerAllCriteria(start.id, dest.id, answers);
        benchmark::DoNotOptimize(answers);
      }
    }
  }
}
BENCHMARK(BM_WholeTable)->Unit(benchmark::kMillisecond);

// The starting point: every route stored, then chosen from, as the seed's search defines them.
void BM_ReferenceWorstQuery(benchmark::State& state) {
  const LineLists& lines = Network().Lines();
  const StationId start = Network().FindByKey(kWorstStart)->id;
  const StationId dest = Network().FindByKey(kWorstDest)->id;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop variable only counts
    const RouteLists routes = FindAllRoutes(lines, kWorstStart, kWorstDest);
    const RouteChoice choice = ChooseRoute(routes, kWorstDest, RouteCriterion::Distance);
    std::string text = BuildResultText(Network().Fare(), choice, start, dest);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_ReferenceWorstQuery)->Unit(benchmark::kMicrosecond);

// Tens of seconds a pass: measured once, whatever repetitions the command line asks for.
void BM_ReferenceWholeTable(benchmark::State& state) {
  const LineLists& lines = Network().Lines();
  const std::vector<std::string> keys = StationKeys(Network());
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop variable only counts
    for (const std::string& start : keys) {
      for (const std::string& dest : keys) {
        if (start == dest) continue;
        QueryAnswers answers = AnswerQueryAllCriteriaByFullSearch(lines, start, dest);
        benchmark::DoNotOptimize(answers);
      }
    }
  }
}
BENCHMARK(BM_ReferenceWholeTable)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

}  // namespace
}  // namespace velquon
