#pragma once
// Whether the window fits the screen, and where it goes when it does. Sizes are in pixels; the
// allowance below the window is 450 twips, 30 pixels at 96 dots per inch, which keeps a taskbar
// free. Where the screen given is already the area the panels leave (a Wayland compositor's), the
// allowance is 0.

#include <optional>

#include <QMargins>
#include <QRect>
#include <QSize>

namespace velquon {

inline constexpr int kScreenAllowance = 30;

// Below this the map's names and buttons grow too small to read: a screen that cannot hold the
// window even at this scale is refused.
inline constexpr double kSmallestMapScale = 0.75;

struct ScreenFit {
  bool accepted = false;
  // Left and top of the outer frame, centred across the screen and in the height above the
  // allowance; halves are kept so the caller decides how to round them.
  double left = 0;
  double top = 0;
};

// A window is refused only when it is wider than the screen or taller than the screen less the
// allowance; equal sizes fit.
[[nodiscard]] ScreenFit FitToScreen(int outerWidth, int outerHeight, int screenWidth, int screenHeight,
                                    int allowance = kScreenAllowance);

struct WindowPlace {
  bool accepted = false;
  QRect clientArea;  // on the screen: where the frame's centring puts the client area
};

// The window of this client size in this frame on this screen: accepted or not, and centred by its
// outer frame, halves of a pixel to the even neighbour.
[[nodiscard]] WindowPlace PlaceOnScreen(const QRect& screen, QSize client, const QMargins& frame,
                                        int allowance = kScreenAllowance);

// The map's scale on this screen: 1 wherever the window fits at its own size; otherwise the largest
// scale below 1 at which the framed window fits (the same rule: screen width, and screen height
// less the allowance), as long as it is kSmallestMapScale or more; none where even that does not
// fit. `mapSize` is the client area at scale 1.
[[nodiscard]] std::optional<double> ChooseMapScale(QSize screen, QSize mapSize, const QMargins& frame,
                                                   int allowance = kScreenAllowance);

// The smallest screen that takes the window in this frame: the map at kSmallestMapScale, the
// frame, and the allowance below.
[[nodiscard]] QSize SmallestScreen(QSize mapSize, const QMargins& frame, int allowance = kScreenAllowance);

}  // namespace velquon
