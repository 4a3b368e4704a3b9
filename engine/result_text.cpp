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

ResultLines BuildResultLines(const FareInfo& fareRules, const RouteChoice& choice, StationId start,
                             StationId destination, const ResultWords& words) {
  const Fare fare = FareOf(fareRules, choice.shortestMetres, start, destination);
  ResultLines lines;
  if (fare.known) {
    AppendFare(lines.fare, fareRules, fare.amount, words);
    lines.fare.append(fare.note);
  } else {
    lines.fare = words.fareUnknown;
  }
  std::string kilometres;
  AppendKilometres(kilometres, choice.chosenMetres);
  AppendWithFigure(lines.distance, words.distance, kilometres);
  AppendWithNumber(lines.time, words.time, choice.chosenMinutes);
  AppendWithNumber(lines.transfers, words.transfers, choice.chosenTransfers);
  AppendWithNumber(lines.stops, words.stops, choice.chosenStops);
  return lines;
}

std::string JoinResultLines(const ResultLines& lines, std::string_view lineBreak) {
  std::string text;
  text.reserve(lines.fare.size() + lines.distance.size() + lines.time.size() + lines.transfers.size() +
               lines.stops.size() + 6 * lineBreak.size());
  text.append(lines.fare).append(lineBreak).append(lineBreak);
  text.append(lines.distance).append(lineBreak).append(lines.time).append(lineBreak).append(lineBreak);
  text.append(lines.transfers).append(lineBreak).append(lines.stops);
  return text;
}

std::string BuildResultText(const FareInfo& fareRules, const RouteChoice& choice, StationId start,
                            StationId destination, const ResultWords& words) {
  return JoinResultLines(BuildResultLines(fareRules, choice, start, destination, words), "\r\n");
}

std::string NoRouteText(const ResultWords& words) {
  return words.noRoute;
}

}  // namespace velquon
