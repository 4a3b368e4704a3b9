// Arrive by on a weekday timetable of the metro500 network (bench/timed/metro_timetable.h): the
// journey leaving last that arrives by a time (velquon-route --arrive-by), beside the latest
// departure for each change limit (the window's answer with its fewer-changes alternatives), on
// the same 200 random queries, each once (a pair of stations, a time from 07:00 to 23:00 on a Monday). The
// counters give each query's own time over the run by median and at worst.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <variant>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/timed/metro_timetable.h"
#include "engine/timed/latest_departures.h"
#include "engine/timed/timed_range.h"
#include "network/gtfs/timetable_import.h"

namespace velquon::bench {
namespace {

// Each run answers every query once.
constexpr std::size_t kQueries = 200;

struct ArriveBySetting {
  Timetable timetable;
  std::vector<timed::TimedQuery> queries;  // seconds: the time to arrive by
};

const ArriveBySetting& Metro500ArriveBy() {
  static const ArriveBySetting setting = [] {
    auto read = gtfs::ReadTimetable(*gtfs::MemoryFeed("metro500", MetroTimetableFeed("metro500")));
    if (!std::holds_alternative<Timetable>(read)) std::abort();
    Timetable timetable = std::move(std::get<Timetable>(read));
    std::int32_t day = 0;
    if (!DayOfDate(2027, 3, 1, day)) std::abort();  // a Monday
    std::mt19937 random(2801);
    const auto stations = static_cast<int>(timetable.Stations().size());
    std::vector<timed::TimedQuery> queries;
    while (queries.size() < kQueries) {
      timed::TimedQuery query;
      query.from = TimedStationId(std::uniform_int_distribution<int>(0, stations - 1)(random));
      query.to = TimedStationId(std::uniform_int_distribution<int>(0, stations - 1)(random));
      query.day = day;
      query.seconds = std::uniform_int_distribution<int>(7 * 3600, 23 * 3600)(random);
      if (query.from != query.to) queries.push_back(query);
    }
    return ArriveBySetting{std::move(timetable), std::move(queries)};
  }();
  return setting;
}

template <typename Answer>
void TimeEachQuery(benchmark::State& state, Answer answer) {
  const ArriveBySetting& s = Metro500ArriveBy();
  std::size_t next = 0;
  std::vector<double> times;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop variable only counts
    const timed::TimedQuery& query = s.queries[next++ % s.queries.size()];
    const auto start = std::chrono::steady_clock::now();
    answer(s.timetable, query);
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times[times.size() / 2];
  state.counters["worst_ms"] = times.back();
}

void BM_ArriveBy(benchmark::State& state) {
  TimeEachQuery(state, [](const Timetable& timetable, const timed::TimedQuery& query) {
    benchmark::DoNotOptimize(
        timed::LatestDeparture(timetable, query.from, query.to, query.day, query.seconds));
  });
}
BENCHMARK(BM_ArriveBy)->Name("BM_ArriveBy/metro500")->Unit(benchmark::kMillisecond)->Iterations(kQueries);

void BM_ArriveByEachChangeLimit(benchmark::State& state) {
  TimeEachQuery(state, [](const Timetable& timetable, const timed::TimedQuery& query) {
    benchmark::DoNotOptimize(
        timed::LatestDepartures(timetable, query.from, query.to, query.day, query.seconds));
  });
}
BENCHMARK(BM_ArriveByEachChangeLimit)
    ->Name("BM_ArriveByEachChangeLimit/metro500")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kQueries);

}  // namespace
}  // namespace velquon::bench
