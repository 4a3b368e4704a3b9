#include "tools/label_placement.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

namespace velquon::art {

namespace {

constexpr qreal kGap = 1.5;              // between a circle and its own name
constexpr qreal kNamePadding = 1.5;      // names keep this far apart
constexpr qreal kNameOverlapCost = 200;  // per square pixel
constexpr qreal kCircleOverlapCost = 200;
constexpr qreal kStrokeCost = 12;          // per pixel of stroke crossing a name
constexpr qreal kHiddenStrokeCost = 4000;  // a name hiding a stroke from circle to circle
constexpr qreal kHiddenShare = 0.8;        // of the stroke's length between the circles
constexpr qreal kDiscouragedCost = 3;      // per square pixel
constexpr qreal kAmbiguityCost = 400;      // per pixel a name lies nearer another circle than its own
constexpr qreal kAmbiguityMargin = 2;      // pixels a name must lie nearer its own circle
constexpr qreal kTouching = 0.5;           // square pixels of a circle under a name that do not count

struct Candidate {
  QRectF box;
  qreal preference;  // small costs that rank the positions when nothing is in the way
};

qreal OverlapArea(const QRectF& a, const QRectF& b) {
  const QRectF i = a.intersected(b);
  return i.isEmpty() ? 0 : i.width() * i.height();
}

qreal DistanceToBox(QPointF p, const QRectF& r) {
  const qreal dx = std::max({r.left() - p.x(), 0.0, p.x() - r.right()});
  const qreal dy = std::max({r.top() - p.y(), 0.0, p.y() - r.bottom()});
  return std::hypot(dx, dy);
}

qreal DistanceToSegment(QPointF p, const QLineF& s) {
  const QPointF d = s.p2() - s.p1();
  const qreal length2 = QPointF::dotProduct(d, d);
  const qreal t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - s.p1(), d) / length2, 0.0, 1.0) : 0.0;
  return QLineF(p, s.p1() + t * d).length();
}

// Area of a rectangle covered by a disc, summed over thin columns. A disc, not its bounding
// square, so a name set diagonally off a circle is not charged for the square's empty corners.
qreal DiscOverlapArea(const QRectF& r, QPointF centre, qreal radius) {
  const qreal left = std::max(r.left(), centre.x() - radius);
  const qreal right = std::min(r.right(), centre.x() + radius);
  if (left >= right || r.top() >= centre.y() + radius || r.bottom() <= centre.y() - radius) {
    return 0;
  }
  constexpr qreal kColumn = 0.25;
  qreal area = 0;
  for (qreal x = left; x < right; x += kColumn) {
    const qreal width = std::min(kColumn, right - x);
    const qreal dx = x + width / 2 - centre.x();
    const qreal half = std::sqrt(std::max<qreal>(0, radius * radius - dx * dx));
    const qreal top = std::max(r.top(), centre.y() - half);
    const qreal bottom = std::min(r.bottom(), centre.y() + half);
    if (bottom > top) area += width * (bottom - top);
  }
  return area;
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
  add(c.x() + r, c.y() - h / 2, 0);        // right
  add(c.x() - r - w, c.y() - h / 2, 1);    // left
  add(c.x() - w / 2, c.y() + r, 2);        // below
  add(c.x() - w / 2, c.y() - r - h, 2);    // above
  add(c.x() + d, c.y() - d - h, 3);        // upper right
  add(c.x() + d, c.y() + d, 3);            // lower right
  add(c.x() - d - w, c.y() - d - h, 3.5);  // upper left
  add(c.x() - d - w, c.y() + d, 3.5);      // lower left
  add(c.x() + r, c.y() - h / 2 - 5, 4);    // right, nudged up or down
  add(c.x() + r, c.y() - h / 2 + 5, 4);
  add(c.x() - r - w, c.y() - h / 2 - 5, 4.5);
  add(c.x() - r - w, c.y() - h / 2 + 5, 4.5);
  add(c.x() - w / 2 + w / 3, c.y() + r, 5);  // below or above, shifted sideways
  add(c.x() - w / 2 - w / 3, c.y() + r, 5);
  add(c.x() - w / 2 + w / 3, c.y() - r - h, 5);
  add(c.x() - w / 2 - w / 3, c.y() - r - h, 5);
  // Above or below, ending just short of the station or starting just past it: clear of a line
  // that runs vertically through the station.
  constexpr qreal kBesideStroke = 4.5;
  add(c.x() - kBesideStroke - w, c.y() - r - h, 5.5);
  add(c.x() + kBesideStroke, c.y() - r - h, 5.5);
  add(c.x() - kBesideStroke - w, c.y() + r, 5.5);
  add(c.x() + kBesideStroke, c.y() + r, 5.5);
  return out;
}

