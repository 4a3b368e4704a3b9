#include "engine/fare.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "network/city.h"

namespace velquon {

std::int16_t ComputeFare(std::int32_t shortestMetres) {
  for (const city::FareBand& band : city::kFareBands) {
    if (shortestMetres < band.belowMetres) return band.yuan;
  }
  // One more yuan for each whole step above the last band, as far as the fare's width goes.
  const std::int64_t above = std::int64_t{shortestMetres} - city::kFareBands.back().belowMetres;
  const std::int64_t fare = city::kFareBeyondBandsYuan + above / city::kFareStepMetres;
  return static_cast<std::int16_t>(std::min<std::int64_t>(fare, std::numeric_limits<std::int16_t>::max()));
}

void ApplyFareAdjustments(std::string_view startKey, std::string_view destKey, std::int16_t& fare,
                          std::string& note) {
  const auto [a, b] = city::kDiscountPair;
  if (startKey == city::kAirportKey || destKey == city::kAirportKey) {
    fare = static_cast<std::int16_t>(fare + city::kAirportSurchargeYuan);
    note = city::kAirportNote;
  } else if ((startKey == a && destKey == b) || (startKey == b && destKey == a)) {
    fare = static_cast<std::int16_t>(fare - city::kDiscountYuan);
  }
}

Fare FareOf(std::int32_t shortestMetres, std::string_view startKey, std::string_view destKey) {
  Fare fare{ComputeFare(shortestMetres), {}};
  ApplyFareAdjustments(startKey, destKey, fare.yuan, fare.note);
  return fare;
}

}  // namespace velquon
