// The window's search, itinerary and copy: the parts the rider opens on request. A station found
// by name is taken as a click on it would be; the itinerary follows every query; Copy puts the
// route on the clipboard as text.

#include "window/panels/rider_panels.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

#include "network/route_path.h"
#include "window/canvas/map_stage.h"
#include "window/canvas/station_hover.h"
#include "window/canvas/station_pass_through.h"
#include "window/flow/itinerary_text.h"
#include "window/flow/qt_text.h"
#include "window/flow/query_flow.h"
#include "window/panels/itinerary_panel.h"
#include "window/panels/station_search_field.h"

namespace velquon {

RiderPanels::RiderPanels(QueryFlow& flow, const NetworkModel& network, MapStage& stage,
                         const RiderActions& actions, const StationHover& hover, QObject* parent)
    : QObject(parent), flow_(flow), network_(network), stage_(stage), actions_(actions) {
  search_ = new StationSearchField(network_, stage, this);
  itinerary_ = new ItineraryPanel(stage, network_);
  auto* passThrough = new StationPassThrough(
      stage, [&hover](QPointF at) { return hover.StationAt(at) != nullptr; }, this);
  passThrough->watch(itinerary_);
  passThrough->watch(search_->lineEdit());
  passThrough->watch(search_->list());
  connect(search_, &StationSearchField::stationTaken, this,
          [this](StationId station) { TakeSearchedStation(station); });
  // While a route is drawn the rider's keys do nothing, as clicks do nothing.
  connect(actions_.findStation, &QAction::triggered, this, [this] {
    if (!flow_.busy()) search_->open();
  });
  connect(actions_.itinerary, &QAction::toggled, this, [this](bool open) {
    if (flow_.busy() && open != itinerary_->isVisible()) {
      const QSignalBlocker unchanged(actions_.itinerary);
      actions_.itinerary->setChecked(!open);
      return;
    }
    itinerary_->setVisible(open);
    if (open) itinerary_->raise();
  });
  connect(actions_.copy, &QAction::triggered, this, [this] {
    if (!flow_.busy()) CopyRoute();
  });
}

// The field stays open for the destination and closes once the route is asked for.
void RiderPanels::TakeSearchedStation(StationId station) {
  const SearchOutcome outcome = flow_.TakeSearchedStation(station);
  // Zoomed in, the map moves to show the station chosen.
  if (outcome != SearchOutcome::Ignored) {
    const Station& chosen = network_.At(station);
    stage_.centreOn(QPointF(chosen.x, chosen.y));
  }
  switch (outcome) {
    case SearchOutcome::Ignored:
      return;
    case SearchOutcome::RouteAsked:
      search_->close();
      return;
    case SearchOutcome::Taken:
      search_->clearText();
      return;
    case SearchOutcome::StartDropped:
      search_->clearText();
      // As a click on the start again, it drops the start: said, since the field shows no map.
      search_->tell(QCoreApplication::translate("velquon::RiderPanels", "已取消起点%1，请重新选择起点")
                        .arg(FromUtf8(network_.At(station).name)));
      return;
  }
}

void RiderPanels::FollowState(const MapState& state) {
  search_->askFor(state.phase == MapPhase::StartSelected ? StationSearchField::Wanted::Destination
                                                         : StationSearchField::Wanted::Start);
}

void RiderPanels::ShowItinerary(const RouteAnswer& answer) {
  Itinerary itinerary = ItineraryOf(network_, answer.choice, answer.legs, flow_.words(),
                                    network_.At(answer.start).key, network_.At(answer.destination).key);
  std::vector<std::string> rows = std::move(itinerary.ride);
  rows.insert(rows.end(), itinerary.figures.begin(), itinerary.figures.end());
  itinerary_->showRows(rows);
  std::vector<QPointF> stations;
  for (const std::string_view key : SplitRoutePath(answer.choice.chosenPath)) {
    if (const Station* station = network_.FindByKey(key)) stations.emplace_back(station->x, station->y);
  }
  itinerary_->placeBeside(stations);
}

void RiderPanels::ClearItinerary() {
  itinerary_->clearRows();
}

void RiderPanels::CopyRoute() const {
  const std::string text = flow_.CopiedRoute();
  if (!text.empty()) QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

}  // namespace velquon
