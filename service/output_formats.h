#pragma once
// What velquon-route prints as text: one answer, the criteria side by side, the best routes, the
// station list and the table of every answer (the JSON answer is in json_answer.h).

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result_text.h"
#include "engine/route_answer.h"
#include "engine/route_choice.h"
#include "engine/route_engine.h"
#include "engine/route_legs.h"
#include "network/network_model.h"

namespace velquon::service {

// The words of the answers in the language of the run (answer_language.h fills them); the
// defaults are the program's own Chinese. Each format holds "%1" where its text goes.
struct AnswerWords {
  ResultWords result;
  std::string change = "  换乘 %1";  // a change of line in the plain answer: the line's name
  std::string service = "（%1）";    // after it, where both lines share a name: the service's termini
  std::string direction = "往%1";    // a leg's direction in JSON: its terminus
  std::string walk{kWalkFormat};     // a walk in the plain answer: its metres and minutes
  std::string walkWord{kWalkWord};   // a walk in place of a line: the rides of --compare and --routes,
                                     // the table's lines
};

// The result text, an empty line, then the route one station a line:
//   "西场 (310,300)  5号线", and at a change of line "  换乘 2号线" (between the branches of
//   line 3, "  换乘 3号线（机场南—体育西路）").
void WritePlainAnswer(std::ostream& out, const NetworkModel& network, const RouteAnswer& answer,
                      const AnswerWords& words = {});

inline constexpr std::string_view kStationListHeader = "name\tkey\tlines";

// The header, then one station a line in station order: name, key and lines, separated by tabs;
// the lines separated by ",".
void WriteStationList(std::ostream& out, const NetworkModel& network);

// The lines of a station by their riders' names, each once, in scan order.
[[nodiscard]] std::string StationLineNames(const Station& station);

// The route count as the outputs write it: "452", or "more than 32767" where the count is past
// what they hold.
[[nodiscard]] std::string RouteCountText(std::int16_t count, bool saturated);

inline constexpr std::string_view kTableHeader =
    "start\tdest\tcriterion\troutes\tshortest_metres\tmetres\tminutes\ttransfers\tstops\tfare\tpath\t"
    "start_name\tdest_name\tlines";

// The header, then one row per ordered pair of distinct stations (in station order) and criterion
// (in the order of kCriteria, by its --by word), each as its query answers it. The answers are
// found toward one destination at a time for a block of starts (all of a network of 700 or so
// stations), whose rows are then written start by start. startsDone, when given, is told after
// each start's rows how many of the starts are written, and before each block's answers.
// pairsKept: the most pairs whose answers are kept at once.
inline constexpr std::size_t kTablePairsKept = std::size_t{1} << 19;
void WriteTable(std::ostream& out, const RouteEngine& engine, const AnswerWords& words = {},
                const std::function<void(std::size_t done, std::size_t of)>& startsDone = {},
                std::size_t pairsKept = kTablePairsKept);

// One row per criterion: the figures of the route it chooses and the ride; the fare once above.
void WriteComparison(std::ostream& out, const RouteEngine& engine, const Station& start,
                     const Station& destination, const AnswerWords& words = {});

// The `count` best routes under the criterion, each with its figures and ride; the fare once above.
void WriteBestRoutes(std::ostream& out, const RouteEngine& engine, const Station& start,
                     const Station& destination, RouteCriterion criterion, std::size_t count,
                     const AnswerWords& words = {});

}  // namespace velquon::service
