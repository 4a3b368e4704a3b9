#pragma once
// A whole query between two stations, as the window, the command-line front end and the table ask
// it: the number of routes the exhaustive search stores and, under one or all criteria, the chosen
// route with its legs. The engine belongs to its caller and reads the network its caller owns.
//
// The answer is the best route with at most five changes of line under the criterion's key order,
// over every such route; of equal routes the earliest in the order of discovery
// (engine/rounds/route_rounds.h). It comes from the round engine (engine/rounds/), which follows
// every network that loads: the load checks refuse what it cannot follow (network/network_checks.h,
// network/route_bounds.h).
// A model that breaks those rules (lists made by hand with a hop of no length, a station twice in
// a row on a line, figures that could wrap) is refused here with std::invalid_argument.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/chosen_leg.h"
#include "engine/criteria.h"
#include "engine/rounds/round_route_engine.h"
#include "engine/route_answer.h"
#include "engine/route_choice.h"
#include "engine/route_query.h"
#include "network/network_model.h"

namespace velquon {

// The number of routes the outputs show: the count, or kShownRouteCountLimit and `saturated`
// when the count is more than that.
inline constexpr std::int64_t kShownRouteCountLimit = 32767;
struct ShownRouteCount {
  std::int16_t value = 0;
  bool saturated = false;
  friend bool operator==(const ShownRouteCount&, const ShownRouteCount&) = default;
};
[[nodiscard]] ShownRouteCount ShowRouteCount(std::int64_t count);

class RouteEngine {
 public:
  // The network must outlive the engine and meet the load checks (else std::invalid_argument).
  explicit RouteEngine(const NetworkModel& network);

  [[nodiscard]] const NetworkModel& Network() const { return *network_; }
  [[nodiscard]] const RoundRouteEngine& Rounds() const { return *rounds_; }

  // The query's stations under each of its criteria: each one's choice and legs in its slot of
  // kCriteria, the slots of the criteria not asked left empty. A query's time and options are the
  // service's to answer (service/route_service.h); the engine answers its routes.
  [[nodiscard]] QueryAnswers Answer(const RouteQuery& query) const;

  // The answer under one criterion, its stations and criterion filled in. Two equal stations give
  // no routes.
  [[nodiscard]] RouteAnswer Answer(StationId start, StationId dest, RouteCriterion criterion) const;
  [[nodiscard]] QueryAnswers AnswerAllCriteria(StationId start, StationId dest) const;
  // The same into `answers`, whose paths and legs keep their room: a caller that asks pair after
  // pair (a whole table) allocates nothing per pair once the room has grown.
  void AnswerAllCriteria(StationId start, StationId dest, QueryAnswers& answers) const;
  // The answers toward one destination under every criterion from each start of `count` stations
  // from `first` in station order (the destination itself left out), each as AnswerAllCriteria
  // gives it: the round engine's solve toward the destination serves every start, so a whole table
  // takes one a destination.
  void AnswerEveryStart(StationId dest, std::size_t first, std::size_t count,
                        const std::function<void(StationId start, const QueryAnswers&)>& each) const;

  // The same by point key, for tests and tools that hold keys; a key that names no station gives
  // no routes.
  [[nodiscard]] RouteAnswer Answer(std::string_view startKey, std::string_view destKey,
                                   RouteCriterion criterion) const;
  [[nodiscard]] QueryAnswers AnswerAllCriteria(std::string_view startKey, std::string_view destKey) const;

  // The route path of legs: each leg's keys in travel order, a change station standing twice; a
  // walk writes nothing, its two stations standing one after the other.
  [[nodiscard]] std::string PathOf(const std::vector<ChosenLeg>& legs) const;
  // The same written over `path`.
  void WritePath(const std::vector<ChosenLeg>& legs, std::string& path) const;

 private:
  [[nodiscard]] RouteChoice ChoiceOf(const FoundRoutes& found, std::size_t criterion,
                                     std::vector<ChosenLeg>& legs) const;
  void WriteChoice(const FoundRoutes& found, std::size_t criterion, RouteChoice& choice,
                   std::vector<ChosenLeg>& legs) const;
  // Every criterion's choice and legs of one answer, each route written once.
  void WriteAnswers(const FoundRoutes& found, QueryAnswers& answers) const;

  // The keys of a line's entries `from` to `to` (indexes in its list), in travel order.
  void AppendKeys(LineSlot slot, std::size_t from, std::size_t to, std::string& path) const;
  [[nodiscard]] std::size_t KeysLength(LineSlot slot, std::size_t from, std::size_t to) const;

  // Every line's keys written out both ways, so that a leg's keys are one append.
  struct LineKeys {
    EntryId first;                      // the line's first entry: entries are numbered line by line
    std::string forward;                // entries 0 .. count - 1, back to back
    std::string backward;               // the same from count - 1 down to 0
    std::vector<std::uint32_t> starts;  // starts[i]: where entry i's key begins forwards; [count]: the end
  };

  const NetworkModel* network_;
  std::unique_ptr<RoundRouteEngine> rounds_;  // never null
  std::vector<LineKeys> lineKeys_;            // per line slot
};

}  // namespace velquon