// The cost of a placement splits into what each name costs on its own (circles, strokes, zones,
// position) and what each pair of names costs together (their overlap).
class Costs {
 public:
  Costs(const LabelProblem& problem, std::vector<std::vector<Candidate>> candidates)
      : problem_(problem), candidates_(std::move(candidates)) {
    circleRadius_ = problem.circleRadius + 0.5;
    const std::size_t n = candidates_.size();
    own_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      for (const Candidate& c : candidates_[i]) own_[i].push_back(OwnCost(i, c));
    }
    neighbours_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      for (std::size_t j = 0; j < n; ++j) {
        const QPointF d = problem.stations[i] - problem.stations[j];
        if (i != j && std::abs(d.x()) < 200 && std::abs(d.y()) < 60) neighbours_[i].push_back(j);
      }
    }
  }

  std::size_t Count() const { return candidates_.size(); }
  std::size_t Choices(std::size_t i) const { return candidates_[i].size(); }
  const QRectF& Box(std::size_t i, std::size_t c) const { return candidates_[i][c].box; }
  qreal Own(std::size_t i, std::size_t c) const { return own_[i][c]; }

  // The cost name i adds with choice c, given the choices of its neighbours.
  qreal With(std::size_t i, std::size_t c, const std::vector<std::size_t>& choice) const {
    // Both boxes grow by half the padding, so the pair costs the same seen from either side.
    constexpr qreal kH = kNamePadding / 2;
    qreal cost = own_[i][c];
    const QRectF mine = Box(i, c).adjusted(-kH, -kH, kH, kH);
    for (std::size_t j : neighbours_[i]) {
      cost += kNameOverlapCost * OverlapArea(mine, Box(j, choice[j]).adjusted(-kH, -kH, kH, kH));
    }
    return cost;
  }

  bool Clean(std::size_t i, const std::vector<std::size_t>& choice) const {
    const QRectF& box = Box(i, choice[i]);
    for (std::size_t j = 0; j < Count(); ++j) {
      if (j != i && OverlapArea(box, Box(j, choice[j])) > 0) return false;
    }
    for (const QPointF& c : problem_.stations) {
      if (DiscOverlapArea(box, c, circleRadius_) > kTouching) return false;
    }
    return true;
  }

 private:
  qreal OwnCost(std::size_t self, const Candidate& c) const {
    const QRectF& box = c.box;
    constexpr qreal kNever = 1e9;
    if (!problem_.bounds.contains(box)) return kNever;
    for (const QRectF& f : problem_.forbidden) {
      if (f.intersects(box)) return kNever;
    }
    qreal cost = c.preference;
    const qreal ownDistance = DistanceToBox(problem_.stations[self], box);
    // The middle of the name: its centre line, short of each end by half the name's height.
    const qreal inset = std::min(box.height(), box.width()) / 2;
    const QLineF middle(box.left() + inset, box.center().y(), box.right() - inset, box.center().y());
    const qreal ownMiddle = DistanceToSegment(problem_.stations[self], middle);
    for (std::size_t i = 0; i < problem_.stations.size(); ++i) {
      cost += kCircleOverlapCost * DiscOverlapArea(box, problem_.stations[i], circleRadius_);
      // A name about as close to another circle as to its own reads as that circle's name,
      // judged both by the name's nearest edge and by its middle.
      if (i != self) {
        const QPointF other = problem_.stations[i];
        const qreal lead =
            std::max(ownDistance - DistanceToBox(other, box), ownMiddle - DistanceToSegment(other, middle)) +
            kAmbiguityMargin;
        if (lead > 0) cost += kAmbiguityCost * lead;
      }
    }
    const qreal half = problem_.strokeWidth / 2;
    const QRectF thick = box.adjusted(-half, -half, half, half);
    for (const QLineF& s : problem_.strokes) {
      const qreal crossed = ClippedLength(s, thick);
      cost += kStrokeCost * crossed;
      // A name over all of a stroke's open part, between the two circles, breaks the line.
      const qreal open = s.length() - 2 * problem_.circleRadius;
      if (crossed > 0 && open > 0) {
        const QLineF inner(s.pointAt(problem_.circleRadius / s.length()),
                           s.pointAt(1 - problem_.circleRadius / s.length()));
        if (ClippedLength(inner, box) >= kHiddenShare * open) cost += kHiddenStrokeCost;
      }
    }
    for (const QRectF& d : problem_.discouraged) cost += kDiscouragedCost * OverlapArea(box, d);
    return cost;
  }

  const LabelProblem& problem_;
  std::vector<std::vector<Candidate>> candidates_;
  qreal circleRadius_;
  std::vector<std::vector<qreal>> own_;
  std::vector<std::vector<std::size_t>> neighbours_;
};

