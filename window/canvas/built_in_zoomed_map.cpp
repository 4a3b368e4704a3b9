#include "window/canvas/built_in_zoomed_map.h"

#include <cmath>
#include <span>

#include <QFile>
#include <QPainter>
#include <QStringList>

#include "look/app_font.h"
#include "tools/map_picture.h"
#include "tools/name_visibility.h"
#include "window/canvas/pictures.h"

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

// The map's face, the program's subset of it first.
QFont NameFont() {
  QFont font = art::StationNameFont();
  font.setFamilies(QStringList{InterfaceFont().family()} + font.families());
  return font;
}

// The picture's legend and the compass rose, at the window's size and the screen's resolution,
// clear around them. The legend's box hides what lies under it and its title is not in the
// program's face: it is the picture's pixels. The rose lets the map show through, as a loaded
// map's does, its letters in the program's face.
QImage PictureFurniture(const art::MapDesign& design, double scale, double pixelRatio) {
  const QSizeF window = QSizeF(design.size) * scale;
  QImage furniture(static_cast<int>(std::ceil(window.width() * pixelRatio)),
                   static_cast<int>(std::ceil(window.height() * pixelRatio)),
                   QImage::Format_ARGB32_Premultiplied);
  furniture.fill(Qt::transparent);
  furniture.setDevicePixelRatio(pixelRatio);
  QPainter p(&furniture);
  p.scale(scale, scale);
  const qreal right = design.size.width();
  const QPainterPath legend = art::LegendOutline(design, right);
  p.save();
  p.setClipPath(legend);
  const double ratio = scale * pixelRatio;
  if (const std::optional<MapRuns> runs = CompiledInMapRuns(design.size, ratio); runs && ratio == 1.0) {
    runs->Paint(p, legend.boundingRect().toAlignedRect());
  } else {
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(QPointF(0, 0), QSizeF(design.size)), LoadMap(design.size, ratio));
  }
  p.restore();
  p.setRenderHint(QPainter::Antialiasing);
  QFont letters = NameFont();
  letters.setBold(true);
  art::DrawCompass(p, right, letters);
  return furniture;
}

}  // namespace

std::unique_ptr<const art::ZoomedMap> BuiltInZoomedMap(const NetworkModel& network, double scale,
                                                       double pixelRatio) {
  art::MapDesign design = art::DesignMapLines(network);
  TakeNamePlaces(design);
  QImage furniture = PictureFurniture(design, scale, pixelRatio);
  // Zoom 1 is the picture's: the names are placed from the next step on, where a loaded map's no
  // longer keep clear of the controls either.
  auto map = std::make_unique<art::ZoomedMap>(std::move(design), scale, pixelRatio, false,
                                              std::span(art::kZoomSteps).subspan(1), NameFont());
  map->UseFurniture(furniture);
  return map;
}

}  // namespace velquon
