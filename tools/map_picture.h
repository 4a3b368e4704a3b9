#pragma once
// The map picture: the network drawn from its model, every station named beside its circle, with a
// compass rose and the legend of the lines at the top right.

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

// Lays the map out once, in 1x pixels, so every scale shows the same layout.
[[nodiscard]] MapDesign DesignMap(const NetworkModel& network);
void DrawMap(QPainter& p, const MapDesign& design);

}  // namespace velquon::art
