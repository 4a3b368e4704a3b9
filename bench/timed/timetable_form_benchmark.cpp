// Loading a network converted from the metro500 timetable feed (bench/timed/metro_timetable.h), as
// velquon-route --network FILE --at does: the network file alone (parse, check, build the model);
// the network file with its converted timetable (the file of the timetable's arrays beside it,
// read straight into the model), which is to take at most twice the first, also with every trip's
// times its own (metro500-own-times: no two trips share a profile); and, for comparison in
// the same run, the network file with the feed's GTFS tables in an archive beside it instead,
// which the timetable is read from as a feed's (the form the key may also name).
//
// Counters: the files' bytes; the timetable's stop_times; and the heap bytes the loaded timetable
// holds (glibc's mallinfo2 in-use bytes after it is made, less those before, with the file's own
// bytes freed) per stop_time, and those of its trips, profiles and patterns alone
// (Timetable::StopTimeBytes).
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include <benchmark/benchmark.h>

#include "bench/timed/metro_timetable.h"
#include "network/file_replacement.h"
#include "network/gtfs/feed_import.h"
#include "network/gtfs/timetable_form.h"
#include "network/gtfs/timetable_import.h"
#include "network/network_file.h"
#include "network/network_model.h"

namespace velquon::bench {
namespace {

struct Converted {
  std::string file;  // naming the converted timetable
  std::string gtfs;  // naming the feed's GTFS tables in an archive
};

// The converted files, written into a folder of the process's own.
Converted ConvertMetro500(int hopJitterSeconds) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("velquon-bench-timetable-form-" + std::to_string(getpid()) + "-" + std::to_string(hopJitterSeconds));
  std::filesystem::create_directories(folder);
  const gtfs::FeedFiles tables = MetroTimetableFeed("metro500", hopJitterSeconds);
  const auto feed = gtfs::MemoryFeed("metro500", tables);
  auto imported = gtfs::ImportFeed(*feed);
  if (!std::holds_alternative<gtfs::ImportedNetwork>(imported)) std::abort();
  NetworkDescription network = std::move(std::get<gtfs::ImportedNetwork>(imported).network);
  network.timetableRouteTypes = gtfs::ImportOptions{}.routeTypes;
  auto timetable = gtfs::ReadTimetable(*feed, network.timetableRouteTypes);
  if (!std::holds_alternative<Timetable>(timetable)) std::abort();
  Converted converted{(folder / "metro500.toml").string(), (folder / "gtfs500.toml").string()};
  network.timetableFile = gtfs::TimetableFileName(converted.file);
  if (!std::holds_alternative<std::monostate>(
          gtfs::WriteTimetableForm(std::get<Timetable>(timetable), network.timetableRouteTypes,
                                   gtfs::TimetablePath(converted.file, network.timetableFile))))
    std::abort();
  if (ReplaceFileWithText(converted.file, WriteNetworkFile(network))) std::abort();
  network.timetableFile = "gtfs500.timetable.zip";
  gtfs::FeedFiles timetableTables;
  for (const char* name : {"agency.txt", "stops.txt", "routes.txt", "calendar.txt", "calendar_dates.txt",
                           "trips.txt", "stop_times.txt", "frequencies.txt", "transfers.txt"}) {
    if (const auto found = tables.find(name); found != tables.end()) timetableTables.insert(*found);
  }
  if (!std::holds_alternative<std::monostate>(
          gtfs::WriteFeedZip(gtfs::TimetablePath(converted.gtfs, network.timetableFile), timetableTables)))
    std::abort();
  if (ReplaceFileWithText(converted.gtfs, WriteNetworkFile(network))) std::abort();
  return converted;
}

void RemoveConverted();

const Converted& ConvertedMetro500() {
  static const Converted files = [] {
    Converted converted = ConvertMetro500(0);
    std::atexit(RemoveConverted);
    return converted;
  }();
  return files;
}

// Every trip with times of its own: 0 to 5 s more on each hop.
const Converted& ConvertedMetro500OwnTimes() {
  static const Converted files = [] {
    Converted converted = ConvertMetro500(5);
    std::atexit(RemoveConverted);
    return converted;
  }();
  return files;
}

void RemoveConverted() {
  std::error_code ignored;
  for (const int jitter : {0, 5}) {
    std::filesystem::remove_all(
        std::filesystem::temp_directory_path() /
            ("velquon-bench-timetable-form-" + std::to_string(getpid()) + "-" + std::to_string(jitter)),
        ignored);
  }
}

std::size_t HeapInUse() {
  return mallinfo2().uordblks;
}

void LoadConverted(benchmark::State& state, const std::string& path, bool withTimetable) {
  std::optional<double> heapBytes;
  std::int64_t stopTimes = 0;
  std::int64_t stopTimeBytes = 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop variable only counts
    auto read = ReadNetworkFile(path);
    if (!std::holds_alternative<NetworkDescription>(read)) {
      state.SkipWithError(ErrorLine(std::get<LoadError>(read)).c_str());
      return;
    }
    const NetworkModel model(std::get<NetworkDescription>(read));
    benchmark::DoNotOptimize(model.Stations().data());
    if (!withTimetable) continue;
    const std::size_t before = HeapInUse();
    auto timetable = gtfs::ReadTimetableForm(path, std::get<NetworkDescription>(read));
    if (!std::holds_alternative<Timetable>(timetable)) {
      state.SkipWithError(ErrorLine(std::get<LoadError>(timetable)).c_str());
      return;
    }
    const Timetable& loaded = std::get<Timetable>(timetable);
    if (!heapBytes) heapBytes = static_cast<double>(HeapInUse() - before);
    stopTimes = loaded.StopTimeCount();
    stopTimeBytes = loaded.StopTimeBytes();
    benchmark::DoNotOptimize(loaded.Stations().data());
  }
  const std::filesystem::path file(path);
  state.counters["network_file_bytes"] = static_cast<double>(std::filesystem::file_size(file));
  if (!withTimetable) return;
  const auto read = ReadNetworkFile(path);
  const std::string& timetableFile = std::get<NetworkDescription>(read).timetableFile;
  state.counters["timetable_file_bytes"] =
      static_cast<double>(std::filesystem::file_size(file.parent_path() / timetableFile));
  state.counters["stop_times"] = static_cast<double>(stopTimes);
  state.counters["heap_bytes_per_stop_time"] = heapBytes.value_or(0) / static_cast<double>(stopTimes);
  state.counters["compact_bytes_per_stop_time"] =
      static_cast<double>(stopTimeBytes) / static_cast<double>(stopTimes);
}

