#pragma once
// The map picture: the network drawn from its model, every station named beside its circle, with a
// compass rose and the legend of the lines at the top right.

#include <optional>
#include <vector>

#include <QColor>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QSize>
#include <QString>

#include "network/network_model.h"

namespace velquon::art {

struct MapStation {
  QPointF centre;
  QString name;
  QPainterPath label;  // the name's outline, already at its place on the map
  bool labelClean = true;
  bool interchange = false;  // on more than one line: its name goes first where names meet
  // Where the name's letters begin relative to the centre, where the map picture placed them: a
  // map drawn at other zooms keeps the name there wherever it fits.
  std::optional<QPointF> nameAt;
};

struct MapStroke {
  QLineF line;
  QColor colour;
};

struct LegendRow {
  QString name;
  QColor colour;
};

struct MapDesign {
  QSize size;  // map pixels
  std::vector<MapStroke> strokes;
  std::vector<MapStation> stations;
  QString legendTitle;
  std::vector<LegendRow> legend;  // one row per line name, in fill order
};

inline constexpr qreal kMapStrokeWidth = 6;

// The face the names are drawn in. A character it lacks is drawn in the system's font that has it
// (the toolkit's fallback through fontconfig).
[[nodiscard]] QFont StationNameFont();
inline constexpr qreal kMapCircleRadius = 8;  // outer edge of a station's dark ring

// Lays the map out once, in 1x pixels, so every scale shows the same layout.
[[nodiscard]] MapDesign DesignMap(const NetworkModel& network);
// The same without the names' outlines and places: for a map that places its names itself.
[[nodiscard]] MapDesign DesignMapLines(const NetworkModel& network);
void DrawMap(QPainter& p, const MapDesign& design);

// The parts DrawMap is made of, for a map drawn at other zooms: a station's circle, a station's
// name with its halo, and the compass rose and legend against a right edge at `rightEdge`.
void DrawStationCircle(QPainter& p, QPointF centre);
void DrawStationName(QPainter& p, const QPainterPath& label);
void DrawMapFurniture(QPainter& p, const MapDesign& design, qreal rightEdge);
// The legend's box against a right edge at `rightEdge`, and the compass rose alone, its letters in
// `letters` (bold, 12 pixels).
[[nodiscard]] QPainterPath LegendOutline(const MapDesign& design, qreal rightEdge);
void DrawCompass(QPainter& p, qreal rightEdge, const QFont& letters);
// Where the option buttons, the result text, the compass and the legend lie over a map as large
// as the window, in map pixels at scale 1: names keep clear of them.
[[nodiscard]] std::vector<QRectF> ControlsAndFurniture(const MapDesign& design);

}  // namespace velquon::art
