#include "tools/name_visibility.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace velquon::art {

namespace {

// The name's box at a zoom: its offset from the circle unchanged, the circle moved out.
QRectF BoxAt(const PlacedName& name, double zoom) {
  return name.box.translated(name.station * (zoom - 1.0));
}

bool TouchesCircle(const QRectF& box, QPointF centre, qreal radius) {
  const qreal dx = std::max({box.left() - centre.x(), 0.0, centre.x() - box.right()});
  const qreal dy = std::max({box.top() - centre.y(), 0.0, centre.y() - box.bottom()});
  return dx * dx + dy * dy < radius * radius;
}

// Cells of a grid over the boxes, so a name is tested against its neighbours only: a network of
// a thousand stations is laid out at every zoom step at start-up.
class BoxGrid {
 public:
  explicit BoxGrid(qreal cell) : cell_(cell) {}

  void Add(const QRectF& box) {
    const std::size_t index = boxes_.size();
    boxes_.push_back(box);
    ForCells(box, [&](long long key) { cells_.push_back({key, index}); });
    sorted_ = false;
  }

  [[nodiscard]] bool Meets(const QRectF& box) {
    if (!sorted_) {
      std::ranges::sort(cells_);
      sorted_ = true;
    }
    bool met = false;
    ForCells(box, [&](long long key) {
      auto it = std::ranges::lower_bound(cells_, std::pair<long long, std::size_t>{key, 0});
      for (; !met && it != cells_.end() && it->first == key; ++it) met = boxes_[it->second].intersects(box);
    });
    return met;
  }

 private:
  template <typename F>
  void ForCells(const QRectF& box, F&& f) const {
    const auto x0 = static_cast<long long>(std::floor(box.left() / cell_));
    const auto x1 = static_cast<long long>(std::floor(box.right() / cell_));
    const auto y0 = static_cast<long long>(std::floor(box.top() / cell_));
    const auto y1 = static_cast<long long>(std::floor(box.bottom() / cell_));
    for (long long y = y0; y <= y1; ++y) {
      for (long long x = x0; x <= x1; ++x) f(y * 1000003LL + x);
    }
  }

  qreal cell_;
  std::vector<QRectF> boxes_;
  std::vector<std::pair<long long, std::size_t>> cells_;
  bool sorted_ = true;
};

}  // namespace

std::vector<double> ShownFromZoom(std::span<const PlacedName> names, qreal circleRadius,
                                  std::span<const double> zooms) {
  std::vector<double> from(names.size(), kNeverShown);
  std::vector<std::size_t> order(names.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::ranges::stable_sort(order, std::greater<>(), [&](std::size_t i) { return names[i].priority; });
  for (const double zoom : zooms) {
    // Names shown at a smaller zoom go in first; the rest in order of priority.
    BoxGrid shown(64);
    BoxGrid circles(64);
    for (const PlacedName& n : names) {
      const QPointF c = n.station * zoom;
      circles.Add(QRectF(c.x() - circleRadius, c.y() - circleRadius, 2 * circleRadius, 2 * circleRadius));
    }
    for (std::size_t i : order) {
      if (from[i] <= zoom) shown.Add(BoxAt(names[i], zoom));
    }
    for (std::size_t i : order) {
      if (from[i] <= zoom) continue;
      const QRectF box = BoxAt(names[i], zoom);
      if (shown.Meets(box)) continue;
      // Another station's circle under the name: tested exactly, the grid only narrows it down.
      bool onCircle = false;
      if (circles.Meets(box)) {
        for (std::size_t j = 0; j < names.size() && !onCircle; ++j) {
          onCircle = j != i && TouchesCircle(box, names[j].station * zoom, circleRadius);
        }
      }
      if (onCircle) continue;
      from[i] = zoom;
      shown.Add(box);
    }
  }
  return from;
}

}  // namespace velquon::art
