// The round engine against the full search: keys that give no routes, the largest query, networks
// it cannot follow, queries past the 16-bit route count, and seeded random small networks (three
// to eight lines, rings, stations where three lines meet, walking links) whose answers must be the
// full search's best under every criterion, with the route count of the seed's search.

#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/alternatives/every_route.h"
#include "engine/reference/every_route_choice.h"
#include "engine/reference/full_search.h"
#include "engine/reference/route_search.h"
#include "engine/rounds/round_route_engine.h"
#include "engine/route_engine.h"
#include "engine/route_stations.h"
#include "tests/support/inline_network.h"
#include "tests/support/network_fixture.h"

namespace velquon {
namespace {

using testing::Engine;
using testing::Network;

// The engine's answers are the best of every route, with the seed's route count; its legs, written
// out, are the path it gives.
void ExpectOracleAnswers(const RouteEngine& engine, const LineLists& lines, std::string_view start,
                         std::string_view dest, std::span<const KeyedWalk> walks = {},
                         const KeyedChangeCosts& costs = {}) {
  const QueryAnswers answers = engine.AnswerAllCriteria(start, dest);
  // Answers written over the last pair's, as a whole table asks, are the same.
  static QueryAnswers reused;
  const Station* from = engine.Network().FindByKey(start);
  const Station* to = engine.Network().FindByKey(dest);
  engine.AnswerAllCriteria(from == nullptr ? StationId() : from->id, to == nullptr ? StationId() : to->id,
                           reused);
  EXPECT_EQ(reused.routeCount, answers.routeCount);
  EXPECT_EQ(reused.choices, answers.choices);
  EXPECT_EQ(reused.legs, answers.legs);
  const EveryRouteAnswers best =
      ChooseOverEveryRoute(lines, start, dest, DestinationLine::MayBeLeft, walks, costs);
  std::int64_t stored = 0;
  VisitEveryRoute(
      lines, start, dest, DestinationLine::EndsTheRoute, [&](const VisitedRoute&) { ++stored; }, walks);
  EXPECT_EQ(answers.routeCount, std::min<std::int64_t>(stored, kShownRouteCountLimit)) << start << dest;
  EXPECT_EQ(answers.routeCountSaturated, stored > kShownRouteCountLimit) << start << dest;
  for (std::size_t c = 0; c < kAllCriteria.size(); ++c) {
    EXPECT_EQ(answers.choices[c], best.choices[c])
        << start << dest << " criterion " << c << ": " << answers.choices[c].chosenPath << " vs "
        << best.choices[c].chosenPath;
    EXPECT_EQ(engine.PathOf(answers.legs[c]), answers.choices[c].chosenPath);
    // The stations the window draws by are the path's, walks and all.
    std::string keys;
    for (const StationId station : RouteStations(engine.Network(), answers.legs[c]))
      keys += engine.Network().At(station).key;
    EXPECT_EQ(keys, answers.choices[c].chosenPath);
    const RouteAnswer one = engine.Answer(start, dest, kAllCriteria[c]);
    EXPECT_EQ(one.choice, answers.choices[c]) << start << dest << " criterion " << c;
    EXPECT_EQ(one.legs, answers.legs[c]);
    // The legs add up to the route; a journey rides, and each walk lies between two rides that
    // pass a stop, or at either end beside one.
    const std::vector<ChosenLeg>& legs = answers.legs[c];
    std::int32_t metres = 0;
    if (!legs.empty()) {
      EXPECT_TRUE(std::any_of(legs.begin(), legs.end(), [](const ChosenLeg& l) { return !l.walk; }));
    }
    for (std::size_t i = 0; i < legs.size(); ++i) {
      metres += legs[i].metres;
      if (!legs[i].walk) continue;
      for (const std::size_t beside : {i - 1, i + 1}) {
        if (beside >= legs.size()) continue;  // the walk begins or ends the journey
        const ChosenLeg& ride = legs[beside];
        EXPECT_FALSE(ride.walk);
        EXPECT_NE(engine.Network().At(ride.board).station, engine.Network().At(ride.alight).station);
      }
    }
    EXPECT_EQ(metres, answers.choices[c].chosenMetres);
  }
}

TEST(RoundEngine, KeysThatNameNoStationOrTheSameStationGiveNoRoutes) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"(300,510)", "(300,510)"},   // equal keys
      {"(1,1)", "(300,510)"},       // unknown start
      {"(300,510)", "(1,1)"},       // unknown destination
      {"(300, 510)", "(580,260)"},  // a space makes another key
      {"", "(580,260)"},           {"(300,510)", ""},
  };
  for (const auto& [start, dest] : cases) {
    const QueryAnswers answers = Engine().AnswerAllCriteria(start, dest);
    EXPECT_EQ(answers.routeCount, 0) << start << dest;
    for (const RouteChoice& choice : answers.choices) EXPECT_EQ(choice, RouteChoice{}) << start << dest;
    for (const std::vector<ChosenLeg>& legs : answers.legs) EXPECT_TRUE(legs.empty());
    EXPECT_EQ(Engine().Answer(start, dest, RouteCriterion::Stops).choice, RouteChoice{});
  }
}

