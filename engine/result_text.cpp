#include "engine/result_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/fare.h"

namespace velquon {

double RoundHalfEven(double value) {
  const double down = std::floor(value);
  const double rest = value - down;
  if (rest < 0.5) return down;
  if (rest > 0.5) return down + 1.0;
  return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

std::string FormatKilometres(std::int32_t metres) {
  constexpr double kMin = std::numeric_limits<std::int16_t>::min();
  constexpr double kMax = std::numeric_limits<std::int16_t>::max();
  const auto tenths = static_cast<std::int16_t>(std::clamp(RoundHalfEven(metres / 100.0), kMin, kMax));
  const int magnitude = std::abs(static_cast<int>(tenths));
  std::string text = tenths < 0 ? "-" : "";
  text += std::to_string(magnitude / 10) + "." + std::to_string(magnitude % 10);
  return text;
}

std::string WithFigure(std::string_view format, std::string_view figure) {
  std::string text(format);
  const std::size_t at = text.find("%1");
  if (at != std::string::npos) text.replace(at, 2, figure);
  return text;
}

std::string BuildResultText(const FareRules& fareRules, const RouteChoice& choice, std::string_view startKey,
                            std::string_view destKey, const ResultWords& words) {
  const Fare fare = FareOf(fareRules, choice.shortestMetres, startKey, destKey);

  constexpr std::string_view kBreak = "\r\n";
  std::string text;
  if (fare.known) {
    text.append(WithFigure(words.fare, std::to_string(fare.yuan))).append(fare.note);
  } else {
    text.append(words.fareUnknown);
  }
  text.append(kBreak).append(kBreak);
  text.append(WithFigure(words.distance, FormatKilometres(choice.chosenMetres)));
  text.append(kBreak).append(WithFigure(words.time, std::to_string(choice.chosenMinutes)));
  text.append(kBreak).append(kBreak);
  text.append(WithFigure(words.transfers, std::to_string(choice.chosenTransfers)));
  text.append(kBreak).append(WithFigure(words.stops, std::to_string(choice.chosenStops)));
  return text;
}

std::string NoRouteText(const ResultWords& words) {
  return words.noRoute;
}

std::string WithNewlines(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    result.push_back(text[i]);
  }
  return result;
}

}  // namespace velquon
