// Loading a network file whose timetable is written in it, as velquon-route --network FILE --at
// does: the metro500 network converted from its timetable feed (bench/timed/metro_timetable.h),
// with the feed's weekday service written as headway bands instead, each line both ways every 2 to
// 10 minutes by time band from 05:00 to past midnight with a dwell of 20 s. The file alone (parse,
// check, build the model), then the file with its timetable read.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <variant>

#include <benchmark/benchmark.h>

#include "bench/timed/metro_timetable.h"
#include "network/file_replacement.h"
#include "network/gtfs/feed_import.h"
#include "network/gtfs/network_timetable.h"
#include "network/network_file.h"
#include "network/network_model.h"
#include "network/timetable.h"

namespace velquon::bench {
namespace {

// The bands of a line whose rush-hour headway is peak minutes, as the feed's trips run.
std::vector<TimetableBandDescription> Bands(std::int32_t peak) {
  const std::int32_t day = std::min(10, 2 * peak + 2);
  const auto hour = [](double h) { return static_cast<std::int32_t>(h * 3600); };
  return {{"weekday", hour(5), hour(6), 10},     {"weekday", hour(6), hour(7), day},
          {"weekday", hour(7), hour(9), peak},   {"weekday", hour(9), hour(17), day},
          {"weekday", hour(17), hour(19), peak}, {"weekday", hour(19), hour(21), day},
          {"weekday", hour(21), hour(24.5), 10}};
}

const std::string& WrittenMetro500() {
  static const std::string file = [] {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velquon-bench-written-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    auto imported = gtfs::ImportFeed(*gtfs::MemoryFeed("metro500", MetroTimetableFeed("metro500")));
    if (!std::holds_alternative<gtfs::ImportedNetwork>(imported)) std::abort();
    NetworkDescription network = std::move(std::get<gtfs::ImportedNetwork>(imported).network);
    WrittenTimetableDescription& timetable = network.writtenTimetable.emplace();
    timetable.services.push_back({"weekday", 0x1F, 0, 0, {}, {}});
    if (!DayOfDate(2027, 1, 1, timetable.services[0].firstDay) ||
        !DayOfDate(2027, 12, 31, timetable.services[0].lastDay))
      std::abort();
    for (std::size_t l = 0; l < network.lines.size(); ++l) {
      timetable.lines.push_back({network.lines[l].id,
                                 TimetableDirection::Both,
                                 20,
                                 Bands(2 + static_cast<std::int32_t>(l % 4)),
                                 {}});
    }
    std::string path = (folder / "metro500.toml").string();
    if (ReplaceFileWithText(path, WriteNetworkFile(network))) std::abort();
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(std::filesystem::path(WrittenMetro500()).parent_path(), ignored);
    });
    return path;
  }();
  return file;
}

void LoadWritten(benchmark::State& state, bool withTimetable) {
  const std::string& path = WrittenMetro500();
  std::int64_t stopTimes = 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop variable only counts
    auto read = ReadNetworkFile(path);
    if (!std::holds_alternative<NetworkDescription>(read)) {
      state.SkipWithError(ErrorLine(std::get<LoadError>(read)).c_str());
      return;
    }
    const NetworkModel model(std::get<NetworkDescription>(read));
    benchmark::DoNotOptimize(model.Stations().data());
    if (!withTimetable) continue;
    auto timetable = gtfs::ReadNetworkTimetable(path, std::get<NetworkDescription>(read));
    if (!std::holds_alternative<Timetable>(timetable)) {
      state.SkipWithError(ErrorLine(std::get<LoadError>(timetable)).c_str());
      return;
    }
    stopTimes = std::get<Timetable>(timetable).StopTimeCount();
    benchmark::DoNotOptimize(std::get<Timetable>(timetable).Stations().data());
  }
  state.counters["network_file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
  if (withTimetable) state.counters["stop_times"] = static_cast<double>(stopTimes);
}

void BM_LoadWrittenNetwork(benchmark::State& state) {
  LoadWritten(state, false);
}
BENCHMARK(BM_LoadWrittenNetwork)->Name("BM_LoadWrittenNetwork/metro500")->Unit(benchmark::kMillisecond);

void BM_LoadWrittenNetworkWithTimetable(benchmark::State& state) {
  LoadWritten(state, true);
}
BENCHMARK(BM_LoadWrittenNetworkWithTimetable)
    ->Name("BM_LoadWrittenNetworkWithTimetable/metro500")
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velquon::bench