TEST(RoundEngine, TheLargestQueryAnswersAsTheFullSearch) {
  const QueryAnswers answers = Engine().AnswerAllCriteria("(580,340)", "(580,380)");
  EXPECT_EQ(answers.routeCount, 1258);
  ExpectOracleAnswers(Engine(), Network(), "(580,340)", "(580,380)");
  const QueryAnswers seed = AnswerQueryAllCriteriaByFullSearch(Network(), "(580,340)", "(580,380)");
  for (std::size_t c = 0; c < kAllCriteria.size(); ++c) EXPECT_EQ(answers.choices[c], seed.choices[c]);
}

TEST(RoundEngine, KnownAnswersOfTheNetworkAndTheirLegs) {
  // Fare basis and chosen route differ: the fewest transfers ride the whole of line 1.
  const RouteAnswer answer = Engine().Answer("(300,510)", "(580,260)", RouteCriterion::Transfers);
  EXPECT_EQ(answer.routeCount, 452);
  EXPECT_EQ(answer.choice.shortestMetres, 17482);
  EXPECT_EQ(answer.choice.chosenMetres, 18030);
  EXPECT_EQ(answer.choice.chosenMinutes, 34);
  EXPECT_EQ(answer.choice.chosenTransfers, 0);
  EXPECT_EQ(answer.choice.chosenStops, 14);
  ASSERT_EQ(answer.legs.size(), 1U);
  EXPECT_EQ(Engine().Network().KeyOf(answer.legs[0].line), 1);
  EXPECT_EQ(answer.legs[0].metres, 18030);
  EXPECT_EQ(answer.legs[0].minutes, 34);
  const QueryAnswers far = Engine().AnswerAllCriteria("(30,660)", "(940,660)");
  EXPECT_EQ(far.routeCount, 31);
  EXPECT_EQ(far.choices[0].chosenTransfers, 4);  // distance: 85485 metres over five lines
  EXPECT_EQ(far.choices[0].chosenStops, 45);
  std::vector<LineKey> ridden;
  std::int32_t metres = 0;
  for (const ChosenLeg& leg : far.legs[0]) {
    ridden.push_back(Engine().Network().KeyOf(leg.line));
    metres += leg.metres;
  }
  EXPECT_EQ(ridden, (std::vector<LineKey>{90, 1, 2, 8, 4}));
  EXPECT_EQ(metres, 85485);
  EXPECT_EQ(far.choices[2].chosenTransfers, 3);  // Interchange keeps the first route
  EXPECT_EQ(far.choices[2].chosenMetres, 86042);
}

// An entry of lists made by hand: the station is known by its point key "(x,0)".
StationEntry HandEntry(std::string name, int x, std::int32_t metres, std::int32_t minutes) {
  StationEntry entry;
  entry.key = "(" + std::to_string(x) + ",0)";
  entry.station = entry.key;
  entry.name = std::move(name);
  entry.x = x;
  entry.metresToNext = metres;
  entry.minutesToNext = minutes;
  return entry;
}

struct FixtureEntry {
  LineKey line;
  const char* name;
  int x;
  std::int32_t metres, minutes;
  LinkCode code;
};

