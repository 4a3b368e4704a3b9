/*
 * Decides from the state and the clicked station alone and changes nothing itself; the caller
 * applies the decision or the state returned.
 */
#include "window/flow/map_state.h"

namespace velquon {

ClickDecision DecideClick(const MapState& state, StationId clicked) {
  switch (state.phase) {
    case MapPhase::Drawing:
      return {ClickAction::Ignore, state.phase, state.start, StationId()};
    case MapPhase::StartSelected:
      // Off every station, or on the start again: the start is dropped.
      if (!clicked.valid() || clicked == state.start) {
        return {ClickAction::DropStart, MapPhase::Idle, StationId(), StationId()};
      }
      return {ClickAction::Query, MapPhase::Drawing, state.start, clicked};
    case MapPhase::Idle:
    case MapPhase::ShowingRoute:
      break;
  }
  // With a route shown, a click on a station begins a new trip, just as from Idle.
  if (!clicked.valid()) return {ClickAction::Clear, MapPhase::Idle, StationId(), StationId()};
  return {ClickAction::SelectStart, MapPhase::StartSelected, clicked, StationId()};
}

// The criterion and lastAnswer are kept, so the route shown can still be swapped or copied.
MapState AfterDrawing(MapState state) {
  state.phase = MapPhase::ShowingRoute;
  state.start = StationId();
  state.underPointer = StationId();
  return state;
}

}  // namespace velquon
