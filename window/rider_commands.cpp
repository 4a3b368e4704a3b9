// The rider's commands beyond a click: Escape, the return trip, the right-click menu's start here
// and go here, and the re-route when another criterion is chosen. Each is decided from the map's
// state (command_decision.h) and carried out as a click's decision is.

#include <QButtonGroup>
#include <QMenu>

#include "window/canvas/map_stage.h"
#include "window/canvas/station_hover.h"
#include "window/metro_window.h"
#include "window/panels/map_menu.h"

namespace velquon {

void MetroWindow::ConnectRiderCommands() {
  connect(actions_.clear, &QAction::triggered, this, [this] { Command(RiderCommand::Clear); });
  connect(actions_.swap, &QAction::triggered, this, [this] { Command(RiderCommand::Swap); });
  connect(actions_.startHere, &QAction::triggered, this,
          [this] { Command(RiderCommand::StartHere, menuStation_); });
  connect(actions_.goHere, &QAction::triggered, this,
          [this] { Command(RiderCommand::GoHere, menuStation_); });
  // The option buttons once only chose the criterion of the next query. With a route on the map,
  // choosing another one now answers the same trip again and draws it under the new criterion.
  // Connected after the button group's own slot, so the state already holds the new criterion.
  connect(criterionGroup, &QButtonGroup::idToggled, this, [this](int /*id*/, bool checked) {
    if (checked) Command(RiderCommand::Reroute);
  });
  connect(actions_.zoomIn, &QAction::triggered, stage, &MapStage::zoomIn);
  connect(actions_.zoomOut, &QAction::triggered, stage, &MapStage::zoomOut);
  connect(actions_.fitMap, &QAction::triggered, stage, &MapStage::fitMap);
  stage->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(stage, &QWidget::customContextMenuRequested, this, [this](QPoint at) { OpenMapMenu(at); });
}

void MetroWindow::Command(RiderCommand command, StationId station) {
  const ClickDecision decision = DecideCommand(state_, command, station);
  // A click leaves the ring on the start while its route is drawn; a command's route gets it too.
  if (decision.action == ClickAction::Query) SelectStart(decision.start);
  CarryOut(decision);
}

void MetroWindow::OpenMapMenu(QPoint stagePosition) {
  if (state_.busy()) return;  // the right click is swallowed before it gets here; a menu key too
  // The station there as a pointer move finds it: a route just drawn has forgotten the last one.
  state_.underPointer = hover_->HoverTest(transform_.ToMap(QPointF(stagePosition)));
  menuStation_ = state_.underPointer;
  actions_.goHere->setEnabled(CanGoHere(state_, menuStation_));
  BuildMapMenu(actions_, menuStation_.valid(), this)->popup(stage->mapToGlobal(stagePosition));
}

}  // namespace velquon
