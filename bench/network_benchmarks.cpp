// The engine beside the round-based baseline (RAPTOR) on every named network, in pairs a reader
// can line up: BM_EngineWholeTable/<network> and BM_RaptorWholeTable/<network> (every ordered pair
// of stations), BM_EngineQuery/<network> and BM_RaptorQuery/<network> (the median of one query
// over a fixed sample of pairs), BM_EngineQueryAllCriteria/<network> (the same under all four
// criteria), and BM_EngineBuild/<network> (what the first query pays).
//
// The engine weighs four criteria where the baseline weighs two; the queries ask both for the two
// the baseline answers (shortest distance, fewest transfers then distance), the whole tables for
// all they answer.

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/baseline/raptor.h"
#include "bench/network_generator.h"
#include "engine/rounds/round_route_engine.h"

namespace velquon {
namespace {

struct Bench {
  RideNetworkInput description;
  std::unique_ptr<RoundRouteEngine> engine;
  std::unique_ptr<bench::Raptor> raptor;
  std::vector<std::pair<StationId, StationId>> sample;
};

constexpr std::size_t kSamplePairs = 256;
// Passes over the sample: the time reported is the median of their medians.
constexpr benchmark::IterationCount kSamplePasses = 40;

const Bench& BenchOf(const std::string& name) {
  static std::map<std::string, std::unique_ptr<Bench>> benches;
  std::unique_ptr<Bench>& bench = benches[name];
  if (!bench) {
    bench = std::make_unique<Bench>();
    bench->description = bench::NamedNetwork(name);
    std::optional<RideNetwork> ride = CompileRideNetwork(bench->description);
    if (ride) bench->engine = std::make_unique<RoundRouteEngine>(std::move(*ride));
    bench->raptor = std::make_unique<bench::Raptor>(bench->description);
    std::mt19937 random(19);
    const std::size_t n = bench->description.stationCount;
    while (bench->sample.size() < kSamplePairs) {
      const auto a = static_cast<StationId::Value>(random() % n);
      const auto b = static_cast<StationId::Value>(random() % n);
      if (a != b) bench->sample.emplace_back(StationId(a), StationId(b));
    }
  }
  return *bench;
}

// Runs each sampled query once per pass and reports the median of their times.
template <typename Query>
void MedianQuery(benchmark::State& state, const Bench& bench, Query query) {
  std::vector<double> seconds(bench.sample.size());
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop variable only counts
    for (std::size_t i = 0; i < bench.sample.size(); ++i) {
      const auto begin = std::chrono::steady_clock::now();
      query(bench.sample[i].first, bench.sample[i].second);
      seconds[i] = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
    std::nth_element(seconds.begin(), seconds.begin() + static_cast<std::ptrdiff_t>(seconds.size() / 2),
                     seconds.end());
    state.SetIterationTime(seconds[seconds.size() / 2]);
  }
  const std::vector<double>::iterator worst = std::max_element(seconds.begin(), seconds.end());
  state.counters["worst_us"] = *worst * 1e6;
}

// Whether the engine takes the network; else the benchmark says so.
bool EngineTakes(benchmark::State& state, const Bench& bench) {
  if (bench.engine == nullptr) state.SkipWithError("the engine does not take the network");
  return bench.engine != nullptr;
}

void BM_EngineBuild(benchmark::State& state, const std::string& name) {
  const RideNetworkInput description = bench::NamedNetwork(name);
  if (!CompileRideNetwork(description)) {
    state.SkipWithError("the engine does not take the network");
    return;
  }
  std::size_t held = 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop variable only counts
    const RoundRouteEngine engine(*CompileRideNetwork(description));
    held = engine.HeldBytes();
    benchmark::DoNotOptimize(&engine);
  }
  state.counters["stations"] = static_cast<double>(description.stationCount);
  state.counters["lines"] = static_cast<double>(description.lines.size());
  state.counters["rho"] = bench::ChangePointsPerLine(description);
  state.counters["held_MiB"] = static_cast<double>(held) / (1024.0 * 1024.0);
}

// The engine's queries under the criteria asked, once it agrees with the baseline on the sample.
void EngineQueries(benchmark::State& state, const std::string& name, std::span<const RouteCriterion> asked) {
  const Bench& bench = BenchOf(name);
  if (!EngineTakes(state, bench)) return;
  // Both answer the shortest distance (walks included): a disagreement would make the comparison
  // meaningless.
  for (const auto& [a, b] : bench.sample) {
    if (bench.engine->Answer(a, b, asked).routes[CriterionIndex(RouteCriterion::Distance)].figures.metres !=
        bench.raptor->Between(a, b).shortestMetres) {
      state.SkipWithError("the engine and the baseline disagree on a shortest distance");
      return;
    }
  }
  MedianQuery(state, bench, [&](StationId a, StationId b) {
    FoundRoutes found = bench.engine->Answer(a, b, asked);
    benchmark::DoNotOptimize(found);
  });
}

void BM_EngineQuery(benchmark::State& state, const std::string& name) {
  constexpr std::array<RouteCriterion, 2> kAsked{RouteCriterion::Distance, RouteCriterion::Transfers};
  EngineQueries(state, name, kAsked);
}

// What --compare, --table and the window's criterion buttons ask.
void BM_EngineQueryAllCriteria(benchmark::State& state, const std::string& name) {
  EngineQueries(state, name, kAllCriteria);
}

void BM_RaptorQuery(benchmark::State& state, const std::string& name) {
  const Bench& bench = BenchOf(name);
  MedianQuery(state, bench, [&](StationId a, StationId b) {
    bench::RaptorAnswer answer = bench.raptor->Between(a, b);
    benchmark::DoNotOptimize(answer);
  });
}

void BM_EngineWholeTable(benchmark::State& state, const std::string& name) {
  const Bench& bench = BenchOf(name);
  if (!EngineTakes(state, bench)) return;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop variable only counts
    for (std::size_t d = 0; d < bench.description.stationCount; ++d) {
      bench.engine->AnswerEveryStart(
          StationId(static_cast<StationId::Value>(d)),
          [](StationId, const PairFigures& figures) { benchmark::DoNotOptimize(figures); });
    }
  }
}

void BM_RaptorWholeTable(benchmark::State& state, const std::string& name) {
  const Bench& bench = BenchOf(name);
  std::vector<bench::RaptorAnswer> answers;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop variable only counts
    for (std::size_t s = 0; s < bench.description.stationCount; ++s) {
      bench.raptor->FromStation(StationId(static_cast<StationId::Value>(s)), answers);
      benchmark::DoNotOptimize(answers.data());
    }
  }
}

const bool kRegistered = [] {
  for (const std::string_view view : bench::kNetworkNames) {
    const std::string name(view);
    benchmark::RegisterBenchmark(("BM_EngineBuild/" + name).c_str(), BM_EngineBuild, name)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_EngineQuery/" + name).c_str(), BM_EngineQuery, name)
        ->UseManualTime()
        ->Iterations(kSamplePasses)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_EngineQueryAllCriteria/" + name).c_str(), BM_EngineQueryAllCriteria,
                                 name)
        ->UseManualTime()
        ->Iterations(kSamplePasses)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_RaptorQuery/" + name).c_str(), BM_RaptorQuery, name)
        ->UseManualTime()
        ->Iterations(kSamplePasses)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_EngineWholeTable/" + name).c_str(), BM_EngineWholeTable, name)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_RaptorWholeTable/" + name).c_str(), BM_RaptorWholeTable, name)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
}  // namespace velquon
