#pragma once
// Places the station names beside their circles: each name tries a few positions around its
// station and takes the one that covers the least of the other names, circles and line strokes.

#include <vector>

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace velquon::art {

struct LabelProblem {
  std::vector<QPointF> stations;   // circle centres
  std::vector<QSizeF> labelSizes;  // one per station
  qreal circleRadius = 8;
  std::vector<QLineF> strokes;  // line strokes the names should keep off
  qreal strokeWidth = 6;
  QRectF bounds;                    // names stay inside
  std::vector<QRectF> forbidden;    // names never go here
  std::vector<QRectF> discouraged;  // names go here only when nothing else fits
};

struct LabelPlacement {
  std::vector<QRectF> boxes;  // one per station, in picture pixels
  std::vector<bool> clean;    // false where the box still touches another name or circle
};

[[nodiscard]] LabelPlacement PlaceLabels(const LabelProblem& problem);

}  // namespace velquon::art
