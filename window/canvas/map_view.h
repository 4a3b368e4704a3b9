#pragma once
// The part of the map the window shows: a zoom and the place of the map's origin in the window.
// The whole map lies at its home, at the home's zoom (1 in a window of the map's size, the largest
// step that fits in a larger one); zoomed in further, it covers at least its home area and can be
// moved about inside that. Zooms go by the steps of the map's name placement, so every zoom shown
// is one the names were laid out for.

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace velquon {

class MapView {
 public:
  MapView() = default;
  // `home`: the whole map at `homeZoom` (a zoom step), in window pixels.
  explicit MapView(const QRectF& home, double homeZoom = 1.0);

  [[nodiscard]] double Zoom() const { return zoom_; }
  // Window pixels of the map's origin.
  [[nodiscard]] QPointF Origin() const { return origin_; }
  [[nodiscard]] const QRectF& Home() const { return home_; }
  [[nodiscard]] double HomeZoom() const { return homeZoom_; }
  [[nodiscard]] bool Zoomed() const { return zoom_ != homeZoom_ || origin_ != home_.topLeft(); }

  // A new home (the window was resized): the whole map goes to it; a map zoomed in keeps the map
  // point at the middle of its home there, and at least the new home's zoom.
  void SetHome(const QRectF& home, double homeZoom);

  // The next zoom step in or out, keeping the map point under `fixed` (window pixels) there.
  // Returns false at the last step.
  bool ZoomIn(QPointF fixed);
  bool ZoomOut(QPointF fixed);
  // Moves the map by `delta` window pixels, as far as it can go.
  bool PanBy(QPointF delta);
  // Back to the whole map at its home.
  bool Fit();
  // Moves the map so that `windowPoint`, a point of the map as it is shown, is at the home area's
  // centre (or as near as the map can go).
  bool CentreOn(QPointF windowPoint);

 private:
  bool SetZoom(double zoom, QPointF fixed);
  [[nodiscard]] QPointF Clamped(QPointF origin) const;

  QRectF home_;
  double homeZoom_ = 1.0;
  double zoom_ = 1.0;
  QPointF origin_;
};

}  // namespace velquon
