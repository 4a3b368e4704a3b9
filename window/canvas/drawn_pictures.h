#pragma once
// The interchange markers of a network other than the built-in one, drawn at start-up: the
// compiled-in ones are the built-in network's. Its map is drawn at every zoom (zoomed_map.h).

#include <map>

#include <QString>

#include "network/network_model.h"
#include "window/canvas/pictures.h"

namespace velquon {

// Each marker ("istation_N", "isflash_N") of the network. The network must
// outlive the pictures' use.
[[nodiscard]] std::map<QString, DrawnPicture> NetworkPictures(const NetworkModel& network);

}  // namespace velquon