// Best choice for every name in turn, given the others, until nothing improves.
void Settle(const Costs& costs, std::vector<std::size_t>& choice) {
  for (bool moved = true; moved;) {
    moved = false;
    for (std::size_t i = 0; i < costs.Count(); ++i) {
      const std::size_t before = choice[i];
      qreal best = costs.With(i, before, choice);
      for (std::size_t c = 0; c < costs.Choices(i); ++c) {
        const qreal cost = costs.With(i, c, choice);
        if (cost + 1e-9 < best) {
          best = cost;
          choice[i] = c;
        }
      }
      moved |= choice[i] != before;
    }
  }
}

}  // namespace

LabelPlacement PlaceLabels(const LabelProblem& problem) {
  const std::size_t n = problem.stations.size();
  std::vector<std::vector<Candidate>> candidates(n);
  for (std::size_t i = 0; i < n; ++i) {
    candidates[i] = CandidatesAround(problem.stations[i], problem.labelSizes[i], problem.circleRadius);
  }
  const Costs costs(problem, std::move(candidates));

  // Start from each name's own best place, settle, then anneal: random moves that are taken when
  // they help, and sometimes when they hurt a little, so tangles of names can unpick themselves.
  std::vector<std::size_t> choice(n, 0);
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t c = 1; c < costs.Choices(i); ++c) {
      if (costs.Own(i, c) < costs.Own(i, choice[i])) choice[i] = c;
    }
  }
  Settle(costs, choice);

  std::mt19937 random(20240601u);  // fixed, so the map comes out the same every run
  auto unit = [&random] { return static_cast<qreal>(random()) / static_cast<qreal>(std::mt19937::max()); };
  std::vector<std::size_t> best = choice;
  auto total = [&](const std::vector<std::size_t>& ch) {
    qreal sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += costs.With(i, ch[i], ch);
    return sum;  // each name's own cost once, each overlapping pair from both sides
  };
  qreal bestTotal = total(best);
  qreal current = bestTotal;
  constexpr int kSteps = 400000;
  for (int step = 0; step < kSteps; ++step) {
    const qreal temperature = 400.0 * std::pow(0.002 / 400.0, step / static_cast<qreal>(kSteps));
    const std::size_t i = random() % n;
    const std::size_t c = random() % costs.Choices(i);
    if (c == choice[i]) continue;
    // With() holds the pair overlaps once; the total holds them from both sides.
    const qreal before = 2 * costs.With(i, choice[i], choice) - costs.Own(i, choice[i]);
    const std::size_t old = choice[i];
    choice[i] = c;
    const qreal after = 2 * costs.With(i, c, choice) - costs.Own(i, c);
    const qreal delta = after - before;
    if (delta <= 0 || unit() < std::exp(-delta / temperature)) {
      current += delta;
      if (current < bestTotal - 1e-9) {
        bestTotal = current;
        best = choice;
      }
    } else {
      choice[i] = old;
    }
  }
  Settle(costs, best);

  LabelPlacement result;
  for (std::size_t i = 0; i < n; ++i) {
    result.boxes.push_back(costs.Box(i, best[i]));
    result.clean.push_back(costs.Clean(i, best));
  }
  return result;
}

}  // namespace velquon::art
