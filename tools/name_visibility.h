#pragma once
// Which station names a zoomed map shows. A name keeps its place beside its circle and its size on
// the screen while the map grows under it, so names that meet at one zoom part at a larger one.
// At each zoom the names are taken in order of priority (interchanges first) and a name shows
// where it meets no name already shown and no other station's circle; a name once shown stays
// shown at every larger zoom.

#include <limits>
#include <span>
#include <vector>

#include <QPointF>
#include <QRectF>

namespace velquon::art {

struct PlacedName {
  QPointF station;   // the circle's centre, in map pixels
  QRectF box;        // the name's box at zoom 1, in map pixels
  int priority = 0;  // higher shows first
};

// The zooms a map is looked at through, from the whole map to close up.
inline constexpr double kZoomSteps[] = {1.0, 1.25, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0, 12.0, 16.0};

inline constexpr double kNeverShown = std::numeric_limits<double>::infinity();

// For each name, the smallest of `zooms` (ascending, each at least 1) at which it shows, or
// kNeverShown. `circleRadius` is the circles' radius on the screen at zoom 1.
[[nodiscard]] std::vector<double> ShownFromZoom(std::span<const PlacedName> names, qreal circleRadius,
                                                std::span<const double> zooms = kZoomSteps);

}  // namespace velquon::art
