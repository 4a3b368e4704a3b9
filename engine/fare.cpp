#include "engine/fare.h"

#include <algorithm>
#include <cstdint>

#include "network/money.h"

namespace velquon {

std::int64_t ComputeFare(const FareRules& rules, std::int32_t shortestMetres) {
  switch (rules.kind) {
    case FareRules::Kind::Unknown:
      return 0;
    case FareRules::Kind::Flat:
      return rules.flatAmount;
    case FareRules::Kind::Distance:
      break;
  }
  for (const FareBand& band : rules.bands) {
    if (shortestMetres < band.belowMetres) return band.amount;
  }
  // One unit of the currency more for each whole step above the last band: at most 2^31 of them.
  const std::int64_t above = std::int64_t{shortestMetres} - rules.bands.back().belowMetres;
  return rules.beyondBandsAmount + above / rules.stepMetres * MinorUnitsPerUnit(rules.minorDigits);
}

void ApplyFareAdjustments(const FareRules& rules, std::string_view startKey, std::string_view destKey,
                          std::int64_t& fare, std::string& note) {
  for (const FareSurcharge& surcharge : rules.surcharges) {
    const auto named = [&](std::string_view key) {
      return std::find(surcharge.stations.begin(), surcharge.stations.end(), key) != surcharge.stations.end();
    };
    if (named(startKey) || named(destKey)) {
      fare += surcharge.amount;
      note = surcharge.note;
      return;
    }
  }
  for (const FareDiscount& discount : rules.discounts) {
    const std::string_view a = discount.from;
    const std::string_view b = discount.to;
    if ((startKey == a && destKey == b) || (startKey == b && destKey == a)) {
      // The checks hold a discount to the lowest fare; 0 is the floor all the same.
      fare = std::max<std::int64_t>(0, fare - discount.amount);
      return;
    }
  }
}

Fare FareOf(const FareRules& rules, std::int32_t shortestMetres, std::string_view startKey,
            std::string_view destKey) {
  Fare fare{ComputeFare(rules, shortestMetres), {}, rules.kind != FareRules::Kind::Unknown};
  if (fare.known) ApplyFareAdjustments(rules, startKey, destKey, fare.amount, fare.note);
  return fare;
}

}  // namespace velquon