void BM_LoadConvertedNetwork(benchmark::State& state) {
  LoadConverted(state, ConvertedMetro500().file, false);
}
BENCHMARK(BM_LoadConvertedNetwork)->Name("BM_LoadConvertedNetwork/metro500")->Unit(benchmark::kMillisecond);

void BM_LoadConvertedNetworkWithTimetable(benchmark::State& state) {
  LoadConverted(state, ConvertedMetro500().file, true);
}
BENCHMARK(BM_LoadConvertedNetworkWithTimetable)
    ->Name("BM_LoadConvertedNetworkWithTimetable/metro500")
    ->Unit(benchmark::kMillisecond);

void BM_LoadConvertedNetworkWithTimetableOwnTimes(benchmark::State& state) {
  LoadConverted(state, ConvertedMetro500OwnTimes().file, true);
}
BENCHMARK(BM_LoadConvertedNetworkWithTimetableOwnTimes)
    ->Name("BM_LoadConvertedNetworkWithTimetable/metro500-own-times")
    ->Unit(benchmark::kMillisecond);

void BM_LoadConvertedNetworkWithGtfsTimetable(benchmark::State& state) {
  LoadConverted(state, ConvertedMetro500().gtfs, true);
}
BENCHMARK(BM_LoadConvertedNetworkWithGtfsTimetable)
    ->Name("BM_LoadConvertedNetworkWithGtfsTimetable/metro500")
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velquon::bench