// Lists no network file gives (hops its checks refuse, a change to a line with no list), made by
// hand to hold the engine to them.
LineLists MakeLines(const std::vector<FixtureEntry>& entries) {
  LineLists lines;
  for (const FixtureEntry& e : entries) {
    lines.Append(e.line, HandEntry(e.name, e.x, e.metres, e.minutes));
    if (e.code != 0) lines.SetLastLinkCode(e.line, e.code);
  }
  return lines;
}

// The load checks refuse each of these (network_file_test.cpp); a model made by hand past them is
// refused by the engine rather than answered wrongly.
TEST(RoundEngine, ModelsThatBreakTheLoadChecksAreRefused) {
  const std::vector<std::pair<const char*, std::vector<FixtureEntry>>> cases = {
      {"a step of 0 metres",
       {{1, "A", 0, 0, 1, 2},
        {1, "B", 10, 100, 1, 0},
        {1, "C", 20, 0, 0, 0},
        {2, "A", 0, 100, 1, 1},
        {2, "C", 20, 0, 0, 0}}},
      {"a step of 0 minutes", {{1, "A", 0, 100, 0, 0}, {1, "B", 10, 0, 0, 0}}},
      {"the same key twice in a row",
       {{1, "A", 0, 100, 1, 0}, {1, "A", 0, 100, 1, 0}, {1, "B", 10, 0, 0, 0}}},
      {"a step of neither metres nor minutes", {{1, "A", 0, 0, 0, 0}, {1, "B", 10, 0, 0, 0}}},
      {"minutes that could wrap", {{1, "A", 0, 100, 6000, 0}, {1, "B", 10, 0, 0, 0}}},
  };
  for (const auto& [what, entries] : cases) {
    const NetworkModel network(MakeLines(entries));
    EXPECT_THROW(RouteEngine{network}, std::invalid_argument) << what;
  }
  // A link code naming no list is only a change that leads nowhere.
  const NetworkModel unknownLine(MakeLines({{1, "A", 0, 100, 1, 7}, {1, "B", 10, 0, 0, 0}}));
  const RouteEngine engine(unknownLine);
  ExpectOracleAnswers(engine, unknownLine.Lines(), "(0,0)", "(10,0)");
}

// Three lines through the same stations, every one an interchange with the two others
// (TripleLinesToml): the routes multiply with each change of line.
TEST(RoundEngine, QueriesPastTheSixteenBitCountAreAnsweredInFullAndTheirCountSaturates) {
  // The seed's search stores only the first 32767 routes of this query; the engine weighs them all.
  const testing::InlineNetwork triple(testing::TripleLinesToml(5, 100, 0));
  const NetworkModel& network = triple.Model();
  const RouteEngine& engine = triple.Engine();
  const QueryAnswers answers = engine.AnswerAllCriteria("(0,0)", "(40,0)");
  EXPECT_EQ(answers.routeCount, 32767);
  EXPECT_TRUE(answers.routeCountSaturated);
  ExpectOracleAnswers(engine, network.Lines(), "(0,0)", "(40,0)");
  // Below the limit the count is exact and says so.
  const testing::InlineNetwork smallNetwork(testing::TripleLinesToml(3, 100, 0));
  const QueryAnswers small = smallNetwork.Engine().AnswerAllCriteria("(0,0)", "(20,0)");
  EXPECT_GT(small.routeCount, 1000);
  EXPECT_LT(small.routeCount, 32767);
  EXPECT_FALSE(small.routeCountSaturated);
}

