// The click flow: every click on the map or on the result label clears what the last one left,
// then, as the map's state decides, selects a start, drops it, or asks for the route to the
// clicked station and has it drawn.

#include <QAction>
#include <QLabel>

#include "engine/result_text.h"
#include "window/canvas/interchange_markers.h"
#include "window/canvas/map_accessibility.h"
#include "window/canvas/route_drawing.h"
#include "window/canvas/station_hover.h"
#include "window/metro_window.h"
#include "window/panels/result_label.h"
#include "window/panels/station_search_field.h"

namespace velquon {

void MetroWindow::ClickUnderPointer() {
  ClickOn(state_.underPointer);
}

void MetroWindow::ClickOn(StationId clicked) {
  CarryOut(DecideClick(state_, clicked));
}

// A click's decision, or a command's (command_decision.h): both are carried out here alone.
void MetroWindow::CarryOut(const ClickDecision& decision) {
  if (decision.action == ClickAction::Ignore) return;  // busy: input is swallowed anyway
  if (decision.action == ClickAction::DrawAtOnce) {
    drawing_->DrawRestAtOnce();  // its end finishes the query as the last pause would have
    return;
  }
  ClearLastRoute();
  state_.phase = decision.phase;
  state_.start = decision.start;
  switch (decision.action) {
    case ClickAction::SelectStart:
      SelectStart(decision.start);
      break;
    case ClickAction::DropStart:
      imgSelected->hide();
      break;
    case ClickAction::Query:
      RunQuery(decision.start, decision.destination);
      break;
    case ClickAction::Clear:
    case ClickAction::Ignore:
    case ClickAction::DrawAtOnce:
      break;
  }
  FollowState();
}

// The tooltip, the flashing, the result label, GO and END, the markers and the arrows of the last
// route go; the hover dot, its blink and the selection ring stay.
void MetroWindow::ClearLastRoute() {
  hover_->HideToolTip();
  markers_->StopFlashing();
  lblTip->clearResult();
  drawing_->HideRouteEnds();
  markers_->HideInterchangeMarkers();
  drawing_->RemoveRouteArrows();
  ClearItinerary();
}

// The ring goes around the station, centred on it like the hover dot.
void MetroWindow::SelectStart(StationId station) {
  const Station& start = network_.At(station);
  imgSelected->moveTo(start.x - imgSelected->mapWidth() / 2.0, start.y - imgSelected->mapHeight() / 2.0);
  imgSelected->show();
}

void MetroWindow::RunQuery(StationId start, StationId destination) {
  EnterBusyState();
  QueryAnswer answer = Engine().Answer(start, destination, state_.criterion);
  state_.lastAnswer =
      RouteAnswer{start, destination, std::move(answer.choice), std::move(answer.legs), state_.criterion};
  if (state_.lastAnswer->choice.chosenTransfers > 0) markers_->StartFlashing();
  // The result follows the drawing (FinishQuery); the window stays busy until then.
  drawing_->DrawRoute(state_.lastAnswer->choice.chosenPath);
}

const RouteEngine& MetroWindow::Engine() {
  if (!engine_) engine_.emplace(network_);
  return *engine_;
}

void MetroWindow::FinishQuery() {
  if (!state_.busy()) return;  // a drawing the click flow did not start
  const RouteAnswer& answer = *state_.lastAnswer;
  lblTip->setText(QString::fromStdString(answer.choice.chosenPath.empty()
                                             ? NoRouteText()
                                             : BuildResultText(network_.Fare(), answer.choice,
                                                               network_.At(answer.start).key,
                                                               network_.At(answer.destination).key)));
  lblTip->adjustSize();
  lblTip->raise();
  lblTip->show();

  imgSelected->hide();
  hover_->ClearStation();
  LeaveBusyState();
  state_ = AfterDrawing(std::move(state_));
  ShowItinerary();
  FollowState();
}

// What shows the map's state beyond the map: the commands that have something to act on, what a
// screen reader reads of the map, what the search field asks for.
void MetroWindow::FollowState() {
  const bool showingRoute = state_.phase == MapPhase::ShowingRoute && state_.lastAnswer.has_value();
  actions_.swap->setEnabled(showingRoute);
  actions_.copy->setEnabled(showingRoute);
  description_->Update();
  search_->askFor(state_.phase == MapPhase::StartSelected ? StationSearchField::Wanted::Destination
                                                          : StationSearchField::Wanted::Start);
}

void MetroWindow::EnterBusyState() {
  setCursor(Qt::WaitCursor);
}

void MetroWindow::LeaveBusyState() {
  unsetCursor();
}

}  // namespace velquon
