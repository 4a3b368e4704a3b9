#pragma once
// A whole query between two stations, as the window, the command-line front end and the table ask
// it: the number of routes the search stores and the choice under one or all criteria. The engine
// belongs to its caller and reads the network its caller owns; it answers through the network
// compiled for the fast search, and through the exhaustive search where the fast path declines
// (a network it cannot follow exactly, a query beyond the 16-bit route count). Both give the same.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/criteria.h"
#include "engine/fast_route_engine.h"
#include "engine/route_choice.h"
#include "network/network_model.h"

namespace velquon {

struct QueryAnswer {
  std::int16_t routeCount = 0;
  RouteChoice choice;
};

struct QueryAnswers {
  std::int16_t routeCount = 0;
  std::array<RouteChoice, kCriterionCount> choices;  // in the order of kCriteria
};

class RouteEngine {
 public:
  // The network must outlive the engine.
  explicit RouteEngine(const NetworkModel& network);

  [[nodiscard]] const NetworkModel& Network() const { return *network_; }
  // Whether the network could be compiled for the fast search.
  [[nodiscard]] bool OnFastPath() const { return fast_.has_value(); }

  // Stations by point key; a key that names no station, or two equal keys, give no routes.
  [[nodiscard]] QueryAnswer Answer(std::string_view startKey, std::string_view destKey,
                                   RouteCriterion criterion) const;
  [[nodiscard]] QueryAnswers AnswerAllCriteria(std::string_view startKey, std::string_view destKey) const;

 private:
  const NetworkModel* network_;
  std::optional<FastRouteEngine> fast_;
};

// The straightforward way, whatever the lines: every route stored by FindAllRoutes, then chosen.
[[nodiscard]] QueryAnswer AnswerQueryByFullSearch(const LineLists& lines, std::string_view startKey,
                                                  std::string_view destKey, RouteCriterion criterion);
[[nodiscard]] QueryAnswers AnswerQueryAllCriteriaByFullSearch(const LineLists& lines,
                                                              std::string_view startKey,
                                                              std::string_view destKey);

}  // namespace velquon
