#pragma once
// The query flow, with no widget: it owns the map's state and the route engine, takes the rider's
// clicks, commands and searched stations as calls, decides each from the state (map_state.h,
// command_decision.h), and announces with its signals what the window is to show. The window's
// parts (the drawing, the markers, the hover, the result label, the panels, what screen readers
// learn) connect to those signals; none of them writes the state.

#include <optional>
#include <string>

#include <QObject>

#include "engine/result_text.h"
#include "engine/route_engine.h"
#include "network/network_model.h"
#include "window/flow/command_decision.h"
#include "window/flow/map_state.h"

namespace velquon {

class TimedJourneys;

// What a station taken from the search field did, for the field to follow.
enum class SearchOutcome {
  Ignored,       // busy: nothing
  Taken,         // as a click on it: the field empties for the next station
  StartDropped,  // the selected start taken again: dropped, as a click on it would
  RouteAsked,    // the destination: its route is being drawn
};

class QueryFlow : public QObject {
  Q_OBJECT

 public:
  // The network outlives the flow. The result text is written in `words`.
  explicit QueryFlow(const NetworkModel& network, ResultWords words = {}, QObject* parent = nullptr);

  [[nodiscard]] const MapState& State() const { return state_; }
  [[nodiscard]] bool Busy() const { return state_.Busy(); }
  [[nodiscard]] const ResultWords& Words() const { return words_; }

  // The station under the pointer, as a pointer move over the map found it (none off every station).
  void PointAt(StationId station);
  // A click on the map or on the result label: on the station under the pointer.
  void Click();
  void ClickOn(StationId clicked);
  // `station` is the station the map's menu was opened on, for the menu's commands.
  void Command(RiderCommand command, StationId station = StationId());
  // An option button chosen: the criterion of the next query, and the trip shown answered again
  // under it.
  void ChooseCriterion(RouteCriterion criterion);
  // A station found by name is taken as a click on that station.
  SearchOutcome TakeSearchedStation(StationId station);

  // On a network with a timetable: each query asks the journeys too, and while they answer, the
  // map draws the chosen journey's rides and walks in place of the criterion's route, so the map
  // agrees with the result and the itinerary. The journeys outlive the flow.
  void UseTimedJourneys(TimedJourneys& journeys);
  // The leaving time changed: the trip shown is answered again at it and drawn anew, as another
  // criterion has it drawn. Nothing while no route is shown.
  void AnswerAtLeaving();
  // Another of the journeys found is chosen: drawn anew, the journeys kept. Nothing while no route
  // is shown, nor for the journey shown.
  void ChooseJourney(std::size_t alternative);
  // The route being drawn is all on the map: its result is shown and the map is no longer busy.
  // Nothing for a drawing the flow did not ask for.
  void FinishDrawing();

  // The result text of an answer, as the result label shows it.
  [[nodiscard]] std::string ResultText(const RouteAnswer& answer) const;
  // The route shown, as text for the clipboard: a timed journey's rows as the result shows them;
  // empty when no route is shown.
  [[nodiscard]] std::string CopiedRoute() const;

 signals:
  // What the last click left goes: its route's text, arrows, ends, markers, tooltip and itinerary.
  void Cleared();
  // The ring goes around the start; and goes again.
  void StartSelected(velquon::StationId start);
  void StartDropped();
  // A query's route is being drawn: input waits, the pointer says so.
  void BusyChanged(bool busy);
  // The answer of a query: its route is to be drawn, leg by leg, and its markers flash.
  void RouteChosen(const velquon::RouteAnswer& answer);
  // The rest of the route being drawn is wanted at once.
  void RestOfRouteWanted();
  // The route is drawn: its result text and itinerary are shown, the start ring and the hover go.
  void RouteDrawn(const velquon::RouteAnswer& answer);
  // Any change of the state: what follows it beyond the map (the commands that can act, the search
  // field's question, what a screen reader reads).
  void StateChanged(const velquon::MapState& state);

 private:
  friend class MetroWindowTestAccess;

  // `askTimed`: the timed journeys are asked again, or kept as they are for the trip drawn anew.
  void CarryOut(const ClickDecision& decision, bool askTimed = true);
  void RunQuery(StationId start, StationId destination, bool askTimed);
  // The trip shown, answered and drawn again.
  void DrawAgain(bool askTimed);
  // The chosen timed journey in place of the criterion's route.
  void TakeTimedJourney(RouteAnswer& route);
  // The engine, built at the first query: its tables are half as large again as everything else the
  // window holds, and no frame needs them.
  [[nodiscard]] const RouteEngine& Engine();

  const NetworkModel& network_;
  ResultWords words_;
  std::optional<RouteEngine> engine_;
  MapState state_;
  TimedJourneys* timed_ = nullptr;
};

}  // namespace velquon
