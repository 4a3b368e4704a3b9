#pragma once
// The rider's four criteria in one table: each with the order in which it compares a route's
// figures, the word velquon-route takes for it, the caption of its button and the name the outputs
// print for it. Everything that lists, parses or compares criteria reads this table.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velquon {

enum class RouteCriterion { Distance, Time, Transfers, Stops };

// The figures of a route that a criterion compares.
enum class RouteKey : std::uint8_t { Metres, Minutes, Transfers, Stops };

struct CriterionFacts {
  RouteCriterion criterion;
  // Compared in this order; the first figure that differs decides, less is better.
  std::array<RouteKey, 4> keyOrder;
  std::string_view word;     // velquon-route --by
  std::string_view caption;  // the window's option button
  std::string_view name;     // in the outputs: "Milage"
};

// The order of the outputs (one row per criterion in the table, in this order); a criterion's
// position here is also its button's id.
inline constexpr std::array<CriterionFacts, 4> kCriteria{{
    {RouteCriterion::Distance,
     {RouteKey::Metres, RouteKey::Transfers, RouteKey::Stops, RouteKey::Minutes},
     "distance",
     "最短里程",
     "Milage"},
    {RouteCriterion::Time,
     {RouteKey::Minutes, RouteKey::Metres, RouteKey::Transfers, RouteKey::Stops},
     "time",
     "最少用时(参考值)",
     "Minute"},
    {RouteCriterion::Transfers,
     {RouteKey::Transfers, RouteKey::Metres, RouteKey::Stops, RouteKey::Minutes},
     "transfers",
     "最少换乘",
     "Interchange"},
    {RouteCriterion::Stops,
     {RouteKey::Stops, RouteKey::Metres, RouteKey::Transfers, RouteKey::Minutes},
     "stops",
     "最少中途站",
     "Station"},
}};
inline constexpr std::size_t kCriterionCount = kCriteria.size();

// Every criterion in table order.
inline constexpr std::array<RouteCriterion, kCriterionCount> kAllCriteria = [] {
  std::array<RouteCriterion, kCriterionCount> all{};
  for (std::size_t i = 0; i < kCriterionCount; ++i) all[i] = kCriteria[i].criterion;
  return all;
}();

// The criterion's row in kCriteria.
[[nodiscard]] constexpr std::size_t CriterionIndex(RouteCriterion criterion) {
  for (std::size_t i = 0; i < kCriterionCount; ++i) {
    if (kCriteria[i].criterion == criterion) return i;
  }
  return 0;
}

[[nodiscard]] constexpr const CriterionFacts& FactsOf(RouteCriterion criterion) {
  return kCriteria[CriterionIndex(criterion)];
}

}  // namespace velquon
