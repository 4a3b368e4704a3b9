#include "engine/fare.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velquon {

namespace {

constexpr std::string_view kDiscountKeyA = "(300,510)";  // 西朗
constexpr std::string_view kDiscountKeyB = "(530,110)";  // 白云大道北

}  // namespace

std::int16_t ComputeFare(std::int32_t shortestMetres) {
  if (shortestMetres < 4000) return 2;
  if (shortestMetres < 8000) return 3;
  if (shortestMetres < 12000) return 4;
  if (shortestMetres < 18000) return 5;
  if (shortestMetres < 24000) return 6;
  // One more yuan for each whole 8 km above 24 km.
  const double fare = 7.0 + std::floor((shortestMetres / 1000.0 - 24.0) / 8.0);
  return static_cast<std::int16_t>(std::min(fare, double{std::numeric_limits<std::int16_t>::max()}));
}

void ApplyFareAdjustments(std::string_view startKey, std::string_view destKey, std::int16_t& fare,
                          std::string& note) {
  if (startKey == kAirportKey || destKey == kAirportKey) {
    fare = static_cast<std::int16_t>(fare + 5);
    note = kAirportNote;
  } else if ((startKey == kDiscountKeyA && destKey == kDiscountKeyB) ||
             (startKey == kDiscountKeyB && destKey == kDiscountKeyA)) {
    fare = static_cast<std::int16_t>(fare - 1);
  }
}

Fare FareOf(std::int32_t shortestMetres, std::string_view startKey, std::string_view destKey) {
  Fare fare{ComputeFare(shortestMetres), {}};
  ApplyFareAdjustments(startKey, destKey, fare.yuan, fare.note);
  return fare;
}

}  // namespace velquon
