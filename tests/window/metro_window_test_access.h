#pragma once
// The window tests' one way into frmMetro: its controls found by their object names; where a name
// cannot tell them apart (arrow copies, the thirteen markers) or there is no control, the parts,
// the map's state and the network the window holds.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>

#include "network/route_path.h"
#include "window/canvas/interchange_markers.h"
#include "window/canvas/map_stage.h"
#include "window/canvas/route_drawing.h"
#include "window/canvas/station_hover.h"
#include "window/metro_window.h"
#include "window/panels/result_label.h"

namespace velquon {

// One arrow copy as drawn: which array, which index, where.
struct DrawnArrow {
  std::string array;
  int index = 0;
  double left = 0;
  double top = 0;
  bool shown = false;
  friend bool operator==(const DrawnArrow&, const DrawnArrow&) = default;
};

class MetroWindowTestAccess {
 public:
  explicit MetroWindowTestAccess(MetroWindow& window) : w_(window) {}

  // The control of that name and type; nullptr when there is none.
  template <typename Control>
  [[nodiscard]] Control* find(const char* name) const {
    return w_.findChild<Control*>(QString::fromLatin1(name));
  }

  [[nodiscard]] MapStage* stage() const { return find<MapStage>("stage"); }
  [[nodiscard]] QRadioButton* optMilage() const { return find<QRadioButton>("optMilage"); }
  [[nodiscard]] QRadioButton* optInterchange() const { return find<QRadioButton>("optInterchange"); }
  [[nodiscard]] QRadioButton* optStation() const { return find<QRadioButton>("optStation"); }
  [[nodiscard]] QRadioButton* optMinute() const { return find<QRadioButton>("optMinute"); }
  [[nodiscard]] ResultLabel* resultLabel() const { return find<ResultLabel>("lblTip"); }
  [[nodiscard]] QWidget* toolTipPanel() const { return find<QWidget>("picToolTip"); }
  [[nodiscard]] QLabel* toolTipText() const { return find<QLabel>("lblToolTip"); }
  [[nodiscard]] Sprite* hoverDot() const { return find<Sprite>("imgLightPoint"); }
  [[nodiscard]] Sprite* startRing() const { return find<Sprite>("imgSelected"); }
  [[nodiscard]] Sprite* smallRing() const { return find<Sprite>("imgFlashPoint1"); }
  [[nodiscard]] Sprite* largeRing() const { return find<Sprite>("imgFlashPoint2"); }
  [[nodiscard]] Sprite* goSprite() const { return find<Sprite>("imgGo"); }
  [[nodiscard]] Sprite* endSprite() const { return find<Sprite>("imgEnd"); }
  [[nodiscard]] QTimer* blinkTimer() const { return find<QTimer>("tmrFlash"); }
  [[nodiscard]] QTimer* markerFlashTimer() const { return find<QTimer>("tmrISFlash"); }

  // All thirteen share their array's name; the index tells them apart.
  [[nodiscard]] std::size_t markerCount() const { return markers().Sprites().size(); }
  [[nodiscard]] Sprite* markerSprites(std::size_t i) const { return markers().Sprites().at(i); }
  [[nodiscard]] Sprite* turnedMarkerSprites(std::size_t i) const { return markers().TurnedSprites().at(i); }

  [[nodiscard]] StationHover& hover() const { return *w_.hover_; }
  [[nodiscard]] RouteDrawing& drawing() const { return *w_.drawing_; }
  [[nodiscard]] InterchangeMarkers& markers() const { return *w_.markers_; }
  [[nodiscard]] const MapState& state() const { return w_.flow_.State(); }
  [[nodiscard]] const NetworkModel& network() const { return w_.network_; }
  [[nodiscard]] std::int16_t flashPhase() const { return hover().FlashPhase(); }
  [[nodiscard]] std::int16_t markerTicks() const { return markers().MarkerTicks(); }

