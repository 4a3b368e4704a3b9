// Loading a network: the built-in file as every program start reads it (parse, check, build the
// model), and a generated network of 800 stations on 40 lines, which must load in under 20 ms.

#include <string>
#include <variant>

#include <benchmark/benchmark.h>

#include "network/built_in_network.h"
#include "network/network_file.h"
#include "network/network_model.h"

namespace velquon {
namespace {

void LoadText(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop variable only counts
    std::variant<NetworkDescription, LoadError> read = ParseNetworkFile(text, "network.toml");
    if (!std::holds_alternative<NetworkDescription>(read)) {
      state.SkipWithError(ErrorLine(std::get<LoadError>(read)).c_str());
      return;
    }
    const NetworkModel model(std::get<NetworkDescription>(read));
    benchmark::DoNotOptimize(model.Stations().data());
  }
}

void BM_LoadBuiltInNetwork(benchmark::State& state) {
  LoadText(state, std::string(BuiltInNetworkText()));
}
BENCHMARK(BM_LoadBuiltInNetwork)->Unit(benchmark::kMicrosecond);

// 40 lines over a grid of 40 x 20 stations: 20 lines along the rows, calling at all 800 stations,
// and 20 down every other column, so 400 stations are interchanges; 1200 stops.
NetworkDescription GeneratedNetwork() {
  constexpr int kColumns = 40;
  constexpr int kRows = 20;
  NetworkDescription network;
  network.name = "generated";
  network.map = {kColumns * 20 + 20, kRows * 20 + 20, "", {}};
  network.fare.kind = FareRules::Kind::Flat;
  network.fare.flatAmount = 200;  // 2 yuan
  const auto id = [](int column, int row) {
    return "s" + std::to_string(column) + "-" + std::to_string(row);
  };
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      network.stations.push_back({id(column, row),
                                  "S" + std::to_string(row * kColumns + column),
                                  "",
                                  "",
                                  10 + column * 20,
                                  10 + row * 20,
                                  {},
                                  {},
                                  {}});
    }
  }
  const auto addLine = [&](const std::string& lineId, auto stationAt, int count) {
    LineDescription line;
    line.id = lineId;
    line.name = "Line " + lineId;
    line.colour = {200, 30, 30};
    line.markerColour = line.colour;
    for (int k = 0; k < count; ++k) {
      line.stations.push_back(stationAt(k));
      if (k + 1 < count) line.hops.push_back({700 + 10 * k, 2});
    }
    network.lines.push_back(std::move(line));
  };
  for (int row = 0; row < kRows; ++row) {
    addLine(
        "r" + std::to_string(row), [&](int k) { return id(k, row); }, kColumns);
  }
  for (int column = 0; column < kColumns; column += 2) {
    addLine(
        "c" + std::to_string(column), [&](int k) { return id(column, k); }, kRows);
  }
  return network;
}

void BM_LoadGenerated800Stations40Lines(benchmark::State& state) {
  LoadText(state, WriteNetworkFile(GeneratedNetwork()));
}
BENCHMARK(BM_LoadGenerated800Stations40Lines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velquon
