#include "tools/label_placement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace velquon::art {

namespace {

constexpr qreal kGap = 1.5;             // between a circle and its own name
constexpr qreal kNamePadding = 1.5;     // names keep this far apart
constexpr qreal kNameOverlapCost = 200;  // per square pixel
constexpr qreal kCircleOverlapCost = 200;
constexpr qreal kStrokeCost = 12;       // per pixel of stroke crossing a name
constexpr qreal kDiscouragedCost = 3;   // per square pixel
constexpr int kPasses = 12;

struct Candidate {
  QRectF box;
  qreal preference;  // small costs that rank the positions when nothing is in the way
};

qreal OverlapArea(const QRectF& a, const QRectF& b) {
  const QRectF i = a.intersected(b);
  return i.isEmpty() ? 0 : i.width() * i.height();
}

// Length of the part of a segment inside a rectangle (Liang-Barsky clipping).
qreal ClippedLength(const QLineF& line, const QRectF& r) {
  const qreal dx = line.dx(), dy = line.dy();
  qreal t0 = 0, t1 = 1;
  const qreal p[4] = {-dx, dx, -dy, dy};
  const qreal q[4] = {line.x1() - r.left(), r.right() - line.x1(), line.y1() - r.top(),
                      r.bottom() - line.y1()};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return 0;
      continue;
    }
    const qreal t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return 0;
  }
  return (t1 - t0) * line.length();
}

std::vector<Candidate> CandidatesAround(QPointF c, QSizeF size, qreal radius) {
  const qreal w = size.width(), h = size.height();
  const qreal r = radius + kGap;
  const qreal d = radius * 0.62 + kGap;  // diagonal clearance from the circle
  std::vector<Candidate> out;
  auto add = [&](qreal left, qreal top, qreal preference) {
    out.push_back({QRectF(left, top, w, h), preference});
  };
  add(c.x() + r, c.y() - h / 2, 0);          // right
  add(c.x() - r - w, c.y() - h / 2, 1);      // left
  add(c.x() - w / 2, c.y() + r, 2);          // below
  add(c.x() - w / 2, c.y() - r - h, 2);      // above
  add(c.x() + d, c.y() - d - h, 3);          // upper right
  add(c.x() + d, c.y() + d, 3);              // lower right
  add(c.x() - d - w, c.y() - d - h, 3.5);    // upper left
  add(c.x() - d - w, c.y() + d, 3.5);        // lower left
  add(c.x() + r, c.y() - h / 2 - 5, 4);      // right, nudged up or down
  add(c.x() + r, c.y() - h / 2 + 5, 4);
  add(c.x() - r - w, c.y() - h / 2 - 5, 4.5);
  add(c.x() - r - w, c.y() - h / 2 + 5, 4.5);
  add(c.x() - w / 2 + w / 3, c.y() + r, 5);  // below or above, shifted sideways
  add(c.x() - w / 2 - w / 3, c.y() + r, 5);
  add(c.x() - w / 2 + w / 3, c.y() - r - h, 5);
  add(c.x() - w / 2 - w / 3, c.y() - r - h, 5);
  return out;
}

class Scorer {
 public:
  explicit Scorer(const LabelProblem& problem) : problem_(problem) {
    for (const QPointF& s : problem.stations) {
      const qreal r = problem.circleRadius + 0.5;
      circles_.emplace_back(s.x() - r, s.y() - r, 2 * r, 2 * r);
    }
  }

  // Cost of a box for the name of station `self`, against the other names as now placed.
  qreal Cost(std::size_t self, const QRectF& box, const std::vector<QRectF>& placed) const {
    if (!problem_.bounds.contains(box)) return std::numeric_limits<qreal>::infinity();
    for (const QRectF& f : problem_.forbidden) {
      if (f.intersects(box)) return std::numeric_limits<qreal>::infinity();
    }
    qreal cost = 0;
    const QRectF padded = box.adjusted(-kNamePadding, -kNamePadding, kNamePadding, kNamePadding);
    for (std::size_t i = 0; i < placed.size(); ++i) {
      if (i == self || placed[i].isNull()) continue;
      cost += kNameOverlapCost * OverlapArea(padded, placed[i]);
    }
    for (std::size_t i = 0; i < circles_.size(); ++i) {
      cost += kCircleOverlapCost * OverlapArea(i == self ? box : padded, circles_[i]);
    }
    const QRectF thick = box.adjusted(-problem_.strokeWidth / 2, -problem_.strokeWidth / 2,
                                      problem_.strokeWidth / 2, problem_.strokeWidth / 2);
    for (const QLineF& s : problem_.strokes) cost += kStrokeCost * ClippedLength(s, thick);
    for (const QRectF& d : problem_.discouraged) cost += kDiscouragedCost * OverlapArea(box, d);
    return cost;
  }

  bool Clean(std::size_t self, const QRectF& box, const std::vector<QRectF>& placed) const {
    for (std::size_t i = 0; i < placed.size(); ++i) {
      if (i != self && OverlapArea(box, placed[i]) > 0) return false;
    }
    for (std::size_t i = 0; i < circles_.size(); ++i) {
      if (OverlapArea(box, circles_[i]) > 0) return false;
    }
    return true;
  }

 private:
  const LabelProblem& problem_;
  std::vector<QRectF> circles_;
};

}  // namespace

LabelPlacement PlaceLabels(const LabelProblem& problem) {
  const std::size_t n = problem.stations.size();
  const Scorer scorer(problem);
  std::vector<std::vector<Candidate>> candidates(n);
  for (std::size_t i = 0; i < n; ++i) {
    candidates[i] = CandidatesAround(problem.stations[i], problem.labelSizes[i],
                                     problem.circleRadius);
  }

  // Crowded stations choose first, while there is still room around them.
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::vector<int> neighbours(n, 0);
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) {
      const QPointF d = problem.stations[i] - problem.stations[j];
      if (i != j && std::hypot(d.x(), d.y()) < 60) ++neighbours[i];
    }
  }
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return neighbours[a] > neighbours[b]; });

  std::vector<QRectF> placed(n);
  auto choose = [&](std::size_t i) {
    qreal best = std::numeric_limits<qreal>::infinity();
    QRectF bestBox = candidates[i].front().box;
    for (const Candidate& c : candidates[i]) {
      const qreal cost = scorer.Cost(i, c.box, placed) + c.preference;
      if (cost < best) {
        best = cost;
        bestBox = c.box;
      }
    }
    placed[i] = bestBox;
  };
  // A greedy first placement, then passes that let each name move given all the others.
  for (std::size_t i : order) choose(i);
  for (int pass = 0; pass < kPasses; ++pass) {
    for (std::size_t i : order) choose(i);
  }

  LabelPlacement result;
  result.boxes = placed;
  for (std::size_t i = 0; i < n; ++i) result.clean.push_back(scorer.Clean(i, placed[i], placed));
  return result;
}

}  // namespace velquon::art