// A random network small enough for the full search: 3 to 8 lines of 3 to 6 stations drawn from a
// small pool (so that lines cross, often at one station more than once), some of them rings, the
// stations on lines 1, 300 and 3000 linked three ways where they meet. A station's entry names the
// other lines there as far as a link code can: one line, or two of 1, 300 and 3000.
LineLists RandomLines(std::uint32_t seed) {
  std::mt19937 random(seed);
  const auto draw = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  const int lineCount = draw(3, 8);
  const int pool = draw(lineCount + 2, 2 * lineCount + 3);
  std::vector<std::vector<int>> stationsOf(static_cast<std::size_t>(lineCount));
  for (auto& stations : stationsOf) {
    const int length = draw(3, 5);
    while (static_cast<int>(stations.size()) < length) {
      const int s = draw(0, pool - 1);
      if (std::find(stations.begin(), stations.end(), s) == stations.end()) stations.push_back(s);
    }
    if (draw(0, 3) == 0) stations.push_back(stations.front());  // a ring
  }
  const auto lineOf = [](std::size_t slot) { return kFillOrder[slot]; };
  const auto holds = [&](std::size_t slot, int s) {
    return std::find(stationsOf[slot].begin(), stationsOf[slot].end(), s) != stationsOf[slot].end();
  };
  LineLists lines;
  for (std::size_t slot = 0; slot < stationsOf.size(); ++slot) {
    const LineKey line = lineOf(slot);
    for (std::size_t i = 0; i < stationsOf[slot].size(); ++i) {
      const int s = stationsOf[slot][i];
      const bool last = i + 1 == stationsOf[slot].size();
      // Few distinct lengths, so that equal routes are common and the tie rule decides.
      // The minutes are drawn before the metres, so that each seed gives the network it has given.
      const std::int32_t minutes = last ? 0 : draw(1, 2);
      const std::int32_t metres = last ? 0 : 100 * draw(1, 3);
      lines.Append(line, HandEntry("S" + std::to_string(s), s, metres, minutes));
      std::vector<LineKey> others;
      for (std::size_t o = 0; o < stationsOf.size(); ++o) {
        if (o != slot && holds(o, s)) others.push_back(lineOf(o));
      }
      std::shuffle(others.begin(), others.end(), random);
      LinkCode code = others.empty() ? 0 : others.front();
      const auto has = [&](LineKey k) { return std::find(others.begin(), others.end(), k) != others.end(); };
      if (line == 1 && has(300) && has(3000)) code = 3300;
      if (line == 300 && has(1) && has(3000)) code = 3001;
      if (line == 3000 && has(1) && has(300)) code = 301;
      // Now and then a station links nowhere although another line holds it.
      if (draw(0, 9) == 0) code = 0;
      if (code != 0) lines.SetLastLinkCode(line, code);
    }
  }
  return lines;
}

TEST(RoundEngine, RandomSmallNetworksAnswerAsTheBestOfEveryRoute) {
  constexpr std::uint32_t kNetworks = 60;
  constexpr std::size_t kPairsEach = 12;
  constexpr std::int16_t kMostRoutesListed = 3000;
  std::size_t checked = 0;
  for (std::uint32_t seed = 1; seed <= kNetworks; ++seed) {
    const NetworkModel network(RandomLines(seed));
    const RouteEngine engine(network);
    const std::span<const Station> stations = network.Stations();
    std::mt19937 random(seed);
    for (std::size_t pair = 0; pair < kPairsEach; ++pair) {
      const Station& a = stations[random() % stations.size()];
      const Station& b = stations[random() % stations.size()];
      // The full search lists every route: pairs with many are left to the tests above.
      if (engine.AnswerAllCriteria(a.id, b.id).routeCount > kMostRoutesListed) continue;
      SCOPED_TRACE("seed " + std::to_string(seed));
      ExpectOracleAnswers(engine, network.Lines(), a.key, b.key);
      ++checked;
    }
  }
  EXPECT_GT(checked, kNetworks * kPairsEach / 2);
}

