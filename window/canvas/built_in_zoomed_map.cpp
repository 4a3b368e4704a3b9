#include "window/canvas/built_in_zoomed_map.h"

#include <span>

#include <QFile>
#include <QStringList>

#include "network/built_in_network.h"
#include "network/network_model.h"
#include "tools/map_picture.h"
#include "tools/name_visibility.h"

namespace velquon {

namespace {

// Each line: the letters' left and top relative to the circle, then the station's name, by tabs.
// A line whose name is not the station's at that place is left out: that name is placed afresh.
void TakeNamePlaces(art::MapDesign& design) {
  QFile file(QStringLiteral(":/map_names.txt"));
  if (!file.open(QIODevice::ReadOnly)) return;
  const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
  for (qsizetype i = 0; i < lines.size() && i < static_cast<qsizetype>(design.stations.size()); ++i) {
    const QStringList fields = lines[i].split(u'\t');
    art::MapStation& station = design.stations[static_cast<std::size_t>(i)];
    if (fields.size() != 3 || fields[2] != station.name) continue;
    bool xRead = false;
    bool yRead = false;
    const QPointF at(fields[0].toDouble(&xRead), fields[1].toDouble(&yRead));
    if (xRead && yRead) station.nameAt = at;
  }
}

}  // namespace

std::unique_ptr<const art::ZoomedMap> BuiltInZoomedMap(double scale, double pixelRatio) {
  const NetworkModel network(BuiltInNetwork());
  art::MapDesign design = art::DesignMapLines(network);
  TakeNamePlaces(design);
  // Zoom 1 is the picture's: the names are placed from the next step on, where a loaded map's no
  // longer keep clear of the controls either.
  return std::make_unique<const art::ZoomedMap>(std::move(design), scale, pixelRatio, false,
                                                std::span(art::kZoomSteps).subspan(1));
}

}  // namespace velquon
