/*
 * Builds two 28 by 28 drawn pictures for each marker of a network, keyed by the marker's index;
 * the pair's callbacks differ only in the last flag given to DrawInterchangeMarker.
 */
#include "window/canvas/drawn_pictures.h"

#include "tools/sprite_pictures.h"

namespace velquon {

std::map<QString, DrawnPicture> NetworkPictures(const NetworkModel& network) {
  std::map<QString, DrawnPicture> pictures;
  for (std::size_t i = 0; i < network.Markers().size(); ++i) {
    // The callbacks keep these two pointers after the function returns, so the network's marker
    // list must not be changed or moved meanwhile.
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
