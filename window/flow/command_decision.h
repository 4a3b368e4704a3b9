#pragma once
// What the rider's commands beyond a click mean for the map, decided from its state like a click
// (map_state.h) and carried out by the window the same way: the same actions, the same phases.

#include "window/flow/map_state.h"

namespace velquon {

enum class RiderCommand {
  Clear,      // Escape: as a click on the empty map; while a route is drawn, the rest at once
  Swap,       // Ctrl+R: the trip shown, the other way round
  Reroute,    // another criterion chosen: the trip shown, answered again under it
  StartHere,  // the menu on a station: that station as the start
  GoHere,     // the menu on a station: the route from the selected start to it
};

// `station` is the station the menu was opened on (none for the other commands). While busy every
// command is ignored but Escape, which has the route drawn at once; a command with nothing to act
// on is ignored too.
[[nodiscard]] ClickDecision DecideCommand(const MapState& state, RiderCommand command, StationId station);

// Whether the menu's 到这里去 can go to `station`: a start is selected and it is another station.
[[nodiscard]] bool CanGoHere(const MapState& state, StationId station);

}  // namespace velquon
