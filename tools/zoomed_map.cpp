#include "tools/zoomed_map.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QTextLayout>

namespace velquon::art {

namespace {

constexpr qreal kHalo = 1.5;  // the white edge round a name's letters, map pixels

// The size is given in window pixels and rounded up so no edge is cut: 10.5 at ratio 1.5 needs
// 15.75, so 16 device pixels. With the ratio set, painters go on working in window pixels.
QImage TransparentImage(QSizeF windowPixels, double pixelRatio) {
  QImage image(static_cast<int>(std::ceil(windowPixels.width() * pixelRatio)),
               static_cast<int>(std::ceil(windowPixels.height() * pixelRatio)),
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  image.setDevicePixelRatio(pixelRatio);
  return image;
}

// The part of `image` that is not clear, and where it lies in the image (window pixels): a picture
// as large as the window with a corner drawn on is blended over every frame, all of it.
QImage CroppedToInk(const QImage& image, QPointF& at) {
  int left = image.width();
  int right = -1;
  int top = image.height();
  int bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(row[x]) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = y;
    }
  }
  if (right < 0) {
    at = QPointF();
    return {};
  }
  QImage cropped = image.copy(left, top, right - left + 1, bottom - top + 1);
  cropped.setDevicePixelRatio(image.devicePixelRatio());
  at = QPointF(left, top) / image.devicePixelRatio();
  return cropped;
}

}  // namespace

namespace {

// The names measured, in the order of the stations, and the map they are placed over.
NamePlacer MeasuredNames(const MapDesign& design, const QFont& font, bool underControls,
                         std::span<const double> zooms, std::vector<QPointF>& baselines) {
  const QFontMetricsF metrics(font);
  std::vector<NameToPlace> toPlace;
  toPlace.reserve(design.stations.size());
  baselines.reserve(design.stations.size());
  for (const MapStation& s : design.stations) {
    const QRectF ink = metrics.tightBoundingRect(s.name);
    // The ink box is relative to the baseline's start, so this puts the ink just inside the halo
    // margin: ink from (1, -9) gives a baseline at (0.5, 10.5).
    baselines.push_back(QPointF(kHalo, kHalo) - ink.topLeft());
    const QSizeF size = ink.size() + QSizeF(2 * kHalo, 2 * kHalo);
    std::optional<QRectF> own;
    if (s.nameAt) own = QRectF(*s.nameAt - QPointF(kHalo, kHalo), size);
    toPlace.push_back({s.centre, size, s.interchange ? 1 : 0, own});
  }
  NameMap map;
  for (const MapStroke& s : design.strokes) map.strokes.push_back(s.line);
  map.strokeWidth = kMapStrokeWidth;
  map.circleRadius = kMapCircleRadius;
  map.bounds = QRectF(2, 2, design.size.width() - 4, design.size.height() - 4);
  if (underControls) map.keepClear = ControlsAndFurniture(design);
  return {std::move(toPlace), std::move(map), zooms};
}

}  // namespace

ZoomedMap::ZoomedMap(MapDesign design, double scale, double pixelRatio, bool underControls,
                     std::span<const double> zooms, const QFont& nameFont)
    : design_(std::move(design)), scale_(scale), pixelRatio_(pixelRatio), font_(nameFont) {
  std::vector<QPointF> baselines;
  placer_ = MeasuredNames(design_, font_, underControls, zooms, baselines);
  // Needs at least one zoom; the larger steps wait until Paint asks for them.
  placer_.PlaceThrough(zooms.front());
  names_.resize(baselines.size());
  for (std::size_t i = 0; i < baselines.size(); ++i) names_[i].baseline = baselines[i];

  const qreal r = kMapCircleRadius + 1;
  circle_ = TransparentImage(QSizeF(2 * r, 2 * r) * scale, pixelRatio);
  QPainter p(&circle_);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(scale, scale);
  DrawStationCircle(p, QPointF(r, r));
  circleOffset_ = QPointF(-r, -r) * scale;
}

