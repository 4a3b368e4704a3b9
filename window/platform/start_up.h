#pragma once
// The start-up, decided once the application runs and before the window is built: whether the
// screen takes the window with the frame the window manager will give it, and where it goes. On
// Wayland the compositor decides where: there the start-up decides the fit alone
// (compositor_room.h).

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>
#include <Qt>

namespace velquon {

class FrameQuestion;

struct StartUp {
  bool accepted = false;
  QMargins frame;         // planned with
  QRect clientArea;       // where the window's client area goes, its frame centred on the screen
  double mapScale = 1.0;  // the window shows the map at this scale (ChooseMapScale)
  // For the message of a refusal: the smallest screen that takes the window, in the screen's own
  // (device) pixels, and the scale factor in force there, which makes the window that much larger.
  QSize smallestScreen;
  double devicePixelRatio = 1.0;
};

// For a window with these flags whose client area is `mapSize` at scale 1, on the primary screen:
// the scale it takes there, or a refusal. `asked`, if given, is the frame question for that
// window, made earlier so that its answer is on its way.
[[nodiscard]] StartUp DecideStartUp(Qt::WindowFlags flags, QSize mapSize, FrameQuestion* asked = nullptr);

// What a refused screen is told: the smallest screen that works and, under a scale factor, that
// the factor counts.
[[nodiscard]] QString ScreenTooSmallMessage(QSize smallestScreen, double devicePixelRatio);

// Says that the screen is too small: in a message box, or, where nobody could see one (the
// offscreen and minimal platforms), on standard error. Returns the program's exit status, 1.
[[nodiscard]] int RefuseScreen(const StartUp& startUp);

}  // namespace velquon
