#include "tools/sprite_pictures.h"

#include <array>

#include <QFont>
#include <QPainterPath>

#include "tools/colours.h"
#include "tools/picture_render.h"

namespace velquon::art {

namespace {

// A ring between two radii as one path, so it can be filled and outlined in one go.
QPainterPath RingPath(QPointF centre, qreal inner, qreal outer) {
  QPainterPath path;
  path.addEllipse(centre, outer, outer);
  path.addEllipse(centre, inner, inner);
  return path;
}

// The ring between two radii with a gap of the given width cut along both axes: four arcs.
QPainterPath CutRingPath(QPointF centre, qreal inner, qreal outer, qreal gap) {
  QPainterPath cross;
  const qreal reach = outer + 1;
  cross.addRect(QRectF(centre.x() - gap / 2, centre.y() - reach, gap, 2 * reach));
  cross.addRect(QRectF(centre.x() - reach, centre.y() - gap / 2, 2 * reach, gap));
  return RingPath(centre, inner, outer).subtracted(cross.simplified());
}

void FillOutlined(QPainter& p, const QPainterPath& path, const QColor& fill, qreal outline) {
  p.setPen(QPen(Qt::black, outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(fill);
  p.drawPath(path);
}

void DrawCentreDot(QPainter& p, QPointF centre, qreal radius) {
  QPainterPath dot;
  dot.addEllipse(centre, radius, radius);
  FillOutlined(p, dot, kSpriteRed, 1.0);
}

// Letters as a path fitted into a box, so they are drawn as outlines at every scale.
QPainterPath FittedWord(const QString& word, const QRectF& box) {
  QFont font;
  font.setFamilies({"DejaVu Sans", "Liberation Sans"});
  font.setBold(true);
  font.setPixelSize(100);
  QPainterPath path;
  path.addText(0, 0, font, word);
  const QRectF ink = path.boundingRect();
  QTransform fit;
  fit.translate(box.left(), box.top());
  fit.scale(box.width() / ink.width(), box.height() / ink.height());
  fit.translate(-ink.left(), -ink.top());
  return fit.map(path);
}

}  // namespace

void DrawHoverDot(QPainter& p) {
  const QPointF centre(9, 9);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawRect(QRectF(4, 4, 10, 10));
  p.setBrush(kSpriteRed);
  p.drawEllipse(centre, 3.8, 3.8);
}

void DrawSelectionRing(QPainter& p) {
  const QPointF centre(11, 11);
  FillOutlined(p, RingPath(centre, 7, 10.5), kSpriteRed, 1.0);
  DrawCentreDot(p, centre, 2.5);
}

void DrawSmallBlinkRing(QPainter& p) {
  const QPointF centre(16, 16);
  FillOutlined(p, CutRingPath(centre, 12, 15.5, 4), kSpriteRed, 1.0);
  DrawCentreDot(p, centre, 2.5);
}

void DrawLargeBlinkRing(QPainter& p) {
  const QPointF centre(22, 22);
  FillOutlined(p, CutRingPath(centre, 18.5, 21.5, 5), kSpriteRed, 1.0);
  FillOutlined(p, CutRingPath(centre, 12, 15, 4), kSpriteRed, 1.0);
  DrawCentreDot(p, centre, 2.5);
}

void DrawGoMarker(QPainter& p) {
  DrawHaloPath(p, FittedWord("GO", QRectF(1.2, 1.2, 17.6, 11.6)), Qt::black, 1.6, kArrowGreen);
}

void DrawEndMarker(QPainter& p) {
  const QPainterPath word = FittedWord("END", QRectF(1.8, 1.8, 25.2, 13.0));
  // A grey drop shadow gives the letters depth.
  p.setPen(QPen(kEndGrey, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(kEndGrey);
  p.drawPath(word.translated(1.2, 1.3));
  DrawHaloPath(p, word, Qt::black, 1.6, kArrowRed);
}

void DrawArrowHead(QPainter& p, qreal degrees) {
  p.translate(10, 10);
  p.rotate(degrees);
  // Pointing east around the centre; the corners stay within 8.5 px of it, so any turn fits.
  const QPolygonF outer({QPointF(8.5, 0), QPointF(-6.5, -7), QPointF(-3.5, 0), QPointF(-6.5, 7)});
  const QPolygonF inner({QPointF(4.5, 0), QPointF(-3.3, -3.2), QPointF(-1.6, 0), QPointF(-3.3, 3.2)});
  p.setPen(QPen(Qt::black, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(kArrowGreen);
  p.drawPolygon(outer);
  p.setPen(Qt::NoPen);
  p.setBrush(kArrowRed);
  p.drawPolygon(inner);
}

void DrawInterchangeMarker(QPainter& p, const NetworkModel& network, const MarkerInfo& marker,
                           bool alternate) {
  const QPointF centre(14, 14);
  const qreal outer = 14, inner = 8;
  p.translate(centre);
  if (alternate) p.rotate(90);
  p.translate(-centre);

  // Quarters clockwise from the upper left, each a pie of the ring.
  const QColor first = MarkerLineColour(network, marker.firstColour);
  const QColor second = MarkerLineColour(network, marker.secondColour);
  const std::array<QColor, 4> colours{first, second, first, second};
  const QRectF outerBox(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer);
  for (int q = 0; q < 4; ++q) {
    QPainterPath pie;
    pie.moveTo(centre);
    pie.arcTo(outerBox, 180 - 90 * q, -90);  // Qt counts angles anticlockwise from 3 o'clock
    pie.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(centre, inner, inner);
    p.setPen(Qt::NoPen);
    p.setBrush(colours[static_cast<std::size_t>(q)]);
    p.drawPath(pie.subtracted(hole));
  }

  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::black, 1.0));
  p.drawEllipse(centre, outer - 0.5, outer - 0.5);
  p.drawEllipse(centre, inner + 0.5, inner + 0.5);
  p.setPen(QPen(Qt::black, 2.0, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(centre.x(), 0), QPointF(centre.x(), centre.y() - inner));
  p.drawLine(QPointF(centre.x(), centre.y() + inner), QPointF(centre.x(), 28));
  p.drawLine(QPointF(0, centre.y()), QPointF(centre.x() - inner, centre.y()));
  p.drawLine(QPointF(centre.x() + inner, centre.y()), QPointF(28, centre.y()));

  // The diagonal strokes point at the centre from the middle of each quarter.
  constexpr std::array<QPointF, 4> kDiagonals{QPointF(-1, -1), QPointF(1, -1), QPointF(1, 1), QPointF(-1, 1)};
  for (int q = 0; q < 4; ++q) {
    const QPointF d = kDiagonals[static_cast<std::size_t>(q)] * 0.70710678;
    const QLineF stroke(centre + d * (inner + 1.6), centre + d * (outer - 1.6));
    if (marker.white[static_cast<std::size_t>(q)]) {
      p.setPen(QPen(Qt::white, 1.0, Qt::SolidLine, Qt::FlatCap));
      p.drawLine(stroke);
    } else {
      p.save();
      p.setCompositionMode(QPainter::CompositionMode_Clear);
      p.setPen(QPen(Qt::black, 1.0, Qt::SolidLine, Qt::FlatCap));
      p.drawLine(stroke);
      p.restore();
    }
  }
}

void DrawWindowIcon(QPainter& p, int size) {
  p.scale(size / 16.0, size / 16.0);
  const QColor orange(245, 130, 20);
  const QPolygonF arrow({QPointF(2, 6), QPointF(9, 6), QPointF(9, 2.5), QPointF(15, 8), QPointF(9, 13.5),
                         QPointF(9, 10), QPointF(2, 10)});
  p.setPen(QPen(QColor(150, 70, 0), 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(orange);
  p.drawPolygon(arrow);
  // The short bar in front of the arrow's tail.
  p.setPen(QPen(QColor(40, 40, 40), 0.6));
  p.setBrush(QColor(70, 70, 70));
  p.drawRoundedRect(QRectF(3.2, 3.5, 2.6, 9), 0.8, 0.8);
}

}  // namespace velquon::art
