// The window's search, itinerary and copy: the parts the rider opens on request. A station found
// by name is taken as a click on it would be; the itinerary follows every query; Copy puts the
// route on the clipboard as text.

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

#include "engine/result_text.h"
#include "network/route_path.h"
#include "window/canvas/map_stage.h"
#include "window/canvas/station_hover.h"
#include "window/canvas/station_pass_through.h"
#include "window/flow/itinerary_text.h"
#include "window/flow/qt_text.h"
#include "window/metro_window.h"
#include "window/panels/itinerary_panel.h"
#include "window/panels/station_search_field.h"

namespace velquon {

void MetroWindow::createRiderPanels() {
  search_ = new StationSearchField(network_, *stage, this);
  itinerary_ = new ItineraryPanel(*stage, network_);
  auto* passThrough = new StationPassThrough(
      *stage, [this](QPointF at) { return hover_->StationAt(at) != nullptr; }, this);
  passThrough->watch(itinerary_);
  passThrough->watch(search_->lineEdit());
  passThrough->watch(search_->list());
  connect(search_, &StationSearchField::stationTaken, this,
          [this](StationId station) { TakeSearchedStation(station); });
  // While a route is drawn the rider's keys do nothing, as clicks do nothing.
  connect(actions_.findStation, &QAction::triggered, this, [this] {
    if (!state_.busy()) search_->open();
  });
  connect(actions_.itinerary, &QAction::toggled, this, [this](bool open) {
    if (state_.busy() && open != itinerary_->isVisible()) {
      const QSignalBlocker unchanged(actions_.itinerary);
      actions_.itinerary->setChecked(!open);
      return;
    }
    itinerary_->setVisible(open);
    if (open) itinerary_->raise();
  });
  connect(actions_.copy, &QAction::triggered, this, [this] {
    if (!state_.busy()) CopyRoute();
  });
}

// The field's station is a click on that station: the start when none is selected, otherwise the
// destination. The field stays open for the destination and closes once the route is asked for.
void MetroWindow::TakeSearchedStation(StationId station) {
  if (state_.busy()) return;
  // Zoomed in, the map moves to show the station chosen.
  const Station& chosen = network_.At(station);
  stage->centreOn(QPointF(chosen.x, chosen.y));
  const bool startAgain = state_.phase == MapPhase::StartSelected && station == state_.start;
  ClickOn(station);
  if (state_.phase == MapPhase::Drawing) {
    search_->close();
    return;
  }
  search_->clearText();
  // As a click on the start again, it drops the start: said, since the field shows no map.
  if (startAgain)
    search_->tell(QStringLiteral("已取消起点%1，请重新选择起点").arg(FromUtf8(network_.At(station).name)));
}

void MetroWindow::ShowItinerary() {
  if (state_.phase != MapPhase::ShowingRoute || !state_.lastAnswer) {
    itinerary_->clearRows();
    return;
  }
  const RouteAnswer& answer = *state_.lastAnswer;
  Itinerary itinerary = ItineraryOf(network_, answer.choice, answer.legs, network_.At(answer.start).key,
                                    network_.At(answer.destination).key);
  std::vector<std::string> rows = std::move(itinerary.ride);
  rows.insert(rows.end(), itinerary.figures.begin(), itinerary.figures.end());
  itinerary_->showRows(rows);
  std::vector<QPointF> stations;
  for (const std::string_view key : SplitRoutePath(answer.choice.chosenPath)) {
    if (const Station* station = network_.FindByKey(key)) stations.emplace_back(station->x, station->y);
  }
  itinerary_->placeBeside(stations);
}

void MetroWindow::ClearItinerary() {
  itinerary_->clearRows();
}

void MetroWindow::CopyRoute() const {
  if (state_.phase != MapPhase::ShowingRoute || !state_.lastAnswer) return;
  const RouteAnswer& answer = *state_.lastAnswer;
  const std::string& startKey = network_.At(answer.start).key;
  const std::string& destKey = network_.At(answer.destination).key;
  const std::string text = CopiedText(BuildResultText(network_.Fare(), answer.choice, startKey, destKey),
                                      ItineraryOf(network_, answer.choice, answer.legs, startKey, destKey));
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

}  // namespace velquon
