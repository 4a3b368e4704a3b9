/*
 * Turns the network model into a laid-out map and paints it. DesignMapLines collects strokes,
 * stations and legend rows; DesignMap then measures each name's outline, passes the sizes and
 * obstacles to PlaceLabels and moves the outlines into the boxes it returns. DrawMap works from
 * that finished design alone, without the network. LegendBox and CompassCentre serve both layout
 * and painting, so with the design's width as the right edge the names avoid the very spots where
 * the furniture is drawn.
 */
#include "tools/map_picture.h"

#include <algorithm>
#include <span>

#include <QFont>

#include "tools/colours.h"
#include "tools/label_placement.h"
#include "tools/picture_render.h"

namespace velquon::art {

namespace {

constexpr qreal kStrokeWidth = kMapStrokeWidth;
constexpr qreal kCircleRadius = kMapCircleRadius;
constexpr qreal kDiscRadius = 4;  // the white disc inside it
constexpr qreal kLabelPixels = 12;

// The option buttons sit in the top-left corner and the result text below them.
const QRectF kButtonCorner(0, 0, 141, 116);
const QRectF kResultArea(15, 125, 245, 135);
// The legend and the compass keep to the top right corner: measured from the right edge.
// Tall enough for seven rows, and a row taller for every row beyond.
QRectF LegendBox(qreal rightEdge, std::size_t rows) {
  // Must equal the step DrawLegend adds to `y` after each row, or the rows outgrow or fall short
  // of the box.
  constexpr qreal kRowHeight = 21;
  // Seven rows give 42 + 147 - 3 = 186, the minimum; eight give 207.
  const qreal height = std::max<qreal>(186, 42 + static_cast<qreal>(rows) * kRowHeight - 3);
  return {rightEdge - 130, 14, 116, height};
}
QPointF CompassCentre(qreal rightEdge) {
  // The compass's square ends 198 - 34 = 164 pixels from the right edge, 34 short of the legend,
  // which begins at 130.
  return {rightEdge - 198, 62};
}
constexpr qreal kCompassRadius = 34;

}  // namespace

QFont StationNameFont() {
  QFont font;
  font.setFamilies({"Noto Sans CJK SC", "WenQuanYi Zen Hei"});
  font.setPixelSize(static_cast<int>(kLabelPixels));
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

namespace {

QFont LegendFont(qreal pixels, bool bold) {
  QFont font = StationNameFont();
  font.setPixelSize(static_cast<int>(pixels));
  font.setBold(bold);
  return font;
}

// One row per line as riders name it, in fill order: services that share a name share a row.
std::vector<LegendRow> LegendRows(const NetworkModel& network) {
  std::vector<LegendRow> rows;
  for (const LineInfo& line : network.LineInfos()) {
    const QString name = QString::fromStdString(line.name);
    const auto sameName = [&name](const LegendRow& row) { return row.name == name; };
    // The first line with a name sets the row's colour; a later line of that name is dropped even
    // if its colour differs.
    if (std::ranges::none_of(rows, sameName)) rows.push_back({name, ColourOf(line.colour)});
  }
  return rows;
}

QPointF CentreOf(const Station& station) {
  return {static_cast<qreal>(station.x), static_cast<qreal>(station.y)};
}

// Places text by its ink, not its baseline: the outline is built at the origin, measured, then
// shifted. Ink from y -9 to 2 has its middle at -3.5, so for a target y of 42 it moves down 45.5.
QPainterPath TextAt(const QFont& font, const QString& text, QPointF leftMiddle) {
  QPainterPath path;
  path.addText(0, 0, font, text);
  const QRectF ink = path.boundingRect();
  return path.translated(leftMiddle.x() - ink.left(), leftMiddle.y() - ink.center().y());
}

void DrawCompassRose(QPainter& p, QPointF c, const QFont& font) {
  const qreal r = kCompassRadius - 10;
  p.setPen(QPen(QColor(120, 120, 120), 1.0));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(c, r * 0.62, r * 0.62);
  // Eight points: the four main ones long and split in dark and light halves.
  for (int k = 0; k < 8; ++k) {
    const bool main = k % 2 == 0;
    // With r at 24, the main points reach 24 pixels and the others 13.2.
    const qreal len = main ? r : r * 0.55;
    const qreal side = main ? r * 0.2 : r * 0.14;
    p.save();
    p.translate(c);
    // Each triangle is built pointing up; y grows downwards, so the turn is clockwise and k = 2
    // points east. The save and restore around it keep the turns from adding up.
    p.rotate(45.0 * k);
    const QPolygonF left({QPointF(0, 0), QPointF(0, -len), QPointF(-side, -side)});
    const QPolygonF right({QPointF(0, 0), QPointF(0, -len), QPointF(side, -side)});
    p.setPen(QPen(QColor(40, 40, 40), 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(main ? QColor(40, 40, 40) : QColor(110, 110, 110));
    p.drawPolygon(left);
    p.setBrush(Qt::white);
    p.drawPolygon(right);
    p.restore();
  }
  const char* letters[] = {"N", "E", "S", "W"};
  for (int k = 0; k < 4; ++k) {
    QPainterPath letter;
    letter.addText(0, 0, font, letters[k]);
    const QRectF ink = letter.boundingRect();
    const qreal reach = r + 7;
    const QPointF at = c + QPointF(k == 1   ? reach
                                   : k == 3 ? -reach
                                            : 0,
                                   k == 0   ? -reach
                                   : k == 2 ? reach
                                            : 0);
    p.setPen(Qt::NoPen);
    p.setBrush(k == 0 ? QColor(190, 30, 30) : QColor(40, 40, 40));
    p.drawPath(letter.translated(at - ink.center()));
  }
}

void DrawLegend(QPainter& p, const MapDesign& design, const QRectF& box) {
  p.setPen(QPen(QColor(150, 150, 150), 1.0));
  p.setBrush(QColor(250, 250, 250));
  // Half a pixel inwards, so the one-pixel border stays inside the box.
  p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
  const QFont titleFont = LegendFont(13, true);
  const QFont rowFont = LegendFont(12, false);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 40, 40));
  p.drawPath(TextAt(titleFont, design.legendTitle, QPointF(box.left() + 12, box.top() + 17)));
  qreal y = box.top() + 42;
  for (const LegendRow& row : design.legend) {
    // Round caps add half the stroke's width at each end: the sample from 14 to 48 shows from 11
    // to 51, short of the name at 58.
    p.setPen(QPen(row.colour, kStrokeWidth, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(box.left() + 14, y), QPointF(box.left() + 48, y));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40));
    p.drawPath(TextAt(rowFont, row.name, QPointF(box.left() + 58, y)));
    y += 21;
  }
}

}  // namespace

MapDesign DesignMapLines(const NetworkModel& network) {
  MapDesign design;
  design.size = QSize(network.Map().width, network.Map().height);
  design.legendTitle = QString::fromStdString(network.Map().legendTitle);
  design.legend = LegendRows(network);
  for (const LineKey line : network.FillOrder()) {
    const std::span<const Entry> entries = network.EntriesOf(network.SlotOf(line));
    // Joins neighbouring entries, so four entries give three strokes; writing `i + 1 < size` also
    // keeps an empty list from wrapping below zero.
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
      design.strokes.push_back(
          {QLineF(CentreOf(network.At(entries[i].station)), CentreOf(network.At(entries[i + 1].station))),
           MapLineColour(network, line)});
    }
  }
  // The names are placed one after another, each given the others, so their order shapes the map:
  // it is the order the lists are filled in, each station at its first entry there.
  std::vector<const Station*> stations;
  stations.reserve(network.Stations().size());
  for (const Station& s : network.Stations()) stations.push_back(&s);
  std::ranges::sort(stations, {}, [](const Station* s) {
    // Needs at least one entry per station: `min` of an empty range is undefined.
    return std::ranges::min(s->entries, {}, &EntryId::value).value();
  });
  for (const Station* s : stations) {
    // Compares the keys with the first one, so a key listed twice makes no interchange, and an
    // empty list never reaches `front()`.
    const bool interchange = std::ranges::any_of(s->lines, [s](LineKey l) { return l != s->lines.front(); });
    design.stations.push_back(
        {CentreOf(*s), QString::fromStdString(s->name), {}, true, interchange, std::nullopt});
  }
  return design;
}

