// The import of a large feed, timed and its memory measured: velquon-gtfs-import-bench FEED [RUNS]
// prints the network it gave, the median time of RUNS imports (3 unless told) and the peak
// resident memory of the process, which holds one import at a time.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <variant>
#include <vector>

#include "network/gtfs/feed_import.h"
#include "network/gtfs/feed_source.h"

namespace {

int Run(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: velquon-gtfs-import-bench FEED [RUNS]\n");
    return 2;
  }
  const std::string path = argv[1];
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  std::vector<double> seconds;
  std::size_t stations = 0;
  std::size_t lines = 0;
  std::string warning;
  for (int run = 0; run < runs; ++run) {
    const auto begin = std::chrono::steady_clock::now();
    auto opened = velquon::gtfs::OpenFeed(path);
    if (auto* error = std::get_if<velquon::LoadError>(&opened)) {
      std::fprintf(stderr, "%s\n", velquon::ErrorLine(*error).c_str());
      return 2;
    }
    const auto imported =
        velquon::gtfs::ImportFeed(*std::get<std::unique_ptr<velquon::gtfs::FeedSource>>(opened));
    if (const auto* error = std::get_if<velquon::LoadError>(&imported)) {
      std::fprintf(stderr, "%s\n", velquon::ErrorLine(*error).c_str());
      return 2;
    }
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    const auto& network = std::get<velquon::gtfs::ImportedNetwork>(imported);
    stations = network.network.stations.size();
    lines = network.network.lines.size();
    warning = network.warning;
  }
  std::sort(seconds.begin(), seconds.end());
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%s: %zu stations, %zu lines\n", path.c_str(), stations, lines);
  if (!warning.empty()) std::printf("%s\n", warning.c_str());
  std::printf("import: median %.2f s of %d, peak resident memory %.0f MB\n", seconds[seconds.size() / 2],
              runs, static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "velquon-gtfs-import-bench: %s\n", e.what());
    return 1;
  }
}
