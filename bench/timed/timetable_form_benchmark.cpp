// Loading a network converted from the metro500 timetable feed (bench/timed/metro_timetable.h), as
// velquon-route --network FILE --at does: the network file alone (parse, check, build the model),
// and the network file with the timetable its converted form holds (the GTFS archive beside the
// file, read by the timetable reader). The second is to take at most twice the first.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <variant>

#include <benchmark/benchmark.h>

#include "bench/timed/metro_timetable.h"
#include "network/file_replacement.h"
#include "network/gtfs/feed_import.h"
#include "network/gtfs/timetable_form.h"
#include "network/network_file.h"
#include "network/network_model.h"

namespace velquon::bench {
namespace {

// The converted files, written once into a folder of the process's own.
const std::string& ConvertedMetro500() {
  static const std::string file = [] {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velquon-bench-timetable-form-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const auto feed = gtfs::MemoryFeed("metro500", MetroTimetableFeed("metro500"));
    auto imported = gtfs::ImportFeed(*feed);
    if (!std::holds_alternative<gtfs::ImportedNetwork>(imported)) std::abort();
    NetworkDescription network = std::move(std::get<gtfs::ImportedNetwork>(imported).network);
    std::string path = (folder / "metro500.toml").string();
    network.timetableFile = gtfs::TimetableFileName(path);
    network.timetableRouteTypes = gtfs::ImportOptions{}.routeTypes;
    if (!std::holds_alternative<std::monostate>(
            gtfs::WriteTimetableForm(*feed, gtfs::TimetablePath(path, network.timetableFile))))
      std::abort();
    if (ReplaceFileWithText(path, WriteNetworkFile(network))) std::abort();
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(std::filesystem::path(ConvertedMetro500()).parent_path(), ignored);
    });
    return path;
  }();
  return file;
}

void LoadConverted(benchmark::State& state, bool withTimetable) {
  const std::string& path = ConvertedMetro500();
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop variable only counts
    auto read = ReadNetworkFile(path);
    if (!std::holds_alternative<NetworkDescription>(read)) {
      state.SkipWithError(ErrorLine(std::get<LoadError>(read)).c_str());
      return;
    }
    const NetworkModel model(std::get<NetworkDescription>(read));
    benchmark::DoNotOptimize(model.Stations().data());
    if (!withTimetable) continue;
    auto timetable = gtfs::ReadTimetableForm(path, std::get<NetworkDescription>(read));
    if (!std::holds_alternative<Timetable>(timetable)) {
      state.SkipWithError(ErrorLine(std::get<LoadError>(timetable)).c_str());
      return;
    }
    benchmark::DoNotOptimize(std::get<Timetable>(timetable).Stations().data());
  }
  const std::filesystem::path file(path);
  state.counters["network_file_bytes"] = static_cast<double>(std::filesystem::file_size(file));
  if (withTimetable) {
    state.counters["archive_bytes"] =
        static_cast<double>(std::filesystem::file_size(file.parent_path() / gtfs::TimetableFileName(path)));
  }
}

void BM_LoadConvertedNetwork(benchmark::State& state) {
  LoadConverted(state, false);
}
BENCHMARK(BM_LoadConvertedNetwork)->Name("BM_LoadConvertedNetwork/metro500")->Unit(benchmark::kMillisecond);

void BM_LoadConvertedNetworkWithTimetable(benchmark::State& state) {
  LoadConverted(state, true);
}
BENCHMARK(BM_LoadConvertedNetworkWithTimetable)
    ->Name("BM_LoadConvertedNetworkWithTimetable/metro500")
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velquon::bench