std::vector<QRectF> ControlsAndFurniture(const MapDesign& design) {
  const qreal right = design.size.width();
  const QPointF compass = CompassCentre(right);
  return {kButtonCorner, kResultArea, LegendBox(right, design.legend.size()).adjusted(-3, -3, 3, 3),
          QRectF(compass.x() - kCompassRadius, compass.y() - kCompassRadius, 2 * kCompassRadius,
                 2 * kCompassRadius)};
}

QPainterPath LegendOutline(const MapDesign& design, qreal rightEdge) {
  QPainterPath outline;
  outline.addRoundedRect(LegendBox(rightEdge, design.legend.size()), 5, 5);
  return outline;
}

void DrawCompass(QPainter& p, qreal rightEdge, const QFont& letters) {
  DrawCompassRose(p, CompassCentre(rightEdge), letters);
}

MapDesign DesignMap(const NetworkModel& network) {
  MapDesign design = DesignMapLines(network);

  const QFont font = StationNameFont();
  LabelProblem problem;
  problem.circleRadius = kCircleRadius;
  problem.strokeWidth = kStrokeWidth;
  problem.bounds = QRectF(2, 2, design.size.width() - 4, design.size.height() - 4);
  const qreal right = design.size.width();
  const QPointF compass = CompassCentre(right);
  problem.forbidden = {kButtonCorner, LegendBox(right, design.legend.size()).adjusted(-3, -3, 3, 3),
                       QRectF(compass.x() - kCompassRadius, compass.y() - kCompassRadius, 2 * kCompassRadius,
                              2 * kCompassRadius)};
  // PlaceLabels charges by the area covered here, against a flat 1e9 for touching a forbidden box,
  // so a name may still land on the result area.
  problem.discouraged = {kResultArea};
  std::vector<QPainterPath> outlines;
  for (const MapStation& s : design.stations) {
    QPainterPath path;
    path.addText(0, 0, font, s.name);
    outlines.push_back(path);
    problem.stations.push_back(s.centre);
    // The extra pixel leaves half a pixel around the ink, matched by the 0.5 shift below: ink 30
    // wide gets a box of 31 and, with the box at 100, runs from 100.5 to 130.5.
    problem.labelSizes.push_back(path.boundingRect().size() + QSizeF(1, 1));
  }
  for (const MapStroke& s : design.strokes) problem.strokes.push_back(s.line);

  const LabelPlacement placement = PlaceLabels(problem);
  // Outlines, boxes and stations share one index, so none of them may be reordered between
  // measuring and placing.
  for (std::size_t i = 0; i < design.stations.size(); ++i) {
    const QRectF ink = outlines[i].boundingRect();
    const QPointF shift = placement.boxes[i].topLeft() + QPointF(0.5, 0.5) - ink.topLeft();
    design.stations[i].label = outlines[i].translated(shift);
    design.stations[i].nameAt = design.stations[i].label.boundingRect().topLeft() - design.stations[i].centre;
    design.stations[i].labelClean = placement.clean[i];
  }
  return design;
}

