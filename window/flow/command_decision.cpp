#include "window/flow/command_decision.h"

namespace velquon {

namespace {

constexpr ClickDecision Ignored(const MapState& state) {
  return {ClickAction::Ignore, state.phase, state.start, StationId()};
}

}  // namespace

bool CanGoHere(const MapState& state, StationId station) {
  return state.phase == MapPhase::StartSelected && station.valid() && station != state.start;
}

ClickDecision DecideCommand(const MapState& state, RiderCommand command, StationId station) {
  if (state.Busy()) {
    // A long route takes seconds to draw; Escape there gives the rest at once, and nothing else
    // gets through.
    if (command == RiderCommand::Clear)
      return {ClickAction::DrawAtOnce, state.phase, state.start, StationId()};
    return Ignored(state);
  }
  const bool showingRoute = state.phase == MapPhase::ShowingRoute && state.lastAnswer.has_value();
  switch (command) {
    case RiderCommand::Clear:
      // The empty map's click, so Escape and that click can never mean different things.
      return DecideClick(state, StationId());
    case RiderCommand::Swap:
      // Only a route shown has two ends to swap; a start alone, or an empty map, stays as it is.
      if (!showingRoute) return Ignored(state);
      return {ClickAction::Query, MapPhase::Drawing, state.lastAnswer->destination, state.lastAnswer->start};
    case RiderCommand::Reroute:
      if (!showingRoute) return Ignored(state);
      return {ClickAction::Query, MapPhase::Drawing, state.lastAnswer->start, state.lastAnswer->destination};
    case RiderCommand::StartHere:
      // Whatever was selected or shown before: the map is cleared and this is the start.
      if (!station.valid()) return Ignored(state);
      return {ClickAction::SelectStart, MapPhase::StartSelected, station, StationId()};
    case RiderCommand::GoHere:
      if (!CanGoHere(state, station)) return Ignored(state);
      return {ClickAction::Query, MapPhase::Drawing, state.start, station};
  }
  return Ignored(state);
}

}  // namespace velquon
