#include "window/canvas/drawn_pictures.h"

#include <memory>

#include "tools/map_picture.h"
#include "tools/sprite_pictures.h"

namespace velquon {

std::map<QString, DrawnPicture> NetworkPictures(const NetworkModel& network) {
  std::map<QString, DrawnPicture> pictures;
  // Laid out once, whatever scale the map is drawn at.
  const auto design = std::make_shared<const art::MapDesign>(art::DesignMap(network));
  pictures[QStringLiteral("map")] = {design->size, Qt::white,
                                     [design](QPainter& p) { art::DrawMap(p, *design); }};
  for (std::size_t i = 0; i < network.Markers().size(); ++i) {
    const MarkerInfo* marker = &network.Markers()[i];
    const NetworkModel* model = &network;
    pictures[QStringLiteral("istation_%1").arg(i)] = {
        {28, 28}, Qt::transparent, [model, marker](QPainter& p) {
          art::DrawInterchangeMarker(p, *model, *marker, false);
        }};
    pictures[QStringLiteral("isflash_%1").arg(i)] = {{28, 28}, Qt::transparent, [model, marker](QPainter& p) {
                                                       art::DrawInterchangeMarker(p, *model, *marker, true);
                                                     }};
  }
  return pictures;
}

}  // namespace velquon
