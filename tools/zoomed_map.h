#pragma once
// A network's map drawn at any zoom, for the window: the lines and circles move apart as the map
// grows, while the strokes, the circles and the names keep their size on the screen. The names
// that would meet at the zoom shown are left out (name_visibility.h); the legend and the compass
// stay in the window's top right corner. Everything that does not change with the zoom (each
// name with its halo, the circle) is rendered once, so a frame while dragging is a few hundred
// blits and lines.

#include <vector>

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include "tools/map_picture.h"

namespace velquon::art {

class ZoomedMap {
 public:
  // `scale`: window pixels per map pixel at zoom 1; `pixelRatio`: the screen's device pixels per
  // window pixel, which the pictures are rendered at.
  ZoomedMap(MapDesign design, double scale, double pixelRatio);

  [[nodiscard]] const MapDesign& design() const { return design_; }
  // The zoom a station's name shows from (kNeverShown where it never does).
  [[nodiscard]] double nameShownFrom(std::size_t station) const { return shownFrom_[station]; }
  [[nodiscard]] bool nameShown(std::size_t station, double zoom) const { return shownFrom_[station] <= zoom; }

  // Paints the map at `zoom` with the map's origin at `origin` (window pixels) into a window of
  // `windowSize`; only what meets `exposed` is drawn.
  void Paint(QPainter& p, double zoom, QPointF origin, QSizeF windowSize, const QRectF& exposed) const;

 private:
  struct RenderedName {
    QImage image;
    QPointF offset;  // of the image's top left from the circle's centre, window pixels
  };

  MapDesign design_;
  double scale_;
  std::vector<double> shownFrom_;
  std::vector<RenderedName> names_;
  QImage circle_;
  QPointF circleOffset_;
};

}  // namespace velquon::art
