#include "tools/zoomed_map.h"

#include <cmath>

#include "tools/name_visibility.h"
#include "tools/picture_render.h"

namespace velquon::art {

namespace {

// A picture of what `draw` paints inside `box` (window pixels at zoom 1), at the screen's
// resolution, with transparent ground.
QImage RenderBox(const QRectF& box, double scale, double pixelRatio,
                 const std::function<void(QPainter&)>& draw) {
  const QSize pixels(static_cast<int>(std::ceil(box.width() * scale * pixelRatio)),
                     static_cast<int>(std::ceil(box.height() * scale * pixelRatio)));
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  image.setDevicePixelRatio(pixelRatio);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(scale, scale);
  p.translate(-box.topLeft());
  draw(p);
  return image;
}

int Priority(const MapStation& s) {
  return s.interchange ? 1 : 0;
}

}  // namespace

ZoomedMap::ZoomedMap(MapDesign design, double scale, double pixelRatio)
    : design_(std::move(design)), scale_(scale) {
  std::vector<PlacedName> placed;
  placed.reserve(design_.stations.size());
  for (const MapStation& s : design_.stations) {
    placed.push_back({s.centre, s.label.boundingRect(), Priority(s)});
  }
  shownFrom_ = ShownFromZoom(placed, kMapCircleRadius);

  for (const MapStation& s : design_.stations) {
    // The halo reaches beyond the letters' outline.
    const QRectF box = s.label.boundingRect().adjusted(-2, -2, 2, 2);
    QImage image = RenderBox(box, scale, pixelRatio, [&s](QPainter& p) { DrawStationName(p, s.label); });
    names_.push_back({std::move(image), (box.topLeft() - s.centre) * scale});
  }
  const QRectF circleBox(-kMapCircleRadius - 1, -kMapCircleRadius - 1, 2 * kMapCircleRadius + 2,
                         2 * kMapCircleRadius + 2);
  circle_ = RenderBox(circleBox, scale, pixelRatio, [](QPainter& p) { DrawStationCircle(p, QPointF(0, 0)); });
  circleOffset_ = circleBox.topLeft() * scale;
}

void ZoomedMap::Paint(QPainter& p, double zoom, QPointF origin, QSizeF windowSize,
                      const QRectF& exposed) const {
  const double toWindow = scale_ * zoom;
  auto at = [&](QPointF map) { return origin + map * toWindow; };
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const qreal reach = kMapStrokeWidth * scale_;
  for (const MapStroke& s : design_.strokes) {
    const QLineF line(at(s.line.p1()), at(s.line.p2()));
    if (!QRectF(line.p1(), line.p2())
             .normalized()
             .adjusted(-reach, -reach, reach, reach)
             .intersects(exposed)) {
      continue;
    }
    p.setPen(QPen(s.colour, kMapStrokeWidth * scale_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(line);
  }
  p.restore();
  for (const MapStation& s : design_.stations) {
    const QPointF topLeft = at(s.centre) + circleOffset_;
    if (exposed.intersects(QRectF(topLeft, circle_.deviceIndependentSize()))) p.drawImage(topLeft, circle_);
  }
  for (std::size_t i = 0; i < design_.stations.size(); ++i) {
    if (!nameShown(i, zoom)) continue;
    const QPointF topLeft = at(design_.stations[i].centre) + names_[i].offset;
    if (exposed.intersects(QRectF(topLeft, names_[i].image.deviceIndependentSize()))) {
      p.drawImage(topLeft, names_[i].image);
    }
  }
  // The legend and the compass keep to the window's corner, over the map.
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(scale_, scale_);
  DrawMapFurniture(p, design_, windowSize.width() / scale_);
  p.restore();
}

}  // namespace velquon::art
