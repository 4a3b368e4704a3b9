/*
 * Finds the first zoom at which each name can be shown and its place beside the circle. The
 * constructor ranks the names by priority, and PlaceThrough runs PlaceStep once per zoom, each
 * step building on the names placed before. A step scales station and stroke positions while
 * names, circles and stroke widths keep their pixel size, so room grows with zoom. Grids narrow
 * the overlap tests to nearby items. The zooms must be in ascending order.
 */
#include "tools/name_visibility.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <utility>

namespace velquon::art {

namespace {

constexpr qreal kGap = 1.5;  // between a circle and its own name

// Places beside the circle, in the order they are tried: right, left, below, above, then the four
// corners.
std::vector<QRectF> PlacesAround(QSizeF size, qreal radius) {
  // The boxes are relative to a circle centred at the origin. With radius 8, sideways places start
  // 9.5 from the centre and corner places 6.46 along each axis, about 9.1 diagonally.
  const qreal w = size.width(), h = size.height();
  const qreal r = radius + kGap;
  const qreal d = radius * 0.62 + kGap;
  return {QRectF(r, -h / 2, w, h),      QRectF(-r - w, -h / 2, w, h), QRectF(-w / 2, r, w, h),
          QRectF(-w / 2, -r - h, w, h), QRectF(d, -d - h, w, h),      QRectF(d, d, w, h),
          QRectF(-d - w, -d - h, w, h), QRectF(-d - w, d, w, h)};
}

bool TouchesCircle(const QRectF& box, QPointF centre, qreal radius) {
  // Offsets to the box's nearest point, zero on an axis where the centre lies within the box. A
  // box exactly one radius away does not touch.
  const qreal dx = std::max({box.left() - centre.x(), 0.0, centre.x() - box.right()});
  const qreal dy = std::max({box.top() - centre.y(), 0.0, centre.y() - box.bottom()});
  return dx * dx + dy * dy < radius * radius;
}

// Whether a segment passes through a rectangle (Liang-Barsky clipping).
bool Crosses(const QLineF& line, const QRectF& r) {
  // t0 to t1 is the part of the segment still inside after each edge. From (0, 5) to (10, 5), a
  // box with x 4 to 6 and y 0 to 10 leaves 0.4 to 0.6, so it crosses. Merely touching an edge
  // counts too.
  const qreal dx = line.dx(), dy = line.dy();
  qreal t0 = 0, t1 = 1;
  const qreal p[4] = {-dx, dx, -dy, dy};
  const qreal q[4] = {line.x1() - r.left(), r.right() - line.x1(), line.y1() - r.top(),
                      r.bottom() - line.y1()};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const qreal t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  return true;
}

// Items filed by the grid cells their boxes cover, so a name is tested against its neighbours only.
class Grid {
 public:
  static constexpr qreal kCell = 64;

  void Add(const QRectF& box, std::size_t item) {
    ForCells(box, [&](long long key) { cells_.emplace_back(key, item); });
    sorted_ = false;
  }

  // Calls `f(item)` for every item filed in a cell the box covers (an item can come twice); stops
  // at the first call that returns true, and returns whether one did.
  template <typename F>
  bool Any(const QRectF& box, F&& f) {
    if (!sorted_) {
      std::ranges::sort(cells_);
      sorted_ = true;
    }
    bool found = false;
    ForCells(box, [&](long long key) {
      for (auto it = std::ranges::lower_bound(cells_, std::pair<long long, std::size_t>{key, 0});
           !found && it != cells_.end() && it->first == key; ++it) {
        found = f(it->second);
      }
    });
    return found;
  }

 private:
  template <typename F>
  static void ForCells(const QRectF& box, F&& f) {
    // Rounds down, not towards zero: -10 belongs to cell -1, where a plain cast would give 0.
    const auto x0 = static_cast<long long>(std::floor(box.left() / kCell));
    const auto x1 = static_cast<long long>(std::floor(box.right() / kCell));
    const auto y0 = static_cast<long long>(std::floor(box.top() / kCell));
    const auto y1 = static_cast<long long>(std::floor(box.bottom() / kCell));
    for (long long y = y0; y <= y1; ++y) {
      // Two far-apart cells that shared a key would only cost extra tests, since the callers check
      // the real shapes.
      for (long long x = x0; x <= x1; ++x) f(y * 1000003LL + x);
    }
  }

