#pragma once
// The rules a network description must meet before a model is built from it, whoever made it (the
// network file, an import). Each error names the element it is about as a path the reader can
// turn into a place in its file.

#include <optional>
#include <string>

#include "network/network_description.h"

namespace velquon {

struct CheckError {
  // The element: "station.3" (the fourth station), "station.3.lat", "line.2.stop.5", "line.2",
  // "walk.0", "fare.currency", "fare.flat", "fare.band.1", "fare.band.1.amount", "fare.beyond",
  // "fare.surcharge.0.amount", "fare.discount.0", "map.marker.4", "map", "time-zone", "scan-order".
  std::string where;
  std::string message;
};

// The first count the model cannot number (stations, lines, stops over all lines), or nothing: a
// check cheap enough to make before an import's costlier steps.
[[nodiscard]] std::optional<CheckError> CheckNetworkSize(const NetworkDescription& network);

// The first rule the network breaks, in the order the file lists things, or nothing.
[[nodiscard]] std::optional<CheckError> CheckNetwork(const NetworkDescription& network);

}  // namespace velquon
