// On the built-in network the engine's answers are the answers of choosing over every route
// FindAllRoutes stores (the seed's search, which ends a route where it changes onto the
// destination's line) and equally of choosing over every route with up to five changes, whatever
// their lines: the route count and, under each criterion, every field of the choice, for all
// ordered pairs of stations.

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/reference/every_route_choice.h"
#include "engine/reference/full_search.h"
#include "engine/reference/route_search.h"
#include "engine/route_engine.h"
#include "network/station_lookup.h"
#include "tests/support/network_fixture.h"

namespace velquon {
namespace {

using testing::Engine;
using testing::Network;
using testing::StationKeys;

// Every pair unless VELQUON_IDENTITY_STRIDE asks for every n-th only (a quick look under a
// sanitizer; all pairs take about eight minutes there).
std::size_t PairStride() {
  if (const char* text = std::getenv("VELQUON_IDENTITY_STRIDE")) {
    const long stride = std::strtol(text, nullptr, 10);
    if (stride > 0) return static_cast<std::size_t>(stride);
  }
  return 1;
}

TEST(BuiltInIdentity, EveryPairAndCriterionAnswersAsTheChoiceOverAllRoutes) {
  const std::vector<std::string> keys = StationKeys();
  ASSERT_EQ(keys.size(), 123U);
  const std::size_t stride = PairStride();
  std::size_t pair = 0;
  std::size_t checked = 0;
  for (const std::string& start : keys) {
    for (const std::string& dest : keys) {
      if (start == dest) continue;
      if (pair++ % stride != 0) continue;
      ++checked;
      const RouteLists routes = FindAllRoutes(Network(), start, dest);
      const EveryRouteAnswers every =
          ChooseOverEveryRoute(Network(), start, dest, DestinationLine::MayBeLeft);
      const QueryAnswers all = Engine().AnswerAllCriteria(start, dest);
      ASSERT_EQ(all.routeCount, routes.count) << start << dest;
      ASSERT_FALSE(all.routeCountSaturated);
      for (std::size_t c = 0; c < kAllCriteria.size(); ++c) {
        const RouteChoice expected = ChooseRoute(routes, dest, kAllCriteria[c]);
        ASSERT_EQ(all.choices[c], expected) << start << dest << " criterion " << c;
        ASSERT_EQ(every.choices[c], expected) << start << dest << " criterion " << c;
        const RouteAnswer one = Engine().Answer(start, dest, kAllCriteria[c]);
        ASSERT_EQ(one.routeCount, routes.count) << start << dest;
        ASSERT_EQ(one.choice, expected) << start << dest << " criterion " << c;
      }
    }
  }
  EXPECT_EQ(pair, 15006U);
  EXPECT_EQ(checked, (15006U + stride - 1) / stride);
}

}  // namespace
}  // namespace velquon
