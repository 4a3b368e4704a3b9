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

#include "engine/route_stations.h"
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
  passThrough_ = new StationPassThrough(
      stage, [&hover](QPointF at) { return hover.StationAt(at) != nullptr; }, this);
  // While a route is drawn the rider's keys do nothing, as clicks do nothing.
  connect(actions_.findStation, &QAction::triggered, this, [this] {
    if (!flow_.Busy()) EnsureSearchField().Open();
  });
  connect(actions_.itinerary, &QAction::toggled, this, [this](bool open) {
    if (flow_.Busy() && open != (itinerary_ != nullptr && itinerary_->isVisible())) {
      const QSignalBlocker unchanged(actions_.itinerary);
      actions_.itinerary->setChecked(!open);
      return;
    }
    if (!open && itinerary_ == nullptr) return;
    EnsureItineraryPanel().setVisible(open);
    if (open) itinerary_->raise();
  });
  connect(actions_.copy, &QAction::triggered, this, [this] {
    if (!flow_.Busy()) CopyRoute();
  });
  FollowState(flow_.State());
  connect(&flow_, &QueryFlow::Cleared, this, &RiderPanels::ClearItinerary);
  connect(&flow_, &QueryFlow::RouteDrawn, this, &RiderPanels::ShowItinerary);
  connect(&flow_, &QueryFlow::StateChanged, this, &RiderPanels::FollowState);
}

// Made when the rider first asks for it: most riders never do, and the first frame shows neither.
StationSearchField& RiderPanels::EnsureSearchField() {
  if (search_ != nullptr) return *search_;
  search_ = new StationSearchField(network_, stage_, this);
  passThrough_->Watch(search_->LineEdit());
  passThrough_->Watch(search_->List());
  connect(search_, &StationSearchField::StationTaken, this,
          [this](StationId station) { TakeSearchedStation(station); });
  AskForWanted();
  // Tab goes from the option buttons to the field and on to the itinerary's rows, whichever was
  // made first.
  if (itinerary_ != nullptr) QWidget::setTabOrder(search_->LineEdit(), itinerary_->List());
  return *search_;
}

ItineraryPanel& RiderPanels::EnsureItineraryPanel() {
  if (itinerary_ != nullptr) return *itinerary_;
  itinerary_ = new ItineraryPanel(stage_, network_);
  passThrough_->Watch(itinerary_);
  if (shownRows_) {
    itinerary_->ShowRows(*shownRows_);
    if (shown_) PlaceBesideRoute(*shown_);  // a timed journey's rows, beside the journey drawn
  } else if (shown_) {
    FillItinerary(*shown_);
  }
  return *itinerary_;
}

// The field stays open for the destination and closes once the route is asked for.
void RiderPanels::TakeSearchedStation(StationId station) {
  const SearchOutcome outcome = flow_.TakeSearchedStation(station);
  // Zoomed in, the map moves to show the station chosen.
  if (outcome != SearchOutcome::Ignored) {
    const Station& chosen = network_.At(station);
    stage_.CentreOn(QPointF(chosen.x, chosen.y));
  }
  switch (outcome) {
    case SearchOutcome::Ignored:
      return;
    case SearchOutcome::RouteAsked:
      search_->Close();
      return;
    case SearchOutcome::Taken:
      search_->ClearText();
      return;
    case SearchOutcome::StartDropped:
      search_->ClearText();
      // As a click on the start again, it drops the start: said, since the field shows no map.
      search_->Tell(QCoreApplication::translate("velquon::RiderPanels", "已取消起点%1，请重新选择起点")
                        .arg(FromUtf8(network_.At(station).name)));
      return;
  }
}

void RiderPanels::FollowState(const MapState& state) {
  startSelected_ = state.phase == MapPhase::StartSelected;
  if (search_ != nullptr) AskForWanted();
}

void RiderPanels::AskForWanted() {
  search_->AskFor(startSelected_ ? StationSearchField::Wanted::Destination
                                 : StationSearchField::Wanted::Start);
}

void RiderPanels::ShowItinerary(const RouteAnswer& answer) {
  shown_ = answer;
  shownRows_.reset();
  if (itinerary_ != nullptr) FillItinerary(answer);
}

void RiderPanels::FillItinerary(const RouteAnswer& answer) {
  Itinerary itinerary =
      ItineraryOf(network_, answer.choice, answer.legs, flow_.Words(), answer.start, answer.destination);
  std::vector<std::string> rows = std::move(itinerary.ride);
  rows.insert(rows.end(), itinerary.figures.begin(), itinerary.figures.end());
  itinerary_->ShowRows(rows);
  PlaceBesideRoute(answer);
}

void RiderPanels::PlaceBesideRoute(const RouteAnswer& answer) {
  std::vector<QPointF> stations;
  for (const StationId id : RouteStations(network_, answer.legs)) {
    const Station& station = network_.At(id);
    stations.emplace_back(station.x, station.y);
  }
  itinerary_->PlaceBeside(stations);
}

void RiderPanels::ShowRows(const std::vector<std::string>& rows) {
  shownRows_ = rows;
  if (itinerary_ != nullptr) itinerary_->ShowRows(rows);
}

void RiderPanels::ClearItinerary() {
  shown_.reset();
  shownRows_.reset();
  if (itinerary_ != nullptr) itinerary_->ClearRows();
}

void RiderPanels::CopyRoute() const {
  const std::string text = flow_.CopiedRoute();
  if (!text.empty()) QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

}  // namespace velquon
