#pragma once
// The one way map coordinates reach the screen. Everything on the map (stations, sprites, the
// buttons and labels over it, the pointer) is placed and tested in map pixels, the pixels of the
// map picture; the transform scales them to the window's pixels. At scale 1 the two are the same.
// Zoomed in (map_view.h), map points move apart about the view's origin while the pictures on
// the map (sprites) and the controls over it keep their size.

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

namespace velquon {

// A real coordinate taken as whole pixels: the nearest integer, halves to the even neighbour.
[[nodiscard]] int WholePixels(double value);

class MapTransform {
 public:
  explicit MapTransform(double scale = 1.0);

  [[nodiscard]] double Scale() const { return scale_; }

  // The view: window pixels of the map's origin and the zoom on top of the scale.
  void SetView(double zoom, QPointF origin);
  [[nodiscard]] double Zoom() const { return zoom_; }
  [[nodiscard]] QPointF Origin() const { return origin_; }
  [[nodiscard]] bool Zoomed() const { return zoom_ != 1.0 || !origin_.isNull(); }
  // Window pixels per map pixel: the scale times the zoom.
  [[nodiscard]] double PixelsPerMapPixel() const { return scale_ * zoom_; }
  // The same scale with no view: where the controls over the map go.
  [[nodiscard]] MapTransform Unzoomed() const { return MapTransform(scale_); }

  // Window pixels of a map point, and the map point under a window position (the pointer's).
  [[nodiscard]] QPointF ToScreen(QPointF map) const { return origin_ + map * (scale_ * zoom_); }
  [[nodiscard]] QPointF ToMap(QPointF screen) const { return (screen - origin_) / (scale_ * zoom_); }
  // The whole pixel a map point lands on, and a map size in whole window pixels.
  [[nodiscard]] QPoint ToScreenPixel(QPointF map) const;
  [[nodiscard]] QSize ToScreen(QSize map) const;
  // Left and top to the pixel a map point lands on, the size scaled on its own, so that a
  // picture keeps its size wherever it is put.
  [[nodiscard]] QRect ToScreen(QPointF topLeft, QSize size) const;

  // How many picture pixels one map pixel needs on a screen of this device pixel ratio: above 1
  // the pictures drawn at twice the resolution ("@2x") are the ones to scale from.
  [[nodiscard]] double PictureRatio(double devicePixelRatio) const { return scale_ * devicePixelRatio; }

 private:
  double scale_;
  double zoom_ = 1.0;
  QPointF origin_;
};

}  // namespace velquon
