#include "window/canvas/map_view.h"

#include <algorithm>
#include <iterator>

#include "tools/name_visibility.h"

namespace velquon {

MapView::MapView(const QRectF& home, double homeZoom)
    : home_(home), homeZoom_(homeZoom), zoom_(homeZoom), origin_(home.topLeft()) {}

void MapView::SetHome(const QRectF& home, double homeZoom) {
  const bool whole = !Zoomed();
  const QPointF middle = (home_.center() - origin_) / zoom_;  // the map point in the home's middle
  home_ = home;
  homeZoom_ = homeZoom;
  if (whole) {
    zoom_ = homeZoom;
    origin_ = home.topLeft();
    return;
  }
  zoom_ = std::max(zoom_, homeZoom);
  origin_ = Clamped(home.center() - middle * zoom_);
}

bool MapView::ZoomIn(QPointF fixed) {
  const auto* next = std::upper_bound(std::begin(art::kZoomSteps), std::end(art::kZoomSteps), zoom_);
  return next != std::end(art::kZoomSteps) && SetZoom(*next, fixed);
}

bool MapView::ZoomOut(QPointF fixed) {
  const auto* below = std::lower_bound(std::begin(art::kZoomSteps), std::end(art::kZoomSteps), zoom_);
  if (below == std::begin(art::kZoomSteps) || *std::prev(below) < homeZoom_) return false;
  if (*std::prev(below) == homeZoom_) return Fit();  // the whole map, where it lies
  return SetZoom(*std::prev(below), fixed);
}

bool MapView::PanBy(QPointF delta) {
  const QPointF moved = Clamped(origin_ + delta);
  if (moved == origin_) return false;
  origin_ = moved;
  return true;
}

bool MapView::Fit() {
  if (!Zoomed()) return false;
  zoom_ = homeZoom_;
  origin_ = home_.topLeft();
  return true;
}

bool MapView::CentreOn(QPointF windowPoint) {
  return PanBy(home_.center() - windowPoint);
}

bool MapView::SetZoom(double zoom, QPointF fixed) {
  // The map point under `fixed` stays under it: origin + m * zoom = fixed at both zooms.
  const QPointF mapPoint = (fixed - origin_) / zoom_;
  zoom_ = zoom;
  origin_ = Clamped(fixed - mapPoint * zoom_);
  return true;
}

// The zoomed map covers its home area: its origin lies between the home's top left and the point
// where the map's far edge meets the home's.
QPointF MapView::Clamped(QPointF origin) const {
  const QPointF least = home_.bottomRight() - QPointF(home_.width(), home_.height()) * (zoom_ / homeZoom_);
  return {std::clamp(origin.x(), least.x(), home_.left()), std::clamp(origin.y(), least.y(), home_.top())};
}

}  // namespace velquon
