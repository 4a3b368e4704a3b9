#pragma once
// A network's map drawn at any zoom, for the window: the lines and circles move apart as the map
// grows, while the strokes, the circles and the names keep their size on the screen. Each name
// shows from the zoom it was placed at (name_visibility.h); the legend and the compass stay in the
// window's top right corner. What does not change with the zoom (the circle, each name with its
// halo, the legend) is rendered once, a name when it is first shown. The lines are rendered into a
// layer a little larger than the window at each zoom, so a frame while dragging is blits: a real
// subway's thousands of antialiased segments, many of them over one another where services share
// tracks, took most of a frame to stroke again at every move.

#include <span>
#include <vector>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include "tools/map_picture.h"
#include "tools/name_visibility.h"

namespace velquon::art {

class ZoomedMap {
 public:
  // `design` without the names' places (DesignMapLines); `scale`: window pixels per map pixel at
  // zoom 1; `pixelRatio`: the screen's device pixels per window pixel, which the pictures are
  // rendered at. Where `underControls`, the map lies beneath the window's controls and furniture
  // at zoom 1 and the names keep clear of them there. The names are placed at each of `zooms`; a
  // station's `nameAt` is the place its name takes first.
  ZoomedMap(MapDesign design, double scale, double pixelRatio, bool underControls,
            std::span<const double> zooms = kZoomSteps, const QFont& nameFont = StationNameFont());

  // The legend and the compass as `furniture` shows them (as large as the window, clear elsewhere)
  // rather than drawn: for a map whose picture has them already.
  void UseFurniture(const QImage& furniture);

  [[nodiscard]] const MapDesign& design() const { return design_; }
  [[nodiscard]] double nameShownFrom(std::size_t station) const { return PlacedName(station).shownFrom; }
  [[nodiscard]] bool nameShown(std::size_t station, double zoom) const {
    placer_.PlaceThrough(zoom);
    return placer_.placed()[station].shownFrom <= zoom;
  }
  // A shown name's box at zoom 1, relative to its circle's centre, in map pixels.
  [[nodiscard]] const QRectF& nameBox(std::size_t station) const { return PlacedName(station).box; }
  // Where a shown name's letters begin, the same way.
  [[nodiscard]] QPointF nameLettersAt(std::size_t station) const;

  // The names are placed at the first zoom step at once, at the others when first asked for;
  // this places them at every step now, for a caller with time to spare before the first zoom.
  void PlaceNamesAtEveryZoom() const { placer_.PlaceAll(); }

  // Paints the map at `zoom` with the map's origin at `origin` (window pixels) into a window of
  // `windowSize`; only what meets `exposed` is drawn.
  void Paint(QPainter& p, double zoom, QPointF origin, QSizeF windowSize, const QRectF& exposed) const;

 private:
  struct Name {
    QPointF baseline;      // of the text, relative to the box's top left
    mutable QImage image;  // rendered at the first paint that shows it
  };

  [[nodiscard]] const QImage& NameImage(std::size_t station) const;
  void StrokeLines(QPainter& p, double toWindow, QPointF origin, const QRectF& area) const;
  // Draws the lines over `exposed` from the layer, rendering it again first where it was rendered
  // at another zoom, does not cover `exposed`, or lies off the device pixels' grid; false where
  // the screen's pixel ratio is not whole (a layer moved by whole window pixels would not be
  // whole device pixels) and the lines are to be stroked directly.
  bool DrawLinesLayer(QPainter& p, double zoom, QPointF origin, QSizeF windowSize,
                      const QRectF& exposed) const;
  [[nodiscard]] const ZoomedName& PlacedName(std::size_t station) const {
    placer_.PlaceAll();
    return placer_.placed()[station];
  }

  MapDesign design_;
  double scale_;
  double pixelRatio_;
  QFont font_;
  std::vector<Name> names_;
  mutable NamePlacer placer_;
  QImage circle_;
  QPointF circleOffset_;
  mutable QImage furniture_;     // the legend and the compass, for the window's width it was made for
  mutable QPointF furnitureAt_;  // where that lies in the window
  mutable qreal furnitureWidth_ = -1;
  // The lines on white, rendered at `layerZoom_` with the map's origin at `layerOrigin_` over
  // `layerArea_` (window pixels, whole device pixels at its edges).
  mutable QImage layer_;
  mutable double layerZoom_ = 0;
  mutable QPointF layerOrigin_;
  mutable QRectF layerArea_;
  mutable double firstFrameZoom_ = 0;  // the zoom of the last frame stroked directly for being the first
};

}  // namespace velquon::art
