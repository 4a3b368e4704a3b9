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

#include "engine/query.h"
#include "engine/station_graph.h"

namespace velquon {

// A route's figures packed into one number per criterion, its keys from the most significant
// bits down, so that comparing the numbers compares the keys in the criterion's order. Adding the
// packed figures of a walk that leads into a route is adding them field by field: the fields are
// wide enough for any route of a compiled network (see CompileStationGraph).
using PackedOrder = std::uint64_t;

// Where the best route of one search call came from: which change point and which of its lines.
struct BestRoute {
  PackedOrder order = 0;
  std::uint8_t point = 0;
  std::uint8_t change = 0;
};

struct SearchSummary {
  std::int64_t count = 0;           // routes the call stores
  std::array<BestRoute, 4> best{};  // in the order of kAllCriteria; unset while count is 0
};

class FastRouteEngine {
 public:
  // Nothing when the network lacks what the summaries rely on (see CompileStationGraph).
  [[nodiscard]] static std::optional<FastRouteEngine> Compile(const LineLists& lines);

  [[nodiscard]] const StationGraph& Graph() const { return graph_; }

  // The answers the exhaustive search and the choice give, or nothing when the query would store
  // more routes than the 16-bit count holds (then only the exhaustive search says what is kept).
  [[nodiscard]] std::optional<QueryAnswers> AnswerAllCriteria(std::string_view startKey,
                                                              std::string_view destKey) const;
  [[nodiscard]] std::optional<QueryAnswer> Answer(std::string_view startKey, std::string_view destKey,
                                                  RouteCriterion criterion) const;

 private:
  explicit FastRouteEngine(StationGraph graph) : graph_(std::move(graph)) {}

  struct TopBest {
    PackedOrder order = 0;
    std::uint8_t startCandidate = 0;
    std::uint8_t destCandidate = 0;
    std::uint8_t depth = 0;
    std::uint8_t point = 0;
    std::uint8_t change = 0;
  };
  struct TopSummary {
    std::int64_t count = 0;
    std::array<TopBest, 4> best{};
  };

  void BuildSummaries();
  [[nodiscard]] SearchSummary Summarise(EntryId from, int depth, EntryId dest) const;
  [[nodiscard]] std::size_t SummaryIndex(std::size_t dest, int depth, std::size_t targetSlot) const;
  [[nodiscard]] const SearchSummary& Stored(EntryId dest, int depth, EntryId from) const;
  [[nodiscard]] std::optional<TopSummary> SummariseQuery(StationId start, StationId dest) const;
  void AppendPath(EntryId from, int depth, EntryId dest, std::size_t criterion, const BestRoute& best,
                  std::string& path) const;
  [[nodiscard]] RouteChoice MakeChoice(const TopSummary& summary, std::size_t criterion, StationId start,
                                       StationId dest) const;

  StationGraph graph_;
  std::vector<std::int16_t> targetSlot_;  // per entry: its slot among change targets, or -1
  std::size_t targetCount_ = 0;
  std::vector<SearchSummary> summaries_;  // [dest entry][depth 1 .. 5][target slot]
};

}  // namespace velquon
