#pragma once
// The map's right-click menu, built from the rider's actions: on a station its two commands come
// first, then the commands that hold anywhere on the map, each with its key.

#include "window/panels/rider_actions.h"

class QMenu;
class QWidget;

namespace velquon {

// A new menu (object name "mapMenu") that deletes itself once closed.
[[nodiscard]] QMenu* BuildMapMenu(const RiderActions& actions, bool onStation, QWidget* parent);

}  // namespace velquon