  std::vector<std::pair<long long, std::size_t>> cells_;
  bool sorted_ = true;
};

}  // namespace

std::vector<ZoomedName> PlaceNamesByZoom(std::span<const NameToPlace> names, const NameMap& map,
                                         std::span<const double> zooms) {
  NamePlacer placer(std::vector<NameToPlace>(names.begin(), names.end()), map, zooms);
  placer.PlaceAll();
  return placer.placed();
}

NamePlacer::NamePlacer(std::vector<NameToPlace> names, NameMap map, std::span<const double> zooms)
    : names_(std::move(names)),
      map_(std::move(map)),
      zooms_(zooms.begin(), zooms.end()),
      order_(names_.size()),
      placed_(names_.size()) {
  std::iota(order_.begin(), order_.end(), std::size_t{0});
  // Stable, so equal priorities keep their given order: priorities 1, 3, 3 give the order 1, 2, 0.
  std::ranges::stable_sort(order_, std::greater<>(), [&](std::size_t i) { return names_[i].priority; });
}

void NamePlacer::PlaceThrough(double zoom) {
  // Resumes where the last call stopped: with zooms 1, 1.5 and 2, a call with 1.6 runs two steps
  // and a later one with 2 runs only the third.
  for (; stepsPlaced_ < zooms_.size() && zooms_[stepsPlaced_] <= zoom; ++stepsPlaced_) {
    PlaceStep(zooms_[stepsPlaced_], stepsPlaced_ == 0);
  }
}

void NamePlacer::PlaceStep(double zoom, bool first) {
  const qreal radius = map_.circleRadius;
  const qreal halfStroke = map_.strokeWidth / 2;

  const auto at = [zoom](QPointF p) { return p * zoom; };
  std::vector<QRectF> shownBoxes;
  Grid shown;
  Grid circles;
  Grid strokes;
  for (std::size_t i = 0; i < names_.size(); ++i) {
    const QPointF c = at(names_[i].station);
    circles.Add(QRectF(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius), i);
  }
  for (std::size_t s = 0; s < map_.strokes.size(); ++s) {
    const QLineF& line = map_.strokes[s];
    // A stroke running left or up would give a box of negative size that may cover no cells, hence
    // `normalized`.
    strokes.Add(QRectF(at(line.p1()), at(line.p2()))
                    .normalized()
                    .adjusted(-halfStroke, -halfStroke, halfStroke, halfStroke),
                s);
  }
  const auto addShown = [&](const QRectF& box) {
    shown.Add(box, shownBoxes.size());
    shownBoxes.push_back(box);
  };
  // Names shown at earlier zooms go in first, so they keep their places even against a newcomer of
  // higher priority.
  for (std::size_t i : order_) {
    if (placed_[i].shownFrom <= zoom) addShown(placed_[i].box.translated(at(names_[i].station)));
  }
  const QRectF bounds(at(map_.bounds.topLeft()), at(map_.bounds.bottomRight()));
  for (std::size_t i : order_) {
    if (placed_[i].shownFrom <= zoom) continue;
    const QPointF centre = at(names_[i].station);
    const std::vector<QRectF> places = PlacesAround(names_[i].size, radius);
    const auto fits = [&](const QRectF& box, bool clearOfStrokes) {
      if (!bounds.contains(box)) return false;
      // Tested only at the first zoom, with these boxes unscaled.
      if (first && std::ranges::any_of(map_.keepClear, [&](const QRectF& r) { return r.intersects(box); })) {
        return false;
      }
      if (shown.Any(box, [&](std::size_t b) { return shownBoxes[b].intersects(box); })) return false;
      if (circles.Any(box, [&](std::size_t j) {
            return j != i && TouchesCircle(box, at(names_[j].station), radius);
          })) {
        return false;
      }
      const QRectF thick = box.adjusted(-halfStroke, -halfStroke, halfStroke, halfStroke);
      return !clearOfStrokes || !strokes.Any(thick, [&](std::size_t s) {
        return Crosses(QLineF(at(map_.strokes[s].p1()), at(map_.strokes[s].p2())), thick);
      });
    };
    if (names_[i].own && fits(names_[i].own->translated(centre), false)) {
      placed_[i] = {zoom, *names_[i].own};
      addShown(names_[i].own->translated(centre));
      continue;
    }
    // Tries all eight places clear of strokes before allowing a crossing. A name that fits nowhere
    // stays unplaced and is tried again at the next zoom.
    for (const bool clearOfStrokes : {true, false}) {
      const auto place = std::ranges::find_if(
          places, [&](const QRectF& p) { return fits(p.translated(centre), clearOfStrokes); });
      if (place != places.end()) {
        // Kept relative to the station, so later steps can shift it to the rescaled centre.
        placed_[i] = {zoom, *place};
        addShown(place->translated(centre));
        break;
      }
    }
  }
}

}  // namespace velquon::art