// The same kind of network as a description, as a network file gives it (every line changes to
// every other line at a shared station), with one to four walking links between stations of
// the lines, some of them where lines meet.
NetworkDescription RandomNetworkWithWalks(std::uint32_t seed) {
  std::mt19937 random(seed);
  const auto draw = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  const int lineCount = draw(3, 5);
  const int pool = draw(lineCount + 3, 2 * lineCount + 4);
  NetworkDescription network;
  std::vector<int> used;
  for (int l = 0; l < lineCount; ++l) {
    LineDescription& line = network.lines.emplace_back();
    line.id = std::to_string(l + 1);
    line.name = "L" + line.id;
    std::vector<int> stations;
    const int length = draw(3, 5);
    while (static_cast<int>(stations.size()) < length) {
      const int s = draw(0, pool - 1);
      if (std::find(stations.begin(), stations.end(), s) == stations.end()) stations.push_back(s);
    }
    if (draw(0, 3) == 0) stations.push_back(stations.front());  // a ring
    for (std::size_t i = 0; i < stations.size(); ++i) {
      line.stations.push_back("s" + std::to_string(stations[i]));
      if (i + 1 < stations.size()) line.hops.push_back({100 * draw(1, 3), draw(1, 2)});
      if (std::find(used.begin(), used.end(), stations[i]) == used.end()) used.push_back(stations[i]);
    }
  }
  std::sort(used.begin(), used.end());
  for (const int s : used) {
    StationDescription& station = network.stations.emplace_back();
    station.id = "s" + std::to_string(s);
    station.name = "S" + std::to_string(s);
    station.x = 10 * s;
  }
  for (std::size_t i = 0; i < network.lines.size(); ++i) network.scanOrder.push_back(network.lines[i].id);
  // Every other network charges changes: minutes at every station and some of their own, and
  // what a change is worth in metres and stops (in hops of 100 to 300 metres).
  if (seed % 2 == 0) {
    network.changes.minutes = draw(0, 2);
    network.changes.metres = 100 * draw(0, 3);
    network.changes.stops = draw(0, 2);
    if (draw(0, 1) == 1)
      network.changes.at.push_back({network.stations[random() % network.stations.size()].id, draw(0, 3)});
  }
  const int walkCount = draw(1, 4);
  for (int w = 0; w < walkCount; ++w) {
    const std::size_t a = random() % used.size();
    const std::size_t b = random() % used.size();
    if (a == b) continue;
    network.walks.push_back({network.stations[a].id, network.stations[b].id, 100 * draw(1, 3), draw(1, 2)});
  }
  return network;
}

TEST(RoundEngine, RandomSmallNetworksWithWalksAnswerAsTheBestOfEveryRoute) {
  constexpr std::uint32_t kNetworks = 60;
  constexpr std::size_t kPairsEach = 12;
  constexpr std::int16_t kMostRoutesListed = 8000;
  std::size_t checked = 0;
  std::size_t walked = 0;
  std::size_t startWalks = 0;
  std::size_t endWalks = 0;
  for (std::uint32_t seed = 1; seed <= kNetworks; ++seed) {
    const NetworkModel network(RandomNetworkWithWalks(seed));
    const RouteEngine engine(network);
    const std::vector<KeyedWalk> walks = KeyedWalksOf(network);
    const std::span<const Station> stations = network.Stations();
    std::mt19937 random(seed);
    for (std::size_t pair = 0; pair < kPairsEach; ++pair) {
      const Station& a = stations[random() % stations.size()];
      const Station& b = stations[random() % stations.size()];
      const QueryAnswers answers = engine.AnswerAllCriteria(a.id, b.id);
      if (answers.routeCount > kMostRoutesListed) continue;
      SCOPED_TRACE("seed " + std::to_string(seed));
      ExpectOracleAnswers(engine, network.Lines(), a.key, b.key, walks, KeyedChangeCostsOf(network));
      ++checked;
      for (const std::vector<ChosenLeg>& legs : answers.legs) {
        walked += std::count_if(legs.begin(), legs.end(), [](const ChosenLeg& leg) { return leg.walk; });
        if (!legs.empty()) {
          startWalks += legs.front().walk ? 1 : 0;
          endWalks += legs.back().walk ? 1 : 0;
        }
      }
    }
  }
  EXPECT_GT(checked, kNetworks * kPairsEach / 3);
  EXPECT_GT(walked, 0U);  // the networks do make the engine walk, also at either end
  EXPECT_GT(startWalks, 0U);
  EXPECT_GT(endWalks, 0U);
}

