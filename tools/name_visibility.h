#pragma once
// Where a zoomed map's station names go, and from which zoom each shows. A name keeps its size on
// the screen while the map grows under it, so names that meet at one zoom part at a larger one.
// At each zoom step the names not yet shown are taken in order of priority (interchanges first)
// and each takes the first of a few places around its circle that meets no name already shown,
// no other station's circle and nothing outside the map, preferring a place clear of the lines'
// strokes. A name given a place of its own tries that place first, at every step, line or no
// line. A name once placed keeps its place and shows at every larger zoom. Greedy, so a map of a
// thousand stations is laid out at start-up in milliseconds.

#include <limits>
#include <optional>
#include <span>
#include <vector>

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace velquon::art {

struct NameToPlace {
  QPointF station;            // the circle's centre, in map pixels
  QSizeF size;                // the name's box, in map pixels (its size at zoom 1)
  int priority = 0;           // higher goes first
  std::optional<QRectF> own;  // the place it takes first wherever that fits, relative to the circle
};

inline constexpr double kNeverShown = std::numeric_limits<double>::infinity();

struct ZoomedName {
  double shownFrom = kNeverShown;  // the first zoom step it shows at
  QRectF box;                      // its place, relative to the circle's centre
};

struct NameMap {
  std::vector<QLineF> strokes;  // in map pixels
  qreal strokeWidth = 6;
  qreal circleRadius = 8;
  QRectF bounds;                  // at zoom 1, in map pixels; zoomed, it grows about the origin with the map
  std::vector<QRectF> keepClear;  // at the first zoom step only: where the window's controls lie
};

// The zooms a map is looked at through, from the whole map to close up.
inline constexpr double kZoomSteps[] = {1.0, 1.25, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0, 12.0, 16.0};

// One per name, in the order given. `zooms` ascending, each at least 1.
[[nodiscard]] std::vector<ZoomedName> PlaceNamesByZoom(std::span<const NameToPlace> names, const NameMap& map,
                                                       std::span<const double> zooms = kZoomSteps);

// The same placement a step at a time, for a caller that needs the larger zooms only later: a
// step's places follow from the steps before it alone, so they come out the same whenever it is
// placed.
class NamePlacer {
 public:
  NamePlacer() = default;  // no names
  NamePlacer(std::vector<NameToPlace> names, NameMap map, std::span<const double> zooms = kZoomSteps);

  // Places the names at every step up to `zoom`, those not placed yet.
  void PlaceThrough(double zoom);
  void PlaceAll() { PlaceThrough(kNeverShown); }
  // One per name, in the order given; a name shows from a step not placed yet only once it is.
  [[nodiscard]] const std::vector<ZoomedName>& placed() const { return placed_; }

 private:
  void PlaceStep(double zoom, bool first);

  std::vector<NameToPlace> names_;
  NameMap map_;
  std::vector<double> zooms_;
  std::size_t stepsPlaced_ = 0;
  std::vector<std::size_t> order_;  // by priority
  std::vector<ZoomedName> placed_;
};

}  // namespace velquon::art
