/*
 * Centres a framed window in the screen area left above a strip of kScreenAllowance pixels, and
 * tells whether it fits there.
 */
#include "window/screen_fit.h"

#include "window/map_transform.h"

namespace velquon {

ScreenFit FitToScreen(int outerWidth, int outerHeight, int screenWidth, int screenHeight) {
  ScreenFit fit;
  fit.accepted = outerWidth <= screenWidth && outerHeight <= screenHeight - kScreenAllowance;
  // Computed even when the window is refused, so it can be negative: 1100 wide on 1024 gives -38.
  fit.left = (screenWidth - outerWidth) / 2.0;
  fit.top = (screenHeight - outerHeight - kScreenAllowance) / 2.0;
  return fit;
}

WindowPlace PlaceOnScreen(const QRect& screen, QSize client, const QMargins& frame) {
  const QSize outer = client.grownBy(frame);
  const ScreenFit fit = FitToScreen(outer.width(), outer.height(), screen.width(), screen.height());
  const QPoint frameTopLeft = screen.topLeft() + QPoint(WholePixels(fit.left), WholePixels(fit.top));
  return {fit.accepted, QRect(frameTopLeft + QPoint(frame.left(), frame.top()), client)};
}

}  // namespace velquon
