// --routes on networks whose routes are too many to rank whole, or that have walks: the first row
// is the plain answer, the bounded search leaves out no route that ranks, and no row is a ride
// padded with a change and back.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "cli_run.h"
#include "engine/alternatives/ranked_routes.h"
#include "engine/rounds/ride_network.h"
#include "engine/route_choice.h"
#include "engine/route_engine.h"
#include "network/network_file.h"
#include "network/network_model.h"
#include "service/route_alternatives.h"
#include "tests/support/network_fixture.h"

namespace velquon::service {
namespace {

const NetworkDescription& Subway() {
  static const NetworkDescription network = [] {
    auto read = ReadNetworkFile(std::string(VELQUON_TEST_DATA) + "/subway-small.toml");
    if (auto* error = std::get_if<LoadError>(&read)) ADD_FAILURE() << ErrorLine(*error);
    return std::get<NetworkDescription>(std::move(read));
  }();
  return network;
}

// Pairs across the generated subway: the two ends of a line, stations on crossing lines, a walk's
// neighbours.
const std::vector<std::pair<int, int>> kPairs{{3, 60}, {0, 118}, {20, 95}, {47, 5}, {77, 31}, {110, 64}};

TEST(BoundedRoutes, TheBoundsLeaveOutNoRouteThatRanks) {
  const NetworkModel model(Subway());
  const std::optional<RideNetwork> rides = CompileRideNetwork(RideNetworkInputOf(model));
  ASSERT_TRUE(rides);
  for (const auto& [from, to] : kPairs) {
    for (const RouteCriterion criterion : kAllCriteria) {
      SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to) + " by " +
                   std::string(FactsOf(criterion).word));
      const StationId start(static_cast<StationId::Value>(from));
      const StationId dest(static_cast<StationId::Value>(to));
      const std::vector<RankedRoute> bounded = FindBestRoutes(model, *rides, start, dest, criterion, 6);
      const std::vector<RankedRoute> every =
          FindBestRoutes(model, *rides, start, dest, criterion, 6, RouteBounds::Ignored);
      ASSERT_EQ(bounded.size(), every.size());
      for (std::size_t i = 0; i < bounded.size(); ++i) {
        EXPECT_EQ(bounded[i].legs, every[i].legs) << "row " << i + 1;
        EXPECT_EQ(bounded[i].figures, every[i].figures) << "row " << i + 1;
      }
    }
  }
}

