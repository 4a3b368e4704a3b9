/*
 * Points pass through scale, zoom and origin before rounding, sizes through the scale alone, so
 * zooming spreads places apart without enlarging the pictures.
 */
#include "window/canvas/map_transform.h"

#include <cmath>

namespace velquon {

int WholePixels(double value) {
  // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
  return static_cast<int>(std::nearbyint(value));
}

MapTransform::MapTransform(double scale) : scale_(scale) {}

void MapTransform::SetView(double zoom, QPointF origin) {
  zoom_ = zoom;
  origin_ = origin;
}

QPoint MapTransform::ToScreenPixel(QPointF map) const {
  const QPointF screen = ToScreen(map);
  return {WholePixels(screen.x()), WholePixels(screen.y())};
}

QSize MapTransform::ToScreen(QSize map) const {
  return {WholePixels(map.width() * scale_), WholePixels(map.height() * scale_)};
}

QRect MapTransform::ToScreen(QPointF topLeft, QSize size) const {
  return {ToScreenPixel(topLeft), ToScreen(size)};
}

}  // namespace velquon
