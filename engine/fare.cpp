/*
 * Prices a trip in two steps that FareOf runs in order: a base amount from the rules and the
 * shortest distance, then at most one adjustment made to it in place. Without a known fare the
 * second step is skipped, so the amount stays 0.
 */
#include "engine/fare.h"

#include <algorithm>
#include <cstdint>

#include "network/money.h"

namespace velquon {

std::int64_t ComputeFare(const FareInfo& rules, std::int32_t shortestMetres) {
  switch (rules.kind) {
    case FareRules::Kind::Unknown:
      return 0;
    case FareRules::Kind::Flat:
      return rules.flatAmount;
    case FareRules::Kind::Distance:
      break;
  }
  for (const FareBand& band : rules.bands) {
    // The limit is exclusive: a distance equal to belowMetres falls through to the next band. The
    // first match wins, so the bands must ascend.
    if (shortestMetres < band.belowMetres) return band.amount;
  }
  // One unit of the currency more for each whole step above the last band: at most 2^31 of them.
  const std::int64_t above = std::int64_t{shortestMetres} - rules.bands.back().belowMetres;
  // The division comes first and drops a part step: 2500 metres above with a step of 1000 adds 2
  // units.
  return rules.beyondBandsAmount + above / rules.stepMetres * MinorUnitsPerUnit(rules.minorDigits);
}

void ApplyFareAdjustments(const FareInfo& rules, StationId start, StationId destination, std::int64_t& fare,
                          std::string& note) {
  for (const FareSurchargeInfo& surcharge : rules.surcharges) {
    const auto named = [&](StationId station) {
      return std::find(surcharge.stations.begin(), surcharge.stations.end(), station) !=
             surcharge.stations.end();
    };
    // A trip with both ends named still pays the surcharge once.
    if (named(start) || named(destination)) {
      fare += surcharge.amount;
      note = surcharge.note;
      return;
    }
  }
  for (const FareDiscountInfo& discount : rules.discounts) {
    const StationId a = discount.from;
    const StationId b = discount.to;
    if ((start == a && destination == b) || (start == b && destination == a)) {
      // The checks hold a discount to the lowest fare; 0 is the floor all the same.
      fare = std::max<std::int64_t>(0, fare - discount.amount);
      // A discount leaves the note as it was.
      return;
    }
  }
}

Fare FareOf(const FareInfo& rules, std::int32_t shortestMetres, StationId start, StationId destination) {
  Fare fare{ComputeFare(rules, shortestMetres), {}, rules.kind != FareRules::Kind::Unknown};
  if (fare.known) ApplyFareAdjustments(rules, start, destination, fare.amount, fare.note);
  return fare;
}

}  // namespace velquon
