#pragma once
// The sprites laid over the map: hover dot, selection and blink rings, GO and END, the arrow heads,
// the interchange markers and the window icon. Each draws into its own picture's 1x pixels.

#include <QPainter>

#include "network/network_model.h"

namespace velquon::art {

void DrawHoverDot(QPainter& p);        // 18 x 18
void DrawSelectionRing(QPainter& p);   // 22 x 22
void DrawSmallBlinkRing(QPainter& p);  // 32 x 32
void DrawLargeBlinkRing(QPainter& p);  // 44 x 44
void DrawGoMarker(QPainter& p);        // 20 x 14
void DrawEndMarker(QPainter& p);       // 30 x 18
// 20 x 20; degrees clockwise from east on the screen (90 points down, i.e. south).
void DrawArrowHead(QPainter& p, qreal degrees);
// 28 x 28, in the look of one of the network's interchange markers. The alternate image is the same
// ring turned by a quarter.
void DrawInterchangeMarker(QPainter& p, const NetworkModel& network, const MarkerInfo& marker,
                           bool alternate);
// Any square size: the icon's design scales with the picture.
void DrawWindowIcon(QPainter& p, int size);

}  // namespace velquon::art
