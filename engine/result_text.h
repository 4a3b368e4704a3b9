#pragma once
// The result of a query: fare, distance, time, transfers and stops, as lines each front end joins.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/route_choice.h"
#include "network/network_model.h"
#include "network/strong_id.h"

namespace velquon {

// Rounds to the nearest integer, a value exactly halfway going to the even neighbour.
[[nodiscard]] double RoundHalfEven(double value);

// Metres as kilometres with one decimal ("#0.0"): metres / 100 rounded half to even, then / 10.
[[nodiscard]] std::string FormatKilometres(std::int32_t metres);

// The words of the result text in the language of the answer, filled by the programs from their
// translations. Each format holds "%1" where its figure goes (the fare's note follows the fare's
// line); the defaults are the program's own Chinese.
struct ResultWords {
  // The language's tag (BCP 47), by which an amount in a currency other than the yuan is written.
  std::string language = "zh-CN";
  std::string fare = "票价： %1 元";         // a fare in yuan: %1 is the number
  std::string fareInCurrency = "票价： %1";  // any other: %1 is the amount with its currency, "US$2.90"
  std::string fareUnknown = "票价： 未知";
  std::string distance = "里程： 约 %1 公里";
  std::string time = "用时： 约 %1 分钟（仅供参考）";
  std::string transfers = "换乘： %1 次";
  std::string stops = "中途站： %1 个";
  // Where no route joins the two stations (parts of a network no ride joins).
  std::string noRoute = "没有路线连接这两个站";
  friend bool operator==(const ResultWords&, const ResultWords&) = default;
};

// The program's own words, made once: a query's text would otherwise build them every time.
[[nodiscard]] const ResultWords& DefaultResultWords();

// The format with its first "%1" replaced by the figure.
[[nodiscard]] std::string WithFigure(std::string_view format, std::string_view figure);

// The result as the rider reads it, line by line, in three paragraphs: the fare; the distance and
// the time; the transfers and the stops.
struct ResultLines {
  // By the network's rules (NetworkModel::Fare), with the note of the adjustment that applies;
  // "票价： 未知" where none is known. A fare in yuan is its number in the words' format
  // ("票价： 2 元", "Fare: 2 yuan"); any other currency's the amount as the language writes it
  // ("Fare: $2.90"). Whole amounts have no decimals.
  std::string fare;
  std::string distance;
  std::string time;
  std::string transfers;
  std::string stops;
  friend bool operator==(const ResultLines&, const ResultLines&) = default;
};
[[nodiscard]] ResultLines BuildResultLines(const FareInfo& fareRules, const RouteChoice& choice,
                                           StationId start, StationId destination,
                                           const ResultWords& words = DefaultResultWords());

// The same lines written as one text, a line break after each but the last and an empty line
// between the paragraphs: each front end writes it once, with its own line break (CR LF: the
// window's result label; LF: the plain and JSON answers, the clipboard).
enum class LineBreak { CrLf, Lf };
[[nodiscard]] std::string BuildResultText(const FareInfo& fareRules, const RouteChoice& choice,
                                          StationId start, StationId destination,
                                          const ResultWords& words = DefaultResultWords(),
                                          LineBreak lineBreak = LineBreak::CrLf);

// What the window shows where no route joins the two stations.
[[nodiscard]] std::string NoRouteText(const ResultWords& words = DefaultResultWords());

}  // namespace velquon
