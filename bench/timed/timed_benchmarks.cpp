// The timed search on a weekday timetable of the metro500 network (bench/timed/metro_timetable.h)
// beside a connection scan answering the same queries (bench/baseline/connection_scan.h): one
// earliest-arrival query, and the next departures within the hour. The queries are 500 random
// ones (a pair of stations, a time from 06:00 to 22:00 on a Monday): each iteration of the
// earliest arrival answers the next of them, each iteration of the range every one of them; the
// counters give each query's own time over the run by median and at worst.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/baseline/connection_scan.h"
#include "bench/timed/metro_timetable.h"
#include "engine/timed/timed_range.h"
#include "engine/timed/timed_search.h"
#include "network/gtfs/timetable_import.h"

namespace velquon::bench {
namespace {

struct Setting {
  Timetable timetable;
  std::int32_t day = 0;
  std::vector<timed::TimedQuery> queries;
};

const Setting& Metro500() {
  static const Setting setting = [] {
    auto read = gtfs::ReadTimetable(*gtfs::MemoryFeed("metro500", MetroTimetableFeed("metro500")));
    if (!std::holds_alternative<Timetable>(read)) std::abort();
    Timetable timetable = std::move(std::get<Timetable>(read));
    std::int32_t day = 0;
    if (!DayOfDate(2027, 3, 1, day)) std::abort();  // a Monday
    std::mt19937 random(28);
    const auto stations = static_cast<int>(timetable.Stations().size());
    std::vector<timed::TimedQuery> queries;
    while (queries.size() < 500) {
      timed::TimedQuery query;
      query.from = TimedStationId(std::uniform_int_distribution<int>(0, stations - 1)(random));
      query.to = TimedStationId(std::uniform_int_distribution<int>(0, stations - 1)(random));
      query.day = day;
      query.seconds = std::uniform_int_distribution<int>(6 * 3600, 22 * 3600)(random);
      if (query.from != query.to) queries.push_back(query);
    }
    return Setting{std::move(timetable), day, std::move(queries)};
  }();
  return setting;
}

// Each query's own time, then its median and worst as counters, in milliseconds.
class QueryTimes {
 public:
  template <typename Answer>
  void Time(Answer answer) {
    const auto start = std::chrono::steady_clock::now();
    answer();
    times_.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  void Report(benchmark::State& state) {
    std::sort(times_.begin(), times_.end());
    state.counters["median_ms"] = times_[times_.size() / 2];
    state.counters["worst_ms"] = times_.back();
  }

 private:
  std::vector<double> times_;
};

void BM_TimedQuery(benchmark::State& state) {
  const Setting& s = Metro500();
  std::size_t next = 0;
  QueryTimes times;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop variable only counts
    const timed::TimedQuery& query = s.queries[next++ % s.queries.size()];
    times.Time([&] { benchmark::DoNotOptimize(timed::EarliestArrivals(s.timetable, query)); });
  }
  times.Report(state);
  state.counters["trips"] = static_cast<double>(s.timetable.Trips().size());
  state.counters["stop_times"] = static_cast<double>(s.timetable.StopTimeCount());
}
BENCHMARK(BM_TimedQuery)->Name("BM_TimedQuery/metro500")->Unit(benchmark::kMicrosecond);

void BM_TimedQueryBaseline(benchmark::State& state) {
  const Setting& s = Metro500();
  const ConnectionScan scan(s.timetable, s.day);
  // The same answers, checked once before timing.
  for (const timed::TimedQuery& query : s.queries) {
    const timed::TimedAnswer answer = timed::EarliestArrivals(s.timetable, query);
    const auto scanned = scan.EarliestArrivals(query.from, query.to, query.seconds);
    for (std::size_t c = 0; c < scanned.size(); ++c) {
      const std::int32_t found =
          answer.byChanges[c] ? answer.byChanges[c]->arrival : ConnectionScan::kNoArrival;
      if (found != scanned[c]) {
        state.SkipWithError("the timed search and the connection scan disagree");
        return;
      }
    }
  }
  std::size_t next = 0;
  QueryTimes times;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop variable only counts
    const timed::TimedQuery& query = s.queries[next++ % s.queries.size()];
    times.Time([&] { benchmark::DoNotOptimize(scan.EarliestArrivals(query.from, query.to, query.seconds)); });
  }
  times.Report(state);
}
BENCHMARK(BM_TimedQueryBaseline)->Name("BM_TimedQueryBaseline/metro500")->Unit(benchmark::kMicrosecond);

constexpr int kEveryDeparture = 1000;

std::vector<timed::TimedDeparture> HoursDepartures(const Setting& s, const timed::TimedQuery& query) {
  return timed::NextDepartures(s.timetable, query, kEveryDeparture, query.seconds + 3600);
}

// The range and its baseline answer every one of the 500 queries in each iteration, the same
// ones in the same order.
void BM_TimedRange(benchmark::State& state) {
  const Setting& s = Metro500();
  QueryTimes times;
  std::size_t listed = 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop variable only counts
    for (const timed::TimedQuery& query : s.queries) {
      times.Time([&] {
        const auto found = HoursDepartures(s, query);
        listed += found.size();
        benchmark::DoNotOptimize(found);
      });
    }
  }
  times.Report(state);
  state.counters["queries"] = static_cast<double>(s.queries.size());
  state.counters["journeys"] =
      static_cast<double>(listed) / static_cast<double>(state.iterations() * s.queries.size());
}
BENCHMARK(BM_TimedRange)->Name("BM_TimedRange/metro500")->Unit(benchmark::kMillisecond);

void BM_TimedRangeBaseline(benchmark::State& state) {
  const Setting& s = Metro500();
  const ConnectionScan scan(s.timetable, s.day);
  std::vector<std::vector<timed::TimedDeparture>> expected;
  for (const timed::TimedQuery& query : s.queries) expected.push_back(HoursDepartures(s, query));
  QueryTimes times;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop variable only counts
    for (std::size_t q = 0; q < s.queries.size(); ++q) {
      const timed::TimedQuery& query = s.queries[q];
      std::vector<std::pair<std::int32_t, std::int32_t>> scanned;
      times.Time(
          [&] { scanned = scan.NextDepartures(query.from, query.to, query.seconds, query.seconds + 3600); });
      // The same departures as the timed range's.
      const auto& found = expected[q];
      bool same = found.size() == scanned.size();
      for (std::size_t i = 0; same && i < found.size(); ++i) {
        const std::int32_t shift = (found[i].leaves.day - s.day) * kDaySeconds;
        same = found[i].leaves.seconds + shift == scanned[i].first &&
               found[i].journey.arrival + shift == scanned[i].second;
      }
      if (!same) {
        state.SkipWithError("the timed range and the connection scan's disagree");
        return;
      }
    }
  }
  times.Report(state);
  state.counters["queries"] = static_cast<double>(s.queries.size());
}
BENCHMARK(BM_TimedRangeBaseline)->Name("BM_TimedRangeBaseline/metro500")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velquon::bench
