#pragma once
// The fare as the rider pays it: the band of the shortest distance, whatever route is shown, then
// the airport surcharge or the one discounted pair. The bands and adjustments are the city's
// (network/city.h).

#include <cstdint>
#include <string>
#include <string_view>

namespace velquon {

// The band fare of a shortest distance.
[[nodiscard]] std::int16_t ComputeFare(std::int32_t shortestMetres);

// The airport surcharge (with its note) wins over the discounted pair.
void ApplyFareAdjustments(std::string_view startKey, std::string_view destKey, std::int16_t& fare,
                          std::string& note);

struct Fare {
  std::int16_t yuan = 0;
  std::string note;
};

[[nodiscard]] Fare FareOf(std::int32_t shortestMetres, std::string_view startKey, std::string_view destKey);

}  // namespace velquon
