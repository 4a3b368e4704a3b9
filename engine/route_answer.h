#pragma once
// The engine's answer to a query, by the network model's ids, as every output reads it: the result
// text, the itinerary, the plain and JSON answers, --compare and the window.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/chosen_leg.h"
#include "engine/criteria.h"
#include "engine/route_choice.h"
#include "network/strong_id.h"

namespace velquon {

// One query under one criterion: the routes the search stores and the route the criterion chooses,
// with its legs. No legs: no route.
struct RouteAnswer {
  StationId start;
  StationId destination;
  RouteCriterion criterion = RouteCriterion::Distance;  // that chose it
  std::int16_t routeCount = 0;
  bool routeCountSaturated = false;
  RouteChoice choice{};
  // The chosen route's rides and walks; engine/route_stations.h reads its stations from them.
  std::vector<ChosenLeg> legs{};
  // A timed journey the window asked for, told as the network's route (window/flow/journey_legs.h):
  // its figures are the journey's, not the criterion's.
  bool timed = false;
};

// One query under every criterion, each one's choice and legs in its slot of kCriteria.
struct QueryAnswers {
  std::int16_t routeCount = 0;
  bool routeCountSaturated = false;
  std::array<RouteChoice, kCriterionCount> choices;
  std::array<std::vector<ChosenLeg>, kCriterionCount> legs;
};

// The criterion's answer, its choice and legs moved out of `answers`.
[[nodiscard]] inline RouteAnswer TakeAnswer(QueryAnswers& answers, StationId start, StationId destination,
                                            RouteCriterion criterion) {
  const std::size_t c = CriterionIndex(criterion);
  return {start,
          destination,
          criterion,
          answers.routeCount,
          answers.routeCountSaturated,
          std::move(answers.choices[c]),
          std::move(answers.legs[c])};
}

}  // namespace velquon
