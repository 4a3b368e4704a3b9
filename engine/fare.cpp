/*
 * Works out a fare in two steps: a base from the flat price or the distance bands, then at most
 * one adjustment. FareOf runs them in that order and skips the second where the fare is unknown.
 * Sums are made in 64 bits and then brought into the 16 bits of a fare.
 */
#include "engine/fare.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace velquon {

namespace {

// Stops at the limits instead of wrapping: 40000 becomes 32767.
std::int16_t Clamped(std::int64_t yuan) {
  return static_cast<std::int16_t>(std::clamp<std::int64_t>(yuan, std::numeric_limits<std::int16_t>::min(),
                                                            std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

std::int16_t ComputeFare(const FareRules& rules, std::int32_t shortestMetres) {
  switch (rules.kind) {
    case FareRules::Kind::Unknown:
      return 0;
    case FareRules::Kind::Flat:
      return Clamped(rules.flatYuan);
    case FareRules::Kind::Distance:
      break;
  }
  // Takes the first band that fits, so the bands must rise by belowMetres. The limit itself
  // belongs to the next band.
  for (const FareBand& band : rules.bands) {
    if (shortestMetres < band.belowMetres) return Clamped(band.yuan);
  }
  // One more yuan for each whole step above the last band, as far as the fare's width goes.
  const std::int64_t above = std::int64_t{shortestMetres} - rules.bands.back().belowMetres;
  return Clamped(rules.beyondBandsYuan + above / rules.stepMetres);
}

void ApplyFareAdjustments(const FareRules& rules, std::string_view startKey, std::string_view destKey,
                          std::int16_t& fare, std::string& note) {
  for (const FareSurcharge& surcharge : rules.surcharges) {
    const auto named = [&](std::string_view key) {
      return std::find(surcharge.stations.begin(), surcharge.stations.end(), key) != surcharge.stations.end();
    };
    if (named(startKey) || named(destKey)) {
      fare = Clamped(std::int64_t{fare} + surcharge.yuan);
      note = surcharge.note;
      return;
    }
  }
  for (const FareDiscount& discount : rules.discounts) {
    const std::string_view a = discount.from;
    const std::string_view b = discount.to;
    // The pair counts in both directions; `note` is left as it was.
    if ((startKey == a && destKey == b) || (startKey == b && destKey == a)) {
      fare = Clamped(std::int64_t{fare} - discount.yuan);
      return;
    }
  }
}

Fare FareOf(const FareRules& rules, std::int32_t shortestMetres, std::string_view startKey,
            std::string_view destKey) {
  Fare fare{ComputeFare(rules, shortestMetres), {}, rules.kind != FareRules::Kind::Unknown};
  if (fare.known) ApplyFareAdjustments(rules, startKey, destKey, fare.yuan, fare.note);
  return fare;
}

}  // namespace velquon