void ZoomedMap::UseFurniture(const QImage& furniture) {
  furnitureWidth_ = furniture.deviceIndependentSize().width();
  furniture_ = CroppedToInk(furniture.convertToFormat(QImage::Format_ARGB32_Premultiplied), furnitureAt_);
}

// Relative to the circle's centre; adding the halo undoes the margin taken off a station's own
// name place.
QPointF ZoomedMap::nameLettersAt(std::size_t station) const {
  return PlacedName(station).box.topLeft() + QPointF(kHalo, kHalo);
}

// Drawn on first use and kept, since its size does not depend on the zoom. The name must have been
// placed already, as its box gives the image size.
const QImage& ZoomedMap::NameImage(std::size_t station) const {
  const Name& name = names_[station];
  if (name.image.isNull()) {
    name.image = TransparentImage(placer_.placed()[station].box.size() * scale_, pixelRatio_);
    QPainter p(&name.image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale_, scale_);
    // Shaped once (with the fonts that fill in what the face lacks), drawn nine times: the halo is
    // the letters in white, moved a little each way, under the letters themselves.
    QTextLayout layout(design_.stations[station].name, font_);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    // Glyph runs are positioned from the layout's top, so the ascent is taken off to land the
    // letters on the measured baseline.
    const QPointF top = name.baseline - QPointF(0, line.ascent());
    const QList<QGlyphRun> runs = layout.glyphRuns();
    p.setPen(Qt::white);
    for (int k = 0; k < 8; ++k) {
      const qreal angle = k * M_PI / 4;
      // Eight directions 45 degrees apart, each 1.3 map pixels out, which stays within the 1.5
      // pixel margin.
      const QPointF at = top + QPointF(std::cos(angle), std::sin(angle)) * (kHalo - 0.2);
      for (const QGlyphRun& run : runs) p.drawGlyphRun(at, run);
    }
    p.setPen(QColor(30, 30, 30));
    for (const QGlyphRun& run : runs) p.drawGlyphRun(top, run);
  }
  return name.image;
}