  // The arrays in the order clearing the map removes them.
  [[nodiscard]] std::vector<std::pair<std::string, SpriteArray*>> arrowArrays() const {
    std::array<SpriteArray, 8>& arrays = drawing().ArrowArrays();
    const std::array<const char*, 8> names{"imgE",  "imgW",  "imgS",  "imgN",
                                           "imgSE", "imgSW", "imgNE", "imgNW"};
    std::vector<std::pair<std::string, SpriteArray*>> named;
    for (std::size_t i = 0; i < arrays.size(); ++i) named.emplace_back(names.at(i), &arrays.at(i));
    return named;
  }

  // Every copy above element 0, array by array, in index order.
  [[nodiscard]] std::vector<DrawnArrow> arrows() const {
    std::vector<DrawnArrow> drawn;
    for (const auto& [name, array] : arrowArrays()) {
      for (int i = 1; i <= array->HighestIndex(); ++i) {
        const Sprite* copy = array->Element(i);
        if (copy == nullptr) continue;
        drawn.push_back({name, i, copy->Left(), copy->Top(), copy->isVisible()});
      }
    }
    return drawn;
  }

  // Indexes of the markers shown.
  [[nodiscard]] std::vector<int> shownMarkers() const {
    std::vector<int> shown;
    for (std::size_t i = 0; i < markerCount(); ++i) {
      if (!markerSprites(i)->isHidden()) shown.push_back(static_cast<int>(i));
    }
    return shown;
  }

  // Position in the stacking order of the map's children: higher lies above.
  [[nodiscard]] int stackIndex(const QWidget* child) const {
    return static_cast<int>(stage()->children().indexOf(child));
  }

  void setLegPause(int ms) const { drawing().SetLegPause(std::chrono::milliseconds(ms)); }
  // The station at each point key of a route path, the tests' way of writing a route; a key that
  // names no station is a fault of the test.
  [[nodiscard]] std::vector<StationId> stationsAt(std::string_view path) const {
    std::vector<StationId> stations;
    for (const std::string_view key : SplitRoutePath(path)) {
      const Station* station = network().FindByKey(key);
      if (station == nullptr) qFatal("no station at %s", std::string(key).c_str());
      stations.push_back(station->id);
    }
    return stations;
  }
  [[nodiscard]] StationId stationAt(std::string_view key) const {
    const std::vector<StationId> stations = stationsAt(key);
    return stations.empty() ? StationId() : stations.front();
  }
  // Draws a route given as a route path and returns once it is drawn, the events meanwhile running.
  void drawRoute(std::string_view path) const {
    QSignalSpy finished(&drawing(), &RouteDrawing::Finished);
    drawing().DrawRoute(stationsAt(path));
    if (finished.isEmpty()) finished.wait(60000);
  }
  // Until the query being drawn has its result on the map.
  [[nodiscard]] bool waitForQuery() const {
    if (!state().Busy()) return true;
    QSignalSpy finished(&drawing(), &RouteDrawing::Finished);
    return finished.wait(60000);
  }
  // The pause a change of the leaving time or of the journey waits for the next before the map is
  // drawn again.
  void setLeavingPause(int ms) const { w_.leavingSettles_.setInterval(ms); }
  // Until the route is drawn again after such a change: the pause, then the drawing.
  [[nodiscard]] bool waitForRedraw() const {
    QSignalSpy finished(&drawing(), &RouteDrawing::Finished);
    return finished.wait(10000);
  }
  [[nodiscard]] QueryFlow& flow() const { return w_.flow_; }
  // The busy state as a query has it, with no query.
  void setBusy(bool busy) {
    w_.flow_.state_.phase = busy ? MapPhase::Drawing : MapPhase::Idle;
    emit w_.flow_.BusyChanged(busy);
  }
  void clearLastRoute() { emit w_.flow_.Cleared(); }
  // A click on the station, as the flow takes it from the map.
  void clickOn(StationId station) { w_.flow_.ClickOn(station); }

 private:
  MetroWindow& w_;
};

}  // namespace velquon
