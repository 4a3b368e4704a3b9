#pragma once
// The fare as the rider pays it, by the network's fare rules: the band of the shortest distance,
// whatever route is shown (or the flat fare), then a surcharge for trips from or to named stations
// or a discount for a named pair, the stations by id (NetworkModel::Fare).
// Amounts are minor units of the rules' currency; the checked rules' bounds keep every sum here
// far inside 64 bits, and no fare below 0.

#include <cstdint>
#include <string>

#include "network/network_model.h"
#include "network/strong_id.h"

namespace velquon {

// The band fare of a shortest distance, or the flat fare; 0 where no fare is known.
[[nodiscard]] std::int64_t ComputeFare(const FareInfo& rules, std::int32_t shortestMetres);

// The first surcharge that names either end (with its note) wins over the first discount that
// names the pair.
void ApplyFareAdjustments(const FareInfo& rules, StationId start, StationId destination, std::int64_t& fare,
                          std::string& note);

struct Fare {
  std::int64_t amount = 0;  // minor units of the rules' currency
  std::string note;
  bool known = true;  // false where the network has no fare rules
};

[[nodiscard]] Fare FareOf(const FareInfo& rules, std::int32_t shortestMetres, StationId start,
                          StationId destination);

}  // namespace velquon
