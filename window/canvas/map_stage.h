#pragma once
// The map surface: paints the map beneath everything and holds the buttons, the result label and
// the sprites, all placed through its one transform. Pointer moves and clicks over the map, or over
// an inert sprite, arrive here and leave in map pixels.

#include <optional>

#include <QImage>
#include <QPointF>
#include <QWidget>

#include "window/canvas/map_runs.h"
#include "window/canvas/map_transform.h"
#include "window/canvas/single_click.h"

namespace velquon {

class MapStage : public QWidget {
  Q_OBJECT

 public:
  // `transform` outlives the stage; the stage is the map's size through it.
  MapStage(const MapTransform& transform, QSize mapSize, QWidget* parent);

  [[nodiscard]] const MapTransform& transform() const { return *transform_; }

  // A control over the map at a place given in map pixels (its size too, unless it sizes itself).
  void placeControl(QWidget* control, QPointF mapTopLeft) const;
  void placeControl(QWidget* control, QPointF mapTopLeft, QSize mapSize) const;

 signals:
  void pointerMoved(QPointF mapPosition);
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  const MapTransform* transform_;
  std::optional<MapRuns> runs_;  // the built-in map at its own size
  QImage map_;                   // any other map
  SingleClick click_;
};

// A font made larger or smaller with the map; the font itself at scale 1.
[[nodiscard]] QFont ScaledFont(QFont font, const MapTransform& transform);

}  // namespace velquon