TEST(BoundedRoutes, TheBestIsTheAnswerAndNoRowIsARidePaddedWithAChange) {
  const NetworkModel model(Subway());
  const RouteEngine engine(model);
  const std::optional<RideNetwork> rides = CompileRideNetwork(RideNetworkInputOf(model));
  ASSERT_TRUE(rides);
  for (const auto& [from, to] : kPairs) {
    for (const RouteCriterion criterion : kAllCriteria) {
      SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to) + " by " +
                   std::string(FactsOf(criterion).word));
      const StationId start(static_cast<StationId::Value>(from));
      const StationId dest(static_cast<StationId::Value>(to));
      const std::vector<RankedRoute> best = FindBestRoutes(model, *rides, start, dest, criterion, 10);
      ASSERT_FALSE(best.empty());
      // Found by another search than the answer's, with the answer's figures; where the answer
      // walks at either end, which these rows do not, the answer is no worse.
      const RouteAnswer answered = engine.Answer(start, dest, criterion);
      const RouteChoice& answer = answered.choice;
      const RouteChoice& first = best.front().figures;
      if (!answered.legs.empty() && (answered.legs.front().walk || answered.legs.back().walk)) {
        EXPECT_FALSE(IsBetterRoute(criterion, first.chosenMetres, first.chosenMinutes, first.chosenTransfers,
                                   first.chosenStops, answer));
      } else {
        EXPECT_EQ(first.chosenMetres, answer.chosenMetres);
        EXPECT_EQ(first.chosenMinutes, answer.chosenMinutes);
        EXPECT_EQ(first.chosenTransfers, answer.chosenTransfers);
        EXPECT_EQ(first.chosenStops, answer.chosenStops);
      }
      std::map<std::vector<std::int32_t>, std::vector<RouteChoice>> byStations;
      for (const RankedRoute& route : best) {
        std::vector<std::int32_t> stations;
        std::int32_t metres = 0;
        for (const ChosenLeg& leg : route.legs) {
          metres += leg.metres;
          if (leg.walk) continue;
          // Every ride passes a stop.
          const Entry& board = model.At(leg.board);
          const Entry& alight = model.At(leg.alight);
          EXPECT_NE(board.index, alight.index);
          const int step = alight.index > board.index ? 1 : -1;
          for (EntryIndex i = board.index;; i = static_cast<EntryIndex>(i + step)) {
            const auto station =
                static_cast<std::int32_t>(model.At(rides->EntryAt(board.slot, i)).station.index());
            if (stations.empty() || stations.back() != station) stations.push_back(station);
            if (i == alight.index) break;
          }
        }
        EXPECT_EQ(metres, route.figures.chosenMetres);
        EXPECT_EQ(stations.front(), from);
        EXPECT_EQ(stations.back(), to);
        // No station twice; two rows by the same stations only where each is better in something
        // (an express for part of the way: quicker, with a change more), never one of them the
        // other with a change and back that gains nothing.
        EXPECT_EQ(std::set<std::int32_t>(stations.begin(), stations.end()).size(), stations.size());
        for (const RouteChoice& other : byStations[stations]) {
          const RouteChoice& mine = route.figures;
          const bool noBetter = mine.chosenMetres >= other.chosenMetres &&
                                mine.chosenMinutes >= other.chosenMinutes &&
                                mine.chosenTransfers >= other.chosenTransfers;
          const bool noWorse = mine.chosenMetres <= other.chosenMetres &&
                               mine.chosenMinutes <= other.chosenMinutes &&
                               mine.chosenTransfers <= other.chosenTransfers;
          EXPECT_FALSE(noBetter || noWorse) << mine.chosenMinutes << " against " << other.chosenMinutes;
        }
        byStations[stations].push_back(route.figures);
      }
    }
  }
}

// The built-in network's routes stay ranked whole, its listings as they were; a generated subway's
// exhaustive search would make far too many calls.
TEST(BoundedRoutes, OnlyASmallNetworksRoutesAreRankedWhole) {
  EXPECT_LE(ExhaustiveSearchBound(velquon::testing::Model().Lines()), kWholeSearchCalls)
      << ExhaustiveSearchBound(velquon::testing::Model().Lines());
  const NetworkModel subway(Subway());
  EXPECT_GT(ExhaustiveSearchBound(subway.Lines()), kWholeSearchCalls);
}

// A walk that the listing of old left out: the answer walks from Cross to Dale, and so does the
// first row, under distance; by time the plain ride comes first and the walk second.
TEST(BoundedRoutes, TheFirstRowIsThePlainAnswerOnANetworkWithWalks) {
  const std::string network = std::string(VELQUON_TEST_DATA) + "/walk-between-lines.toml";
  const cli::testing::Outcome byDistance =
      cli::testing::RunRoute({"--network", network, "--routes", "5", "Aston", "Firth"});
  EXPECT_EQ(byDistance.status, 0) << byDistance.err;
  EXPECT_EQ(byDistance.out,
            "Aston (10,10) → Firth (230,30), by distance: the 2 best of 66 routes\n"
            "票价： 2 元\n"
            "\n"
            "  #    km  minutes  transfers  stops  ride\n"
            "  1   4.3       13          1      4  1号线 → Cross → 步行 → Dale → 2号线\n"
            "  2   6.0       12          0      1  3号线\n");
  const cli::testing::Outcome byTime =
      cli::testing::RunRoute({"--network", network, "--routes", "5", "Aston", "Firth", "--by", "time"});
  EXPECT_NE(byTime.out.find("  1   6.0       12          0      1  3号线\n"
                            "  2   4.3       13          1      4  1号线 → Cross → 步行 → Dale → 2号线\n"),
            std::string::npos)
      << byTime.out;
  const cli::testing::Outcome plain = cli::testing::RunRoute({"--network", network, "Aston", "Firth"});
  EXPECT_NE(plain.out.find("里程： 约 4.3 公里"), std::string::npos) << plain.out;
}

}  // namespace
}  // namespace velquon::service
