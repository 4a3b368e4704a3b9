#pragma once
// What the map is doing, in one place: the phase of a query, the station under the pointer, the
// start station, the criterion and the last answer. The click decision is a function of this state
// and the station clicked; the window carries out what it decides.

#include <optional>
#include <vector>

#include "engine/criteria.h"
#include "engine/route_answer.h"
#include "network/strong_id.h"

namespace velquon {

enum class MapPhase {
  Idle,           // nothing selected, nothing drawn
  StartSelected,  // a start station chosen, its ring shown
  Drawing,        // a query's route being drawn: busy, input swallowed but Escape, closing refused
  ShowingRoute,   // the last answer's route and text on the map until the next click
};

struct MapState {
  MapPhase phase = MapPhase::Idle;
  StationId underPointer;  // as the last pointer move over the map found it
  StationId start;         // while a start is selected and while its route is drawn
  RouteCriterion criterion = RouteCriterion::Distance;
  std::optional<RouteAnswer> lastAnswer;  // the route on the map, or the last one that was

  [[nodiscard]] bool Busy() const { return phase == MapPhase::Drawing; }
};

enum class ClickAction {
  Ignore,       // busy: the click does nothing at all
  DrawAtOnce,   // busy: the rest of the route being drawn is drawn at once (Escape)
  Clear,        // clear the map: the last route, its markers and text
  SelectStart,  // clear the map and select the clicked station as the start
  DropStart,    // clear the map and drop the selected start
  Query,        // clear the map and find the route from the start to the clicked station
};

struct ClickDecision {
  ClickAction action = ClickAction::Ignore;
  MapPhase phase = MapPhase::Idle;  // after the click
  StationId start;                  // after the click
  StationId destination;            // of a query
};

// What a click on the map (or the result label) means: `clicked` is the station under the pointer,
// no station for a click off every station.
[[nodiscard]] ClickDecision DecideClick(const MapState& state, StationId clicked);

// The state once a query's route is drawn: showing it, with no start and, since the hover dot is
// taken away, no station under the pointer until the pointer moves.
[[nodiscard]] MapState AfterDrawing(MapState state);

}  // namespace velquon