// A whole table's figures toward one destination at a time are every query's.
TEST(RoundEngine, AWholeTableWithWalksAnswersAsEveryQuery) {
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    const NetworkModel network(RandomNetworkWithWalks(seed));
    const RouteEngine engine(network);
    const RoundRouteEngine& rounds = engine.Rounds();
    for (const Station& dest : network.Stations()) {
      rounds.AnswerEveryStart(dest.id, [&](StationId start, const PairFigures& figures) {
        const FoundRoutes found = rounds.Answer(start, dest.id, kAllCriteria);
        EXPECT_EQ(figures.routeCount, found.routeCount) << "seed " << seed;
        EXPECT_EQ(figures.shortestMetres, found.shortestMetres) << "seed " << seed;
        for (std::size_t c = 0; c < kCriterionCount; ++c)
          EXPECT_EQ(figures.routes[c], found.routes[c].figures) << "seed " << seed << " criterion " << c;
      });
    }
  }
}

// Every start's routes toward one destination, read from one solve toward it (as --table reads
// them), are each query's own: with and without walks, solved up front, per query and bounded by
// the least figures between stations, whichever criteria are asked together, from a range of
// starts; and through the route engine, with each route's path.
TEST(RoundEngine, EveryStartTowardADestinationAnswersAsEachQuery) {
  const std::array<std::vector<RouteCriterion>, 3> askedTogether{{
      {kAllCriteria.begin(), kAllCriteria.end()},
      {RouteCriterion::Distance, RouteCriterion::Transfers},
      {RouteCriterion::Transfers, RouteCriterion::Time},
  }};
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    for (const bool walks : {false, true}) {
      const NetworkModel network =
          walks ? NetworkModel(RandomNetworkWithWalks(seed)) : NetworkModel(RandomLines(seed));
      const std::array<RoundRouteEngine, 3> engines{
          RoundRouteEngine(*CompileRideNetwork(RideNetworkInputOf(network))),
          RoundRouteEngine(*CompileRideNetwork(RideNetworkInputOf(network)), SolveAhead::Never),
          RoundRouteEngine(*CompileRideNetwork(RideNetworkInputOf(network)), SolveAhead::Never,
                           StationBound::Always)};
      const std::size_t stations = network.Stations().size();
      for (const RoundRouteEngine& engine : engines) {
        for (const std::vector<RouteCriterion>& asked : askedTogether) {
          for (std::size_t to = 0; to < stations; ++to) {
            const StationId dest(static_cast<StationId::Value>(to));
            // Every start, then only those of the middle third.
            for (const auto& [first, count] :
                 {std::pair{std::size_t{0}, stations}, std::pair{stations / 3, stations / 3}}) {
              std::size_t next = first;
              engine.RoutesFromEveryStart(
                  dest, asked, first, count, [&](StationId start, const FoundRoutes& got) {
                    if (next == to) ++next;
                    ASSERT_EQ(start.index(), next);
                    ++next;
                    const FoundRoutes want = engine.Answer(start, dest, asked);
                    EXPECT_EQ(got.routeCount, want.routeCount);
                    EXPECT_EQ(got.shortestMetres, want.shortestMetres);
                    EXPECT_EQ(got.sameAs, want.sameAs);
                    for (std::size_t c = 0; c < kCriterionCount; ++c) {
                      EXPECT_EQ(got.routes[c].figures, want.routes[c].figures)
                          << start.value() << " to " << to;
                      EXPECT_EQ(got.routes[c].legs, want.routes[c].legs) << start.value() << " to " << to;
                    }
                  });
              const std::size_t end = std::min(stations, first + count);
              if (next == to && to < end) ++next;
              EXPECT_EQ(next, end);
            }
          }
        }
      }
      const RouteEngine routes(network);
      for (const Station& dest : network.Stations()) {
        routes.AnswerEveryStart(dest.id, 0, stations, [&](StationId start, const QueryAnswers& got) {
          const QueryAnswers want = routes.AnswerAllCriteria(start, dest.id);
          EXPECT_EQ(got.routeCount, want.routeCount);
          EXPECT_EQ(got.routeCountSaturated, want.routeCountSaturated);
          EXPECT_EQ(got.choices, want.choices) << start.value() << " to " << dest.key;
          EXPECT_EQ(got.legs, want.legs) << start.value() << " to " << dest.key;
        });
      }
    }
  }
}

