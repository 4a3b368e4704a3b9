// The engine asked by a RouteQuery answers as its by-criterion forms do: one criterion as Answer,
// every criterion as AnswerAllCriteria, and a few of them in their own slots with the rest empty.

#include "engine/route_query.h"

#include <cstddef>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/route_engine.h"
#include "tests/support/network_fixture.h"

namespace velquon {
namespace {

using testing::Engine;
using testing::Model;

// Takes the criteria by value and moves them in, so a call can pass a braced list such as
// {criterion} or the result of EveryCriterion() directly.
RouteQuery Asking(StationId start, StationId destination, std::vector<RouteCriterion> criteria) {
  RouteQuery query;
  query.start = start;
  query.destination = destination;
  query.criteria = std::move(criteria);
  return query;
}

// A spread of pairs over the built-in network: near, far, across the lines.
std::vector<std::pair<StationId, StationId>> SomePairs() {
  std::vector<std::pair<StationId, StationId>> pairs;
  // The strides are unequal and b starts at 5, so the pairs mix distances and lines while their
  // number stays small. With 123 stations a takes 0, 23 ... 115 and b takes 5, 36, 67, 98, which
  // makes 24 pairs.
  const std::size_t count = Model().Stations().size();
  for (std::size_t a = 0; a < count; a += 23) {
    for (std::size_t b = 5; b < count; b += 31) {
      if (a != b) pairs.emplace_back(Model().Stations()[a].id, Model().Stations()[b].id);
    }
  }
  return pairs;
}

TEST(RouteQuery, OneCriterionAnswersAsTheByCriterionForm) {
  for (const auto& [start, destination] : SomePairs()) {
    for (const RouteCriterion criterion : kAllCriteria) {
      const QueryAnswers asked = Engine().Answer(Asking(start, destination, {criterion}));
      const RouteAnswer one = Engine().Answer(start, destination, criterion);
      // The answer to a query has one slot per criterion whether it was asked for or not, so the
      // single answer is compared with the slot at this index, not with slot 0.
      const std::size_t c = CriterionIndex(criterion);
      EXPECT_EQ(asked.routeCount, one.routeCount);
      EXPECT_EQ(asked.routeCountSaturated, one.routeCountSaturated);
      EXPECT_EQ(asked.choices[c], one.choice);
      EXPECT_EQ(asked.legs[c], one.legs);
    }
  }
}

TEST(RouteQuery, EveryCriterionAnswersAsAnswerAllCriteria) {
  for (const auto& [start, destination] : SomePairs()) {
    const QueryAnswers asked = Engine().Answer(Asking(start, destination, EveryCriterion()));
    const QueryAnswers all = Engine().AnswerAllCriteria(start, destination);
    EXPECT_EQ(asked.routeCount, all.routeCount);
    EXPECT_EQ(asked.choices, all.choices);
    EXPECT_EQ(asked.legs, all.legs);
  }
}

TEST(RouteQuery, CriteriaNotAskedLeaveTheirSlotsEmpty) {
  // Binding by value copies the pair out. SomePairs() returns a temporary vector, and a reference
  // into it would dangle after this line.
  const auto [start, destination] = SomePairs().back();
  const QueryAnswers all = Engine().AnswerAllCriteria(start, destination);
  const QueryAnswers asked =
      Engine().Answer(Asking(start, destination, {RouteCriterion::Stops, RouteCriterion::Time}));
  for (std::size_t c = 0; c < kCriterionCount; ++c) {
    // Reads slot c as belonging to kAllCriteria[c], so the order of kAllCriteria has to agree with
    // CriterionIndex.
    const bool wanted = kAllCriteria[c] == RouteCriterion::Stops || kAllCriteria[c] == RouteCriterion::Time;
    EXPECT_EQ(asked.choices[c], wanted ? all.choices[c] : RouteChoice{}) << c;
    // Works both ways: a slot not asked for has no legs, and one asked for must have some. The
    // pair chosen above therefore has to be one with a route.
    EXPECT_EQ(asked.legs[c].empty(), !wanted) << c;
  }
}

TEST(RouteQuery, TheSameStationTwiceHasNoRoute) {
  const StationId station = Model().Stations().front().id;
  const QueryAnswers asked = Engine().Answer(Asking(station, station, EveryCriterion()));
  EXPECT_EQ(asked.routeCount, 0);
  for (const std::vector<ChosenLeg>& legs : asked.legs) EXPECT_TRUE(legs.empty());
}

}  // namespace
}  // namespace velquon
