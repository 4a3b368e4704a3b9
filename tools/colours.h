#pragma once
// The colours of the artwork: each line's colour on the map, the lighter shade the interchange
// markers use, and the colours of the route sprites.

#include <QColor>

#include "network/line_lists.h"

namespace velquon::art {

[[nodiscard]] QColor MapLineColour(LineKey line);
[[nodiscard]] QColor MarkerLineColour(LineKey line);

inline const QColor kArrowGreen{102, 204, 0};
inline const QColor kArrowRed{255, 51, 0};
inline const QColor kEndGrey{76, 76, 76};
inline const QColor kSpriteRed{230, 20, 20};
inline const QColor kStationRing{34, 34, 34};

}  // namespace velquon::art