// The summaries solved per query, as on a large network, give what the ones solved up front give
// (which the tests above hold to the full search): every route with its legs, whichever criteria
// are asked together, and every figure of a whole table.
TEST(RoundEngine, SolvedPerQueryAnswersAsSolvedUpFront) {
  constexpr std::uint32_t kNetworks = 60;
  const std::array<std::vector<RouteCriterion>, 3> askedTogether{{
      {kAllCriteria.begin(), kAllCriteria.end()},
      {RouteCriterion::Distance, RouteCriterion::Transfers},
      {RouteCriterion::Transfers},
  }};
  for (std::uint32_t seed = 1; seed <= kNetworks; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const NetworkModel network(RandomLines(seed));
    const RoundRouteEngine ahead(*CompileRideNetwork(RideNetworkInputOf(network)));
    const RoundRouteEngine perQuery(*CompileRideNetwork(RideNetworkInputOf(network)), SolveAhead::Never);
    ASSERT_TRUE(ahead.SolvedUpFront());
    ASSERT_FALSE(perQuery.SolvedUpFront());
    const auto stations = static_cast<StationId::Value>(network.Stations().size());
    for (StationId::Value a = 0; a < stations; ++a) {
      for (StationId::Value b = 0; b < stations; ++b) {
        for (const std::vector<RouteCriterion>& asked : askedTogether) {
          const FoundRoutes want = ahead.Answer(StationId(a), StationId(b), asked);
          const FoundRoutes got = perQuery.Answer(StationId(a), StationId(b), asked);
          EXPECT_EQ(got.routeCount, want.routeCount);
          EXPECT_EQ(got.shortestMetres, want.shortestMetres);
          for (const RouteCriterion criterion : asked) {
            const std::size_t c = CriterionIndex(criterion);
            EXPECT_EQ(got.routes[c].figures, want.routes[c].figures) << a << " " << b << " criterion " << c;
            EXPECT_EQ(got.routes[c].legs, want.routes[c].legs) << a << " " << b << " criterion " << c;
          }
        }
      }
      std::vector<PairFigures> want;
      ahead.AnswerEveryStart(StationId(a),
                             [&](StationId, const PairFigures& figures) { want.push_back(figures); });
      std::size_t next = 0;
      perQuery.AnswerEveryStart(StationId(a), [&](StationId start, const PairFigures& figures) {
        ASSERT_LT(next, want.size());
        EXPECT_EQ(figures.routeCount, want[next].routeCount);
        EXPECT_EQ(figures.routes, want[next].routes) << start.value() << " to " << a;
        ++next;
      });
      EXPECT_EQ(next, want.size());
    }
  }
}

// The least metres between stations leave out of a query's solve only change points that no
// route that could be chosen passes: with them, every answer of every pair is the same, on networks
// with walks (walks at either end of a journey too) and without, one criterion at a time and
// several together.
TEST(RoundEngine, BoundingASolveByTheLeastMetresBetweenStationsChangesNoAnswer) {
  constexpr std::uint32_t kNetworks = 40;
  const std::array<std::vector<RouteCriterion>, 4> askedTogether{{
      {RouteCriterion::Distance},
      {RouteCriterion::Distance, RouteCriterion::Transfers},
      {RouteCriterion::Transfers},
      {kAllCriteria.begin(), kAllCriteria.end()},
  }};
  std::size_t routes = 0;
  for (std::uint32_t seed = 1; seed <= 2 * kNetworks; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::unique_ptr<NetworkModel> model =
        seed <= kNetworks ? std::make_unique<NetworkModel>(RandomLines(seed))
                          : std::make_unique<NetworkModel>(RandomNetworkWithWalks(seed));
    const NetworkModel& network = *model;
    const RoundRouteEngine plain(*CompileRideNetwork(RideNetworkInputOf(network)), SolveAhead::Never);
    const RoundRouteEngine bounded(*CompileRideNetwork(RideNetworkInputOf(network)), SolveAhead::Never,
                                   StationBound::Always);
    const auto stations = static_cast<StationId::Value>(network.Stations().size());
    for (StationId::Value a = 0; a < stations; ++a) {
      for (StationId::Value b = 0; b < stations; ++b) {
        for (const std::vector<RouteCriterion>& asked : askedTogether) {
          const FoundRoutes want = plain.Answer(StationId(a), StationId(b), asked);
          const FoundRoutes got = bounded.Answer(StationId(a), StationId(b), asked);
          EXPECT_EQ(got.shortestMetres, want.shortestMetres);
          for (const RouteCriterion criterion : asked) {
            const std::size_t c = CriterionIndex(criterion);
            EXPECT_EQ(got.routes[c].figures, want.routes[c].figures) << a << " " << b << " criterion " << c;
            EXPECT_EQ(got.routes[c].legs, want.routes[c].legs) << a << " " << b << " criterion " << c;
            routes += want.routes[c].legs.empty() ? 0 : 1;
          }
        }
      }
    }
  }
  EXPECT_GT(routes, 0U);
}

