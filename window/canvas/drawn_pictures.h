#pragma once
// The pictures of a network other than the built-in one, drawn at start-up: the compiled-in map
// and interchange markers are the built-in network's.

#include <map>

#include <QString>

#include "network/network_model.h"
#include "window/canvas/pictures.h"

namespace velquon {

// The map ("map") and each marker ("istation_N", "isflash_N") of the network. The network must
// outlive the pictures' use.
[[nodiscard]] std::map<QString, DrawnPicture> NetworkPictures(const NetworkModel& network);

}  // namespace velquon
