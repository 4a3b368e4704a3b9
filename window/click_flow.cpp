// The click flow: every click on the map or on the result label clears what the last one left,
// then, as the map's state decides, selects a start, drops it, or asks for the route to the
// clicked station and has it drawn.

#include <QLabel>

#include "engine/result_text.h"
#include "window/interchange_markers.h"
#include "window/metro_window.h"
#include "window/result_label.h"
#include "window/route_drawing.h"
#include "window/station_hover.h"

namespace velquon {

void MetroWindow::ClickFlow() {
  ClickOn(state_.underPointer);
}

void MetroWindow::ClickOn(StationId clicked) {
  CarryOut(DecideClick(state_, clicked));
}

// A click's decision, or a command's (command_decision.h): both are carried out here alone.
void MetroWindow::CarryOut(const ClickDecision& decision) {
  if (decision.action == ClickAction::Ignore) return;  // busy: input is swallowed anyway
  ClickResets();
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
      break;
  }
}

// The tooltip, the flashing, the result label, GO and END, the markers and the arrows of the last
// route go; the hover dot, its blink and the selection ring stay.
void MetroWindow::ClickResets() {
  hover_->HideToolTip();
  markers_->StopFlashing();
  lblTip->hide();
  drawing_->HideRouteEnds();
  markers_->HideInterchangeMarkers();
  drawing_->UnloadAllArrowCopies();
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
  const QueryAnswer answer =
      Engine().Answer(network_.At(start).key, network_.At(destination).key, state_.criterion);
  state_.lastAnswer = RouteAnswer{start, destination, answer.choice};
  if (answer.choice.chosenTransfers > 0) markers_->StartFlashing();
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
}

void MetroWindow::EnterBusyState() {
  setCursor(Qt::WaitCursor);
}

void MetroWindow::LeaveBusyState() {
  unsetCursor();
}

}  // namespace velquon