// A complex where twelve lines meet, each line a station either side of it: a query toward it
// solves toward each of its twelve entries, each into buffers as large as the network's summaries.
NetworkDescription TwelveLinesThroughOneComplex() {
  NetworkDescription network;
  const auto station = [&](std::string id, std::string name, int x, int y) {
    StationDescription& s = network.stations.emplace_back();
    s.id = std::move(id);
    s.name = std::move(name);
    s.x = x;
    s.y = y;
  };
  station("hub", "Hub", 500, 50);
  for (int l = 0; l < 12; ++l) {
    const std::string n = std::to_string(l);
    station("a" + n, "A" + n, 10 * l, 0);
    station("b" + n, "B" + n, 10 * l, 100);
    LineDescription& line = network.lines.emplace_back();
    line.id = n;
    line.name = "L" + n;
    line.stations = {"a" + n, "hub", "b" + n};
    line.hops = {{100 + l, 1}, {200, 2}};
    network.scanOrder.push_back(line.id);
  }
  return network;
}

// What a thread keeps between queries does not grow with the largest complex asked: the buffers of
// the entries past the few most stations have are released when the query ends (a window asked
// about ever larger complexes under more criteria kept each one's buffers for good). The answers
// stay the same however the buffers came.
TEST(RoundEngine, AQueryTowardALargeComplexKeepsNoMoreBuffersThanAnyOther) {
  const NetworkModel network(TwelveLinesThroughOneComplex());
  const RoundRouteEngine engine(*CompileRideNetwork(RideNetworkInputOf(network)), SolveAhead::Never);
  const auto named = [&](std::string_view name) {
    for (const Station& station : network.Stations()) {
      if (station.name == name) return station.id;
    }
    return StationId();
  };
  const StationId hub = named("Hub");
  const StationId a0 = named("A0");
  const StationId b0 = named("B0");
  ASSERT_EQ(engine.Network().EntriesOf(hub).size(), 12U);
  // On a thread of its own, which starts with no buffers.
  std::thread([&] {
    const FoundRoutes plain = engine.Answer(a0, b0, kAllCriteria);
    const std::size_t oneEntry = RoundRouteEngine::KeptQueryBytes();
    ASSERT_GT(oneEntry, 0U);
    const FoundRoutes first = engine.Answer(a0, hub, kAllCriteria);
    const std::size_t afterComplex = RoundRouteEngine::KeptQueryBytes();
    // One solve's buffers: only the rides onto the destination's entries grow with them, where a
    // buffer the size of the network's change points for each entry held twelve times as much.
    EXPECT_LT(afterComplex, 2 * oneEntry);
    for (int round = 0; round < 20; ++round) {
      const FoundRoutes again = engine.Answer(a0, hub, kAllCriteria);
      for (std::size_t c = 0; c < kCriterionCount; ++c) {
        EXPECT_EQ(again.routes[c].figures, first.routes[c].figures);
        EXPECT_EQ(again.routes[c].legs, first.routes[c].legs);
      }
      EXPECT_EQ(engine.Answer(a0, b0, kAllCriteria).routes[0].legs, plain.routes[0].legs);
    }
    EXPECT_EQ(RoundRouteEngine::KeptQueryBytes(), afterComplex);
  }).join();
}

}  // namespace
}  // namespace velquon
