#pragma once
// The colours of the artwork: the lines' colours as the network gives them, and the colours of the
// route sprites, which only the artwork has.

#include <QColor>

#include "network/network_model.h"

namespace velquon::art {

[[nodiscard]] inline QColor ColourOf(Rgb rgb) {
  return {rgb.red, rgb.green, rgb.blue};
}

// A line's colour on the map and the lighter shade the interchange markers use; grey for a line
// the network does not know.
[[nodiscard]] QColor MapLineColour(const NetworkModel& network, LineKey line);
[[nodiscard]] QColor MarkerLineColour(const NetworkModel& network, LineKey line);

inline const QColor kArrowGreen{102, 204, 0};
inline const QColor kArrowRed{255, 51, 0};
inline const QColor kEndGrey{76, 76, 76};
inline const QColor kSpriteRed{230, 20, 20};
inline const QColor kStationRing{34, 34, 34};

}  // namespace velquon::art
