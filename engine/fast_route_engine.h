#pragma once
// The answer of the exhaustive search without storing its routes. A call of the search depends
// only on where it stands, the destination entry and its depth, so its routes are summed up once:
// how many there are and, per criterion, the earliest least route with where it came from. Adding
// the walk that leads into a call adds the same amount to every route of it, which keeps both the
// order of each criterion's keys and which of equal routes came first; so a summary of a call is
// built from the summaries of the calls it makes, and only the chosen route's path is written.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/criteria.h"
#include "engine/route_choice.h"
#include "engine/station_graph.h"

namespace velquon {

struct QueryAnswer;
struct QueryAnswers;

// A route's figures packed into one number per criterion, its keys from the most significant
// bits down, so that comparing the numbers compares the keys in the criterion's order. Adding the
// packed figures of a walk that leads into a route is adding them field by field: the fields are
// wide enough for any route of a compiled network (see CompileStationGraph).
using PackedOrder = std::uint64_t;
using PackedOrders = std::array<PackedOrder, kCriterionCount>;

// Where the best route of a summary came from: for a call, which of its change points and which
// line there; for a whole query also which start and destination candidates and which depth.
struct RouteOrigin {
  std::uint8_t point = 0;
  std::uint8_t change = 0;
  std::uint8_t startCandidate = 0;
  std::uint8_t destCandidate = 0;
  std::uint8_t depth = 0;
};

struct BestRoute {
  PackedOrder order = 0;
  RouteOrigin origin;
};

// The routes of one search call, or of a whole query.
struct SearchSummary {
  std::int64_t count = 0;                         // routes stored
  std::array<BestRoute, kCriterionCount> best{};  // in the order of kCriteria; unset while count is 0
};

class FastRouteEngine {
 public:
  // Nothing when the network lacks what the summaries rely on (see CompileStationGraph). The
  // network must outlive the engine.
  [[nodiscard]] static std::optional<FastRouteEngine> Compile(const NetworkModel& network);

  [[nodiscard]] const StationGraph& Graph() const { return graph_; }

  // The answers the exhaustive search and the choice give, or nothing when the query would store
  // more routes than the 16-bit count holds (then only the exhaustive search says what is kept).
  [[nodiscard]] std::optional<QueryAnswers> AnswerAllCriteria(std::string_view startKey,
                                                              std::string_view destKey) const;
  [[nodiscard]] std::optional<QueryAnswer> Answer(std::string_view startKey, std::string_view destKey,
                                                  RouteCriterion criterion) const;

 private:
  explicit FastRouteEngine(StationGraph graph) : graph_(std::move(graph)) {}

  void BuildSummaries();
  [[nodiscard]] SearchSummary Summarise(EntryId from, int depth, EntryId dest) const;
  [[nodiscard]] std::size_t SummaryIndex(std::size_t dest, int depth, std::size_t targetSlot) const;
  [[nodiscard]] const SearchSummary& Stored(EntryId dest, int depth, EntryId from) const;
  [[nodiscard]] std::optional<SearchSummary> SummariseQuery(StationId start, StationId dest) const;
  void AppendPath(EntryId from, int depth, EntryId dest, std::size_t criterion, const RouteOrigin& origin,
                  std::string& path) const;
  [[nodiscard]] RouteChoice MakeChoice(const SearchSummary& summary, std::size_t criterion, StationId start,
                                       StationId dest) const;

  StationGraph graph_;
  std::vector<std::int16_t> targetSlot_;  // per entry: its slot among change targets, or -1
  std::size_t targetCount_ = 0;
  std::vector<SearchSummary> summaries_;  // [dest entry][depth 1 .. 5][target slot]
};

}  // namespace velquon
