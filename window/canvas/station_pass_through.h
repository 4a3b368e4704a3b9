#pragma once
// A station under a control over the map is still the rider's to point at and click: where a
// station lies beneath one of the watched controls (the itinerary panel, the search field and its
// list), the pointer's moves, clicks and right clicks there go to the map as if the control were
// not there. (The result label is not watched: it keeps every move over it, result_label.h.)
// Elsewhere the control keeps its pointer. A move that leaves such a station goes to the map too,
// so its hover lets the station go.

#include <functional>

#include <QObject>
#include <QPointF>

class QMouseEvent;
class QWidget;

namespace velquon {

class MapStage;

class StationPassThrough : public QObject {
 public:
  // `stationAt` tells whether a station lies at a map position.
  StationPassThrough(MapStage& stage, std::function<bool(QPointF)> stationAt, QObject* parent);

  // Watches the control and every widget inside it as it is now.
  void Watch(QWidget* control);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The event's position on the stage, and whether a station lies there.
  [[nodiscard]] QPointF OnStage(const QWidget* watched, QPointF position) const;
  [[nodiscard]] bool OnStation(QPointF stagePosition) const;
  void Forward(const QMouseEvent& event, QPointF stagePosition) const;

  MapStage& stage_;
  std::function<bool(QPointF)> stationAt_;
  bool onStation_ = false;       // the last move over a watched control was on a station
  bool pressForwarded_ = false;  // the press went to the map, so its release goes there too
};

}  // namespace velquon
