#pragma once
// The built-in network's map drawn zoomed in, as a loaded network's is (zoomed_map.h). At zoom 1
// the window shows the committed picture; from the next zoom step on, the map is drawn at the zoom,
// with each name first tried where the picture has it (map_names.txt, written with the picture), so
// the names the rider saw on the whole map stay where they were. The names are drawn in the
// program's own face, which holds every one of them, and the legend and the compass are the
// picture's own pixels: no system font is needed, and the corner does not change as the map zooms.

#include <memory>

#include "network/network_model.h"
#include "tools/zoomed_map.h"

namespace velquon {

// `network`: the built-in network, as the window holds it; `scale`: window pixels per map pixel at
// zoom 1; `pixelRatio`: the screen's.
[[nodiscard]] std::unique_ptr<const art::ZoomedMap> BuiltInZoomedMap(const NetworkModel& network,
                                                                     double scale, double pixelRatio);

}  // namespace velquon
