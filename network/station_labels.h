#pragma once
// Stations as the programs print them where a rider must tell them apart, and those printed forms
// read back. A real network gives one name to several stations (six unrelated "86 St"): such a
// name is printed with the names of its station's lines, "86 St [4, 5, 6]", and where another
// station of that name has the same lines too, with its point key after them,
// "Main St [A] (120,40)". A name no other station has is printed alone.

#include <string>
#include <string_view>
#include <vector>

#include "network/network_model.h"

namespace velquon {

// The names of the station's lines, each once, in the order of its entries: "4, 5, 6".
[[nodiscard]] std::string LinesAtStation(const NetworkModel& network, const Station& station);

// Every station's printed form, by station index: each tells its station apart from every other.
[[nodiscard]] std::vector<std::string> StationLabels(const NetworkModel& network);

// The stations a printed form names, in station order: "name [line, line]" names the stations of
// that name on every one of those lines (a part of its lines will do, in any order and any case of
// Latin letters), "name (x,y)" the station of that name at that key, and "name [lines] (x,y)"
// both at once. Empty for a text that has none of these forms or names no station.
[[nodiscard]] std::vector<const Station*> StationsLabelled(const NetworkModel& network,
                                                           std::string_view text);

}  // namespace velquon
