/*
 * Draws a map that grows with the zoom while its strokes, station circles and names keep their
 * size on the screen. The constructor measures the names, places those of the first zoom step and
 * draws one circle image for all stations. Painting then lays down strokes, circles, names and
 * furniture in that order, placing further zoom steps and drawing name images only when they are
 * first needed. Names, baselines and placements share the order of the design's stations, so one
 * index serves them all.
 */
#include "tools/zoomed_map.h"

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

void ZoomedMap::UseFurniture(QImage furniture) {
  // Read before the move empties the image; Paint keeps this picture as long as the window has the
  // same width.
  furnitureWidth_ = furniture.deviceIndependentSize().width();
  furniture_ = std::move(furniture);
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

void ZoomedMap::Paint(QPainter& p, double zoom, QPointF origin, QSizeF windowSize,
                      const QRectF& exposed) const {
  // Only positions grow with the zoom: at scale 1.5 and zoom 2 they are multiplied by 3, but sizes
  // by 1.5.
  const double toWindow = scale_ * zoom;
  auto at = [&](QPointF map) { return origin + map * toWindow; };
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const qreal reach = kMapStrokeWidth * scale_;
  for (const MapStroke& s : design_.strokes) {
    const QLineF line(at(s.line.p1()), at(s.line.p2()));
    // A line may run leftwards or be perfectly flat, so its box is normalized and widened to take
    // in the stroke's thickness and round caps.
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
  const QSizeF circleSize = circle_.deviceIndependentSize();
  for (const MapStation& s : design_.stations) {
    const QPointF topLeft = at(s.centre) + circleOffset_;
    if (exposed.intersects(QRectF(topLeft, circleSize))) p.drawImage(topLeft, circle_);
  }
  placer_.PlaceThrough(zoom);
  const std::vector<ZoomedName>& placed = placer_.placed();
  for (std::size_t i = 0; i < design_.stations.size(); ++i) {
    // A name first shown at 2.5 is passed over at zoom 2; one that never fits holds infinity and
    // is always passed over.
    if (placed[i].shownFrom > zoom) continue;
    const QRectF& box = placed[i].box;
    const QPointF topLeft = at(design_.stations[i].centre) + box.topLeft() * scale_;
    if (exposed.intersects(QRectF(topLeft, box.size() * scale_))) p.drawImage(topLeft, NameImage(i));
  }
  // The legend and the compass keep to the window's corner, over the map.
  if (furnitureWidth_ != windowSize.width()) {
    furnitureWidth_ = windowSize.width();
    furniture_ = TransparentImage(windowSize, pixelRatio_);
    QPainter f(&furniture_);
    f.setRenderHint(QPainter::Antialiasing);
    f.scale(scale_, scale_);
    // The painter is already scaled, so the width goes in as map pixels: 1200 at scale 1.5 is 800.
    DrawMapFurniture(f, design_, windowSize.width() / scale_);
  }
  p.drawImage(QPointF(0, 0), furniture_);
}

}  // namespace velquon::art