void DrawStationCircle(QPainter& p, QPointF centre) {
  // The ring runs from the disc's edge to the circle's outer edge.
  const qreal ringWidth = kCircleRadius - kDiscRadius;
  p.setPen(QPen(kStationRing, ringWidth));
  p.setBrush(Qt::white);
  // A pen straddles its path: a ring 4 wide at radius 6 covers 4 to 8.
  p.drawEllipse(centre, kDiscRadius + ringWidth / 2, kDiscRadius + ringWidth / 2);
}

void DrawStationName(QPainter& p, const QPainterPath& label) {
  DrawHaloPath(p, label, Qt::white, 2.6, QColor(30, 30, 30));
}

void DrawMapFurniture(QPainter& p, const MapDesign& design, qreal rightEdge) {
  DrawCompassRose(p, CompassCentre(rightEdge), LegendFont(12, true));
  DrawLegend(p, design, LegendBox(rightEdge, design.legend.size()));
}

void DrawMap(QPainter& p, const MapDesign& design) {
  for (const MapStroke& s : design.strokes) {
    p.setPen(QPen(s.colour, kStrokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(s.line);
  }
  // Circles cover the stroke ends, and all circles come before the names so that no neighbour's
  // circle hides one.
  for (const MapStation& s : design.stations) DrawStationCircle(p, s.centre);
  for (const MapStation& s : design.stations) DrawStationName(p, s.label);
  DrawMapFurniture(p, design, design.size.width());
}

}  // namespace velquon::art
