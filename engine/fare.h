#pragma once
// The distance-band tariff, charged on the shortest distance whatever route is shown.

#include <cstdint>
#include <string>
#include <string_view>

namespace velquon {

inline constexpr std::string_view kAirportKey = "(500,20)";
inline constexpr std::string_view kAirportNote = "（含进出机场加收的 5 元）";

[[nodiscard]] std::int16_t ComputeFare(std::int32_t shortestMetres);

// The airport surcharge (5 yuan and a note) wins over the one discounted pair (1 yuan off).
void ApplyFareAdjustments(std::string_view startKey, std::string_view destKey, std::int16_t& fare,
                          std::string& note);

struct Fare {
  std::int16_t yuan = 0;
  std::string note;
};

// The fare as the rider pays it: the band of the shortest distance, then the adjustments above.
[[nodiscard]] Fare FareOf(std::int32_t shortestMetres, std::string_view startKey, std::string_view destKey);

}  // namespace velquon
