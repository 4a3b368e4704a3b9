#pragma once
// The seven-line text the window shows after a query: fare, distance, time, transfers, stops.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/route_choice.h"
#include "network/network_description.h"

namespace velquon {

// Rounds to the nearest integer, a value exactly halfway going to the even neighbour.
[[nodiscard]] double RoundHalfEven(double value);

// Metres as kilometres with one decimal ("#0.0"): metres / 100 rounded half to even, then / 10.
[[nodiscard]] std::string FormatKilometres(std::int32_t metres);

// Lines are separated by CR LF; the text ends without a line break.
// The fare by the network's rules (NetworkModel::Fare); "票价： 未知" where none is known.
[[nodiscard]] std::string BuildResultText(const FareRules& fareRules, const RouteChoice& choice,
                                          std::string_view startKey, std::string_view destKey);

// What the window shows where no route joins the two stations (parts of a network no ride joins).
[[nodiscard]] std::string NoRouteText();

// The text with every CR LF written as a single "\n".
[[nodiscard]] std::string WithNewlines(std::string_view text);

}  // namespace velquon
