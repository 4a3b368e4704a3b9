#pragma once
// A whole query from two point keys, as the window, the command-line front end and the table ask
// it: the number of routes the search stores and the choice under one or all four criteria.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/route_choice.h"
#include "network/line_lists.h"

namespace velquon {

inline constexpr std::array<RouteCriterion, 4> kAllCriteria{
    RouteCriterion::Milage, RouteCriterion::Minute, RouteCriterion::Interchange, RouteCriterion::Station};

struct QueryAnswer {
  std::int16_t routeCount = 0;
  RouteChoice choice;
};

struct QueryAnswers {
  std::int16_t routeCount = 0;
  std::array<RouteChoice, 4> choices;  // in the order of kAllCriteria
};

[[nodiscard]] QueryAnswer AnswerQuery(const LineLists& lines, std::string_view startKey,
                                      std::string_view destKey, RouteCriterion criterion);

[[nodiscard]] QueryAnswers AnswerQueryAllCriteria(const LineLists& lines, std::string_view startKey,
                                                  std::string_view destKey);

// The answers above come from summaries of the search compiled once from the network tables when
// lines hold exactly those tables, and from the exhaustive search otherwise. Both give the same.
[[nodiscard]] bool AnswersOnFastPath(const LineLists& lines);

// The straightforward way, whatever the lines: every route stored by FindAllRoutes, then chosen.
[[nodiscard]] QueryAnswer AnswerQueryByFullSearch(const LineLists& lines, std::string_view startKey,
                                                  std::string_view destKey, RouteCriterion criterion);
[[nodiscard]] QueryAnswers AnswerQueryAllCriteriaByFullSearch(const LineLists& lines,
                                                              std::string_view startKey,
                                                              std::string_view destKey);

}  // namespace velquon