void ZoomedMap::StrokeLines(QPainter& p, double toWindow, QPointF origin, const QRectF& area) const {
  auto at = [&](QPointF map) { return origin + map * toWindow; };
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const qreal reach = kMapStrokeWidth * scale_;
  for (const MapStroke& s : design_.strokes) {
    const QLineF line(at(s.line.p1()), at(s.line.p2()));
    if (!QRectF(line.p1(), line.p2()).normalized().adjusted(-reach, -reach, reach, reach).intersects(area)) {
      continue;
    }
    p.setPen(QPen(s.colour, kMapStrokeWidth * scale_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(line);
  }
  p.restore();
}

bool ZoomedMap::DrawLinesLayer(QPainter& p, double zoom, QPointF origin, QSizeF windowSize,
                               const QRectF& exposed) const {
  if (pixelRatio_ != std::round(pixelRatio_) || p.transform().type() != QTransform::TxNone) return false;
  const double toWindow = scale_ * zoom;
  const qreal reach = kMapStrokeWidth * scale_;
  const QRectF map = QRectF(origin, QSizeF(design_.size) * toWindow).adjusted(-reach, -reach, reach, reach);
  // Only where the map lies: the rest of the window is white already.
  const QRectF needed = QRectF(exposed.intersected(map).toAlignedRect()).intersected(exposed);
  if (needed.isEmpty()) return true;
  // How far the map moved since the layer was rendered; the layer is reused when that is whole
  // device pixels (to within rounding: the origin is a sum of moves), so each pixel is blitted as
  // it was stroked.
  const QPointF movedDevice = (origin - layerOrigin_) * pixelRatio_;
  QPointF moved = QPointF(std::round(movedDevice.x()), std::round(movedDevice.y())) / pixelRatio_;
  constexpr double kRounding = 1e-6;
  const bool onGrid = std::abs(movedDevice.x() - std::round(movedDevice.x())) < kRounding &&
                      std::abs(movedDevice.y() - std::round(movedDevice.y())) < kRounding;
  // A move of part of a pixel (no mouse makes one, but a touch pad can) is stroked directly: the
  // next whole move can take the layer again.
  if (!layer_.isNull() && layerZoom_ == zoom && !onGrid) return false;
  // The first frame at a zoom is stroked directly, so a zoom step (and a run of them at the wheel)
  // costs no more than before; the layer is rendered at the second, the first move of a drag.
  if (layerZoom_ != zoom && firstFrameZoom_ != zoom) {
    firstFrameZoom_ = zoom;
    return false;
  }
  if (layer_.isNull() || layerZoom_ != zoom || !layerArea_.translated(moved).contains(needed)) {
    // The window and a margin of a quarter of it each way (a drag of that far before the next
    // rendering), no more than the map itself.
    const qreal margin = std::max(windowSize.width(), windowSize.height()) / 4;
    const QRectF around = QRectF(QPointF(0, 0), windowSize).adjusted(-margin, -margin, margin, margin);
    layerArea_ = QRectF(around.intersected(map).toAlignedRect()) | needed;
    layerZoom_ = zoom;
    layerOrigin_ = origin;
    moved = QPointF();
    layer_ = QImage(static_cast<int>(layerArea_.width() * pixelRatio_),
                    static_cast<int>(layerArea_.height() * pixelRatio_), QImage::Format_ARGB32_Premultiplied);
    layer_.setDevicePixelRatio(pixelRatio_);
    layer_.fill(Qt::white);
    QPainter l(&layer_);
    l.translate(-layerArea_.topLeft());
    StrokeLines(l, toWindow, origin, layerArea_);
  }
  const QRectF from = needed.translated(-layerArea_.topLeft() - moved);
  p.drawImage(needed.topLeft(), layer_, QRectF(from.topLeft() * pixelRatio_, from.size() * pixelRatio_));
  return true;
}

void ZoomedMap::Paint(QPainter& p, double zoom, QPointF origin, QSizeF windowSize,
                      const QRectF& exposed) const {
  const double toWindow = scale_ * zoom;
  auto at = [&](QPointF map) { return origin + map * toWindow; };
  if (!DrawLinesLayer(p, zoom, origin, windowSize, exposed)) StrokeLines(p, toWindow, origin, exposed);
  const QSizeF circleSize = circle_.deviceIndependentSize();
  for (const MapStation& s : design_.stations) {
    const QPointF topLeft = at(s.centre) + circleOffset_;
    if (exposed.intersects(QRectF(topLeft, circleSize))) p.drawImage(topLeft, circle_);
  }
  placer_.PlaceThrough(zoom);
  const std::vector<ZoomedName>& placed = placer_.placed();
  for (std::size_t i = 0; i < design_.stations.size(); ++i) {
    if (placed[i].shownFrom > zoom) continue;
    const QRectF& box = placed[i].box;
    const QPointF topLeft = at(design_.stations[i].centre) + box.topLeft() * scale_;
    if (exposed.intersects(QRectF(topLeft, box.size() * scale_))) p.drawImage(topLeft, NameImage(i));
  }
  // The legend and the compass keep to the window's corner, over the map.
  if (furnitureWidth_ != windowSize.width()) {
    furnitureWidth_ = windowSize.width();
    QImage whole = TransparentImage(windowSize, pixelRatio_);
    {
      QPainter f(&whole);
      f.setRenderHint(QPainter::Antialiasing);
      f.scale(scale_, scale_);
      DrawMapFurniture(f, design_, windowSize.width() / scale_);
    }
    furniture_ = CroppedToInk(whole, furnitureAt_);
  }
  if (!furniture_.isNull()) p.drawImage(furnitureAt_, furniture_);
}

}  // namespace velquon::art
