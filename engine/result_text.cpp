#include "engine/result_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/fare.h"
#include "network/money.h"

namespace velquon {

// Because floor goes down for negatives too, rest is never below 0: -2.5 gives down -3 and rest
// 0.5, and as -3 is odd the result is -2.
double RoundHalfEven(double value) {
  const double down = std::floor(value);
  const double rest = value - down;
  if (rest < 0.5) return down;
  if (rest > 0.5) return down + 1.0;
  return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

namespace {

constexpr std::string_view kFigurePlace = "%1";

// The kilometres' digits ("#0.0") into `text`, whole for any 32-bit metres: the longest route a
// network allows (network_limits.h) is 60,500 km.
void AppendKilometres(std::string& text, std::int32_t metres) {
  const auto tenths = static_cast<std::int32_t>(RoundHalfEven(metres / 100.0));
  const std::int32_t magnitude = std::abs(tenths);
  std::array<char, 16> digits{};
  char* end = digits.data();
  if (tenths < 0) *end++ = '-';
  end = std::to_chars(end, digits.data() + digits.size(), magnitude / 10).ptr;
  *end++ = '.';
  *end++ = static_cast<char>('0' + magnitude % 10);
  text.append(digits.data(), end);
}

// A number in plain decimal, as std::to_string writes it.
std::string_view NumberText(std::int64_t value, std::array<char, 24>& digits) {
  const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  return {digits.data(), static_cast<std::size_t>(end - digits.data())};
}

// What WithFigure gives, appended to `text`.
void AppendWithFigure(std::string& text, std::string_view format, std::string_view figure) {
  const std::size_t at = format.find(kFigurePlace);
  // A format without a place for the figure is appended as it stands and the figure is dropped.
  if (at == std::string_view::npos) {
    text.append(format);
    return;
  }
  text.append(format.substr(0, at)).append(figure).append(format.substr(at + kFigurePlace.size()));
}

void AppendWithNumber(std::string& text, std::string_view format, std::int64_t value) {
  std::array<char, 24> digits{};
  AppendWithFigure(text, format, NumberText(value, digits));
}

// The fare's line: a fare in yuan as a number in the words' own format, any other currency's as
// the language writes money.
void AppendFare(std::string& text, const FareInfo& rules, std::int64_t minorUnits, const ResultWords& words) {
  if (rules.currency != kYuan) {
    AppendWithFigure(text, words.fareInCurrency,
                     MoneyText(minorUnits, rules.currency, rules.minorDigits, words.language));
    return;
  }
  const std::int64_t perUnit = MinorUnitsPerUnit(rules.minorDigits);
  if (minorUnits % perUnit == 0) {
    AppendWithNumber(text, words.fare, minorUnits / perUnit);
  } else {
    AppendWithFigure(text, words.fare, AmountText(minorUnits, rules.minorDigits));
  }
}

}  // namespace

const ResultWords& DefaultResultWords() {
  static const ResultWords words;
  return words;
}

std::string FormatKilometres(std::int32_t metres) {
  std::string text;
  AppendKilometres(text, metres);
  return text;
}

std::string WithFigure(std::string_view format, std::string_view figure) {
  std::string text;
  AppendWithFigure(text, format, figure);
  return text;
}

namespace {

// Where a line lies in the text.
struct LineSpan {
  std::size_t from = 0;
  std::size_t to = 0;
};
using ResultSpans = std::array<LineSpan, 5>;  // in the order of ResultLines' members

// The result's lines into one text made large enough at once (a query's answer is shown as it
// comes), a break after each but the last and an empty line between the paragraphs; where each
// line lies into `spans`. The break is a constant, so that each is written in place.
template <LineBreak kBreak>
std::string WriteResult(const FareInfo& fareRules, const RouteChoice& choice, StationId start,
                        StationId destination, const ResultWords& words, ResultSpans& spans) {
  constexpr std::string_view kLine = kBreak == LineBreak::CrLf ? "\r\n" : "\n";
  constexpr std::string_view kParagraph = kBreak == LineBreak::CrLf ? "\r\n\r\n" : "\n\n";
  const Fare fare = FareOf(fareRules, choice.shortestMetres, start, destination);
  constexpr std::size_t kFigureRoom = 64;
  std::string text;
  text.reserve(words.fare.size() + fare.note.size() + words.fareUnknown.size() + words.distance.size() +
               words.time.size() + words.transfers.size() + words.stops.size() + kFigureRoom);
  spans[0].from = 0;
  // Ends line k where it lies, then writes the break after it.
  const auto endLine = [&](std::size_t k, std::string_view after) {
    spans[k].to = text.size();
    text.append(after);
    if (k + 1 < spans.size()) spans[k + 1].from = text.size();
  };
  if (fare.known) {
    AppendFare(text, fareRules, fare.amount, words);
    text.append(fare.note);
  } else {
    text.append(words.fareUnknown);
  }
  endLine(0, kParagraph);
  std::string kilometres;
  AppendKilometres(kilometres, choice.chosenMetres);
  AppendWithFigure(text, words.distance, kilometres);
  endLine(1, kLine);
  AppendWithNumber(text, words.time, choice.chosenMinutes);
  endLine(2, kParagraph);
  AppendWithNumber(text, words.transfers, choice.chosenTransfers);
  endLine(3, kLine);
  AppendWithNumber(text, words.stops, choice.chosenStops);
  spans[4].to = text.size();
  return text;
}

}  // namespace

ResultLines BuildResultLines(const FareInfo& fareRules, const RouteChoice& choice, StationId start,
                             StationId destination, const ResultWords& words) {
  ResultSpans spans;
  const std::string text = WriteResult<LineBreak::Lf>(fareRules, choice, start, destination, words, spans);
  const auto at = [&](std::size_t k) { return text.substr(spans[k].from, spans[k].to - spans[k].from); };
  return {at(0), at(1), at(2), at(3), at(4)};
}

std::string BuildResultText(const FareInfo& fareRules, const RouteChoice& choice, StationId start,
                            StationId destination, const ResultWords& words, LineBreak lineBreak) {
  ResultSpans spans;
  if (lineBreak == LineBreak::Lf)
    return WriteResult<LineBreak::Lf>(fareRules, choice, start, destination, words, spans);
  return WriteResult<LineBreak::CrLf>(fareRules, choice, start, destination, words, spans);
}

std::string NoRouteText(const ResultWords& words) {
  return words.noRoute;
}

}  // namespace velquon
