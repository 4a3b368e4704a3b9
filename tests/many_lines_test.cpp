// A network of more lines than an 8-bit slot holds: it reads back from its file as it was written,
// its model keeps every change, the round engine takes it and its answers are the best of every
// route on sampled pairs.

#include <algorithm>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "engine/every_route.h"
#include "engine/route_engine.h"
#include "network/network_checks.h"
#include "network/network_file.h"
#include "network/network_model.h"

namespace velquon {
namespace {

// Builds random networks of 130 lines from a seed and puts them through the network file, the
// model and the route engine. ManyLines makes the description both tests start from. The first
// writes it, parses the text and compares the descriptions, the texts and the two models' entries;
// the second asks the engine about random station pairs and compares its answers with an
// exhaustive search. 130 is past 127, the largest signed 8-bit value, so an index narrowed to that
// width would not survive.
constexpr int kLines = 130;

// Each line calls at two stations of its own and two of a pool of interchanges, in a random order,
// so that the lines meet at the interchanges; a few walks join interchanges.
NetworkDescription ManyLines(std::uint32_t seed) {
  // The generator's sequence is fixed by the standard, but how the distribution and the shuffle
  // use it is up to the library, so a seed is sure to give the same network only within one
  // standard library.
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
    // The size is read after the new station is in the vector, so the first stands at x 50, y 0
    // and the 60th at x 0, y 50. No two stations share a place.
    station.x = static_cast<std::int32_t>(network.stations.size() % 60) * 50;
    station.y = static_cast<std::int32_t>(network.stations.size() / 60) * 50;
  };
  for (int l = 0; l < kLines; ++l) {
    // This reference stays good because addStation grows the vector of stations, not this one.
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
      // Another line may have drawn this interchange already; adding it again would give two
      // stations one id.
      if (std::none_of(network.stations.begin(), network.stations.end(),
                       [&](const StationDescription& s) { return s.id == hub; }))
        addStation(hub);
    }
    std::shuffle(stations.begin(), stations.end(), random);
    for (std::size_t i = 0; i < stations.size(); ++i) {
      line.stations.push_back(stations[i]);
      // Four stations make three hops. The braces fix the order of the two draws, left to right,
      // which a plain call's arguments would not.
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
  // Streamed text is evaluated when the assertion fails, so an empty fault is not dereferenced.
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
    // An entry lists one change for each other entry at its station: where three meet, each has
    // two.
    EXPECT_EQ(entry.changeLines.size(), back.At(entry.station).entries.size() - 1);
    for (const LineSlot slot : entry.changeLines) EXPECT_TRUE(slot.valid() && slot.index() < kLines);
    changes += entry.changeLines.size();
  }
  // If no lines met, the lists above would be empty and the loop would prove nothing.
  EXPECT_GT(changes, 0U);
}

TEST(ManyLines, The130LinesAreOnTheRoundEngineAndAnswerAsTheBestOfEveryRoute) {
  constexpr std::int16_t kMostRoutesListed = 3000;
  for (std::uint32_t seed = 1; seed <= 3; ++seed) {
    const NetworkModel network(ManyLines(seed));
    const RouteEngine engine(network);
    ASSERT_TRUE(engine.OnRoundEngine()) << "seed " << seed;
    ASSERT_FALSE(engine.Rounds()->SolvedUpFront());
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
      // The count passes EndsTheRoute and the search for the best passes MayBeLeft, so the two
      // need not cover the same routes.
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
    // Pairs may be skipped above, so at least 11 of the 30 must really have been compared.
    EXPECT_GT(checked, 10U) << "seed " << seed;
  }
}

}  // namespace
}  // namespace velquon
