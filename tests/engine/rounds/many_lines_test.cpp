// A network of more lines than an 8-bit slot holds: it reads back from its file as it was written,
// its model keeps every change, the round engine takes it and its answers are the best of every
// route on sampled pairs.

#include <algorithm>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "engine/alternatives/every_route.h"
#include "engine/reference/every_route_choice.h"
#include "engine/rounds/round_route_engine.h"
#include "engine/route_engine.h"
#include "network/network_checks.h"
#include "network/network_file.h"
#include "network/network_model.h"

namespace velquon {
namespace {

constexpr int kLines = 130;

// Each line calls at two stations of its own and two of a pool of interchanges, in a random order,
// so that the lines meet at the interchanges; a few walks join interchanges.
NetworkDescription ManyLines(std::uint32_t seed) {
  std::mt19937 random(seed);
  const auto draw = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  constexpr int kInterchanges = 120;
  NetworkDescription network;
  network.name = "Many lines";
  network.map = {4000, 4000, "Lines", {}};
  const auto addStation = [&](const std::string& id) {
    StationDescription& station = network.stations.emplace_back();
    station.id = id;
    station.name = "S" + id;
    station.x = static_cast<std::int32_t>(network.stations.size() % 60) * 50;
    station.y = static_cast<std::int32_t>(network.stations.size() / 60) * 50;
  };
  for (int l = 0; l < kLines; ++l) {
    LineDescription& line = network.lines.emplace_back();
    line.id = std::to_string(l + 1);
    line.name = "L" + line.id;
    line.colour = {static_cast<std::uint8_t>(l), 0, 0};
    std::vector<std::string> stations{"o" + std::to_string(2 * l), "o" + std::to_string(2 * l + 1)};
    addStation(stations[0]);
    addStation(stations[1]);
    while (stations.size() < 4) {
      const std::string hub = "i" + std::to_string(draw(0, kInterchanges - 1));
      if (std::find(stations.begin(), stations.end(), hub) != stations.end()) continue;
      stations.push_back(hub);
      if (std::none_of(network.stations.begin(), network.stations.end(),
                       [&](const StationDescription& s) { return s.id == hub; }))
        addStation(hub);
    }
    std::shuffle(stations.begin(), stations.end(), random);
    for (std::size_t i = 0; i < stations.size(); ++i) {
      line.stations.push_back(stations[i]);
      if (i + 1 < stations.size()) line.hops.push_back({100 * draw(1, 3), draw(1, 2)});
    }
  }
  for (int w = 0; w < 6; ++w) {
    const StationDescription& a = network.stations[random() % network.stations.size()];
    const StationDescription& b = network.stations[random() % network.stations.size()];
    if (a.id != b.id) network.walks.push_back({a.id, b.id, 100 * draw(1, 3), 2});
  }
  return network;
}

TEST(ManyLines, ANetworkOf130LinesReadsBackAsItWasWritten) {
  const NetworkDescription network = ManyLines(1);
  const std::optional<CheckError> fault = CheckNetwork(network);
  ASSERT_FALSE(fault.has_value()) << fault->where << ": " << fault->message;
  const std::string text = WriteNetworkFile(network);
  const auto read = ParseNetworkFile(text, "many.toml");
  ASSERT_TRUE(std::holds_alternative<NetworkDescription>(read)) << ErrorLine(std::get<LoadError>(read));
  EXPECT_EQ(std::get<NetworkDescription>(read), network);
  EXPECT_EQ(WriteNetworkFile(std::get<NetworkDescription>(read)), text);
  // The models of both hold every line and every change, slot by slot.
  const NetworkModel written(network);
  const NetworkModel back(std::get<NetworkDescription>(read));
  ASSERT_EQ(back.FillOrder().size(), static_cast<std::size_t>(kLines));
  ASSERT_EQ(back.Entries().size(), written.Entries().size());
  std::size_t changes = 0;
  for (std::size_t e = 0; e < back.Entries().size(); ++e) {
    const Entry& entry = back.Entries()[e];
    EXPECT_EQ(entry.changeLines, written.Entries()[e].changeLines);
    EXPECT_EQ(entry.changeLines.size(), back.At(entry.station).entries.size() - 1);
    for (const LineSlot slot : entry.changeLines) EXPECT_TRUE(slot.valid() && slot.index() < kLines);
    changes += entry.changeLines.size();
  }
  EXPECT_GT(changes, 0U);
}

TEST(ManyLines, The130LinesAreOnTheRoundEngineAndAnswerAsTheBestOfEveryRoute) {
  constexpr std::int16_t kMostRoutesListed = 3000;
  for (std::uint32_t seed = 1; seed <= 3; ++seed) {
    const NetworkModel network(ManyLines(seed));
    const RouteEngine engine(network);
    ASSERT_FALSE(engine.Rounds().SolvedUpFront());
    const std::vector<KeyedWalk> walks = KeyedWalksOf(network);
    const std::span<const Station> stations = network.Stations();
    std::mt19937 random(seed);
    std::size_t checked = 0;
    for (int pair = 0; pair < 30; ++pair) {
      const Station& a = stations[random() % stations.size()];
      const Station& b = stations[random() % stations.size()];
      const QueryAnswers answers = engine.AnswerAllCriteria(a.id, b.id);
      // The full search lists every route: pairs with many are left out.
      if (answers.routeCount > kMostRoutesListed) continue;
      std::int64_t stored = 0;
      VisitEveryRoute(
          network.Lines(), a.key, b.key, DestinationLine::EndsTheRoute,
          [&](const VisitedRoute&) { ++stored; }, walks);
      EXPECT_EQ(answers.routeCount, stored) << a.key << b.key;
      const EveryRouteAnswers best =
          ChooseOverEveryRoute(network.Lines(), a.key, b.key, DestinationLine::MayBeLeft, walks);
      for (std::size_t c = 0; c < kCriterionCount; ++c) {
        EXPECT_EQ(answers.choices[c], best.choices[c])
            << "seed " << seed << " " << a.key << b.key << " " << c;
        EXPECT_EQ(engine.PathOf(answers.legs[c]), answers.choices[c].chosenPath);
      }
      ++checked;
    }
    EXPECT_GT(checked, 10U) << "seed " << seed;
  }
}

// Short lines over a handful of stations, so that five lines or more meet at most of them: where a
// station's changes are taken from its best two (route_rounds), and ties between destination entries
// on different lines are common. Sometimes a walk.
NetworkDescription DenseStations(std::uint32_t seed) {
  std::mt19937 random(seed);
  const auto draw = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  const int stations = draw(5, 7);
  NetworkDescription network;
  network.name = "Dense";
  network.map = {1000, 1000, "Lines", {}};
  for (int i = 0; i < stations; ++i) {
    StationDescription& station = network.stations.emplace_back();
    station.id = "s" + std::to_string(i);
    station.name = "S" + station.id;
    station.x = 10 * i;
  }
  const int lines = draw(6, 8);
  for (int l = 0; l < lines; ++l) {
    LineDescription& line = network.lines.emplace_back();
    line.id = std::to_string(l + 1);
    line.name = "L" + line.id;
    std::vector<int> calls;
    const int length = draw(2, 3);
    while (static_cast<int>(calls.size()) < length) {
      const int s = draw(0, stations - 1);
      if (std::find(calls.begin(), calls.end(), s) == calls.end()) calls.push_back(s);
    }
    for (std::size_t i = 0; i < calls.size(); ++i) {
      line.stations.push_back("s" + std::to_string(calls[i]));
      if (i + 1 < calls.size()) line.hops.push_back({100 * draw(1, 2), draw(1, 2)});
    }
  }
  // Every station called at: a line of its own for any left out.
  for (int i = 0; i < stations; ++i) {
    const std::string id = "s" + std::to_string(i);
    const bool called =
        std::any_of(network.lines.begin(), network.lines.end(), [&](const LineDescription& line) {
          return std::find(line.stations.begin(), line.stations.end(), id) != line.stations.end();
        });
    if (called) continue;
    LineDescription& line = network.lines.emplace_back();
    line.id = "x" + std::to_string(i);
    line.name = line.id;
    line.stations = {id, i == 0 ? "s1" : "s0"};
    line.hops = {{100, 1}};
  }
  if (draw(0, 2) == 0) network.walks.push_back({"s0", "s" + std::to_string(stations - 1), 100, 1});
  return network;
}

TEST(ManyLines, StationsWhereManyLinesMeetAnswerAsTheBestOfEveryRoute) {
  constexpr std::int16_t kMostRoutesListed = 2000;
  std::size_t checked = 0;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const NetworkDescription description = DenseStations(seed);
    ASSERT_FALSE(CheckNetwork(description).has_value());
    const NetworkModel network(description);
    const RouteEngine engine(network);
    const RoundRouteEngine perQuery(*CompileRideNetwork(RideNetworkInputOf(network)), SolveAhead::Never);
    const std::vector<KeyedWalk> walks = KeyedWalksOf(network);
    for (const Station& dest : network.Stations()) {
      // A whole table's figures come from a solve of its own: every query's must be the same.
      perQuery.AnswerEveryStart(dest.id, [&](StationId start, const PairFigures& figures) {
        const FoundRoutes found = perQuery.Answer(start, dest.id, kAllCriteria);
        EXPECT_EQ(figures.shortestMetres, found.shortestMetres);
        for (std::size_t c = 0; c < kCriterionCount; ++c)
          EXPECT_EQ(figures.routes[c], found.routes[c].figures) << start.value() << " to " << dest.id.value();
      });
      for (const Station& start : network.Stations()) {
        // Solved up front (toward each entry) and per query (toward all at once): the same routes.
        const FoundRoutes want = engine.Rounds().Answer(start.id, dest.id, kAllCriteria);
        const FoundRoutes got = perQuery.Answer(start.id, dest.id, kAllCriteria);
        for (std::size_t c = 0; c < kCriterionCount; ++c) EXPECT_EQ(got.routes[c].legs, want.routes[c].legs);
        if (got.routeCount > kMostRoutesListed) continue;
        const QueryAnswers answers = engine.AnswerAllCriteria(start.id, dest.id);
        const EveryRouteAnswers best =
            ChooseOverEveryRoute(network.Lines(), start.key, dest.key, DestinationLine::MayBeLeft, walks);
        for (std::size_t c = 0; c < kCriterionCount; ++c)
          EXPECT_EQ(answers.choices[c], best.choices[c]) << start.key << dest.key << " criterion " << c;
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 200U);
}

}  // namespace
}  // namespace velquon
