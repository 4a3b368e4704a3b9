// The query flow: every click on the map or on the result label clears what the last one left,
// then, as the map's state decides, selects a start, drops it, or asks for the route to the
// clicked station and has it drawn. The rider's commands and the searched stations are decided
// the same way and carried out here alone.

#include "window/flow/query_flow.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/result_text.h"
#include "engine/route_stations.h"
#include "window/flow/itinerary_text.h"
#include "window/flow/journey_legs.h"
#include "window/flow/timed_journeys.h"

namespace velquon {

QueryFlow::QueryFlow(const NetworkModel& network, ResultWords words, QObject* parent)
    : QObject(parent), network_(network), words_(std::move(words)) {}

void QueryFlow::PointAt(StationId station) {
  if (station == state_.underPointer) return;
  state_.underPointer = station;
  emit StateChanged(state_);
}

void QueryFlow::Click() {
  ClickOn(state_.underPointer);
}

void QueryFlow::ClickOn(StationId clicked) {
  CarryOut(DecideClick(state_, clicked));
}

void QueryFlow::Command(RiderCommand command, StationId station) {
  const ClickDecision decision = DecideCommand(state_, command, station);
  // A click leaves the ring on the start while its route is drawn; a command's route gets it too.
  if (decision.action == ClickAction::Query) emit StartSelected(decision.start);
  CarryOut(decision);
}

// The option buttons once only chose the criterion of the next query. With a route on the map,
// choosing another one now answers the same trip again and draws it under the new criterion.
void QueryFlow::ChooseCriterion(RouteCriterion criterion) {
  if (criterion == state_.criterion) return;
  state_.criterion = criterion;
  emit StateChanged(state_);
  Command(RiderCommand::Reroute);
}

// The field's station is a click on that station: the start when none is selected, otherwise the
// destination.
SearchOutcome QueryFlow::TakeSearchedStation(StationId station) {
  if (state_.Busy()) return SearchOutcome::Ignored;
  const bool startAgain = state_.phase == MapPhase::StartSelected && station == state_.start;
  ClickOn(station);
  if (state_.phase == MapPhase::Drawing) return SearchOutcome::RouteAsked;
  return startAgain ? SearchOutcome::StartDropped : SearchOutcome::Taken;
}

void QueryFlow::UseTimedJourneys(TimedJourneys& journeys) {
  timed_ = &journeys;
}

void QueryFlow::AnswerAtLeaving() {
  DrawAgain(true);
}

void QueryFlow::ChooseJourney(std::size_t alternative) {
  if (timed_ == nullptr || state_.Busy() || state_.phase != MapPhase::ShowingRoute) return;
  if (alternative == timed_->Chosen() || alternative >= timed_->Alternatives().size()) return;
  timed_->Choose(alternative);
  DrawAgain(false);
}

// As another criterion chosen: the ring on the start while the trip is drawn again.
void QueryFlow::DrawAgain(bool askTimed) {
  const ClickDecision decision = DecideCommand(state_, RiderCommand::Reroute, StationId());
  if (decision.action != ClickAction::Query) return;
  emit StartSelected(decision.start);
  CarryOut(decision, askTimed);
}

// A click's decision, or a command's (command_decision.h): both are carried out here alone.
void QueryFlow::CarryOut(const ClickDecision& decision, bool askTimed) {
  if (decision.action == ClickAction::Ignore) return;  // busy: input is swallowed anyway
  if (decision.action == ClickAction::DrawAtOnce) {
    emit RestOfRouteWanted();  // its end finishes the query as the last pause would have
    return;
  }
  // The last route's timed journeys go with it, unless that trip is drawn again with them.
  if (timed_ != nullptr && askTimed) timed_->Forget();
  emit Cleared();
  state_.phase = decision.phase;
  state_.start = decision.start;
  switch (decision.action) {
    case ClickAction::SelectStart:
      emit StartSelected(decision.start);
      break;
    case ClickAction::DropStart:
      emit StartDropped();
      break;
    case ClickAction::Query:
      RunQuery(decision.start, decision.destination, askTimed);
      break;
    case ClickAction::Clear:
    case ClickAction::Ignore:
    case ClickAction::DrawAtOnce:
      break;
  }
  emit StateChanged(state_);
}

void QueryFlow::RunQuery(StationId start, StationId destination, bool askTimed) {
  emit BusyChanged(true);
  RouteAnswer route = Engine().Answer(start, destination, state_.criterion);
  if (timed_ != nullptr) {
    if (askTimed) timed_->Ask(start, destination);
    if (timed_->Asked()) TakeTimedJourney(route);
  }
  state_.lastAnswer = std::move(route);
  // The result follows the drawing (FinishDrawing); the map stays busy until then.
  emit RouteChosen(*state_.lastAnswer);
}

// Where no journey arrives, the map shows no route, as the result says. A journey the network
// cannot draw (a station of the timetable the network does not hold) leaves the criterion's route.
void QueryFlow::TakeTimedJourney(RouteAnswer& route) {
  const timed::TimedDeparture* chosen = timed_->ChosenJourney();
  std::vector<ChosenLeg> legs;
  if (chosen != nullptr) {
    std::optional<std::vector<ChosenLeg>> onNetwork = NetworkLegsOf(network_, *timed_, chosen->journey);
    if (!onNetwork) return;
    legs = std::move(*onNetwork);
  }
  RouteChoice choice;
  choice.shortestMetres = route.choice.shortestMetres;
  const TransfersAndStops counted = CountTransfersAndStops(RouteStations(network_, legs));
  choice.chosenTransfers = counted.transfers;
  choice.chosenStops = counted.stops;
  for (const ChosenLeg& leg : legs) choice.chosenMetres += leg.metres;
  if (chosen != nullptr) {
    const std::int32_t minutes = (chosen->journey.arrival - chosen->leaves.seconds + 30) / 60;
    choice.chosenMinutes =
        static_cast<std::int16_t>(std::min<std::int32_t>(minutes, std::numeric_limits<std::int16_t>::max()));
  }
  route.choice = std::move(choice);
  route.legs = std::move(legs);
  route.timed = true;
}

const RouteEngine& QueryFlow::Engine() {
  if (!engine_) engine_.emplace(network_);
  return *engine_;
}

void QueryFlow::FinishDrawing() {
  if (!state_.Busy()) return;  // a drawing the flow did not ask for
  state_ = AfterDrawing(std::move(state_));
  emit BusyChanged(false);
  emit RouteDrawn(*state_.lastAnswer);
  emit StateChanged(state_);
}

std::string QueryFlow::ResultText(const RouteAnswer& answer) const {
  if (answer.legs.empty()) return NoRouteText(words_);
  return BuildResultText(network_.Fare(), answer.choice, answer.start, answer.destination, words_);
}

std::string QueryFlow::CopiedRoute() const {
  if (state_.phase != MapPhase::ShowingRoute || !state_.lastAnswer) return {};
  if (timed_ != nullptr && timed_->Asked()) {
    std::string text;
    for (const std::string& row : timed_->Rows()) text.append(row).append("\n");
    return text;
  }
  const RouteAnswer& answer = *state_.lastAnswer;
  return CopiedText(
      BuildResultText(network_.Fare(), answer.choice, answer.start, answer.destination, words_,
                      LineBreak::Lf),
      ItineraryOf(network_, answer.choice, answer.legs, words_, answer.start, answer.destination));
}

}  // namespace velquon
