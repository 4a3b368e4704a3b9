/*
 * Plans a window's place and map scale by plain arithmetic, with no state kept between calls.
 * FitToScreen holds the one rule for what fits; PlaceOnScreen and ChooseMapScale each add the
 * frame to the client size and go through it, so the two agree.
 */
#include "window/platform/screen_fit.h"

#include <algorithm>

#include "window/canvas/map_transform.h"

namespace velquon {

ScreenFit FitToScreen(int outerWidth, int outerHeight, int screenWidth, int screenHeight, int allowance) {
  ScreenFit fit;
  fit.accepted = outerWidth <= screenWidth && outerHeight <= screenHeight - allowance;
  // A refused size still gets a position, negative where the window is larger: 1100 across a
  // screen of 1024 gives -38.
  fit.left = (screenWidth - outerWidth) / 2.0;
  fit.top = (screenHeight - outerHeight - allowance) / 2.0;
  return fit;
}

WindowPlace PlaceOnScreen(const QRect& screen, QSize client, const QMargins& frame, int allowance) {
  const QSize outer = client.grownBy(frame);
  const ScreenFit fit =
      FitToScreen(outer.width(), outer.height(), screen.width(), screen.height(), allowance);
  const QPoint frameTopLeft = screen.topLeft() + QPoint(WholePixels(fit.left), WholePixels(fit.top));
  return {fit.accepted, QRect(frameTopLeft + QPoint(frame.left(), frame.top()), client)};
}

std::optional<double> ChooseMapScale(QSize screen, QSize mapSize, const QMargins& frame, int allowance) {
  const auto fits = [&](double scale) {
    const QSize outer = MapTransform(scale).ToScreen(mapSize).grownBy(frame);
    return FitToScreen(outer.width(), outer.height(), screen.width(), screen.height(), allowance).accepted;
  };
  if (fits(1.0)) return 1.0;
  // The room the client area has, and the scale that fills it in the tighter direction; the map's
  // size at that scale rounds to whole pixels within the room.
  const double roomWidth = screen.width() - frame.left() - frame.right();
  const double roomHeight = screen.height() - allowance - frame.top() - frame.bottom();
  // Room of 1024 by 700 for a map of 1000 by 800 gives min(1, 1.024, 0.875) = 0.875.
  const double scale = std::min({1.0, roomWidth / mapSize.width(), roomHeight / mapSize.height()});
  // A frame larger than the screen makes the room negative, and the scale with it, so the lower
  // limit refuses that too.
  if (scale < kSmallestMapScale || !fits(scale)) return std::nullopt;
  return scale;
}

QSize SmallestScreen(QSize mapSize, const QMargins& frame, int allowance) {
  return MapTransform(kSmallestMapScale).ToScreen(mapSize).grownBy(frame) + QSize(0, allowance);
}

}  // namespace velquon
