#pragma once
// The stacking of the map's sprites, from the bottom up: each part makes its own sprites on the
// stage in its layer (MapStage::MakeSprite), and the stage keeps them in this order whatever order
// the parts are made in. Within a layer the sprites lie in the order they are made; the controls
// over the map (the option buttons, the result label, the panels) lie above every sprite. A sprite
// brought to the front while a route is drawn (GO, the arrows, END) leaves its layer for the top.

#include <cstdint>

namespace velquon {

enum class SpriteLayer : std::uint8_t {
  InterchangeMarkers,  // each marker beneath its picture turned by a quarter (interchange_markers.h)
  RouteArrows,         // the templates of the eight arrow arrays (route_drawing.h)
  RouteEnds,           // GO, then END
  HoverRings,          // the large ring beneath the small one (station_hover.h)
  StartRing,           // the ring on the selected start (start_ring.h)
  HoverDot,            // the dot on the station under the pointer
};

}  // namespace velquon
