#pragma once
// The frame and title bar the window manager will put around the window, known before the window
// is first shown: asked of the window manager itself where it can say (the EWMH request
// _NET_REQUEST_FRAME_EXTENTS under X), the platform's own report elsewhere.

#include <chrono>
#include <memory>
#include <optional>

#include <QMargins>
#include <QSize>
#include <Qt>

class QWindow;

namespace velquon {

// The usual border and title bar (a 4-pixel border, a 23-pixel title bar at 96 dpi), for a window
// manager that does not answer.
inline constexpr QMargins kTypicalFrame{4, 27, 4, 4};

// How long the window manager has to answer; it answers within a few milliseconds when it does.
inline constexpr std::chrono::milliseconds kFrameAnswerWait{100};

struct FrameAnswer {
  bool windowManagerRuns = false;
  std::optional<QMargins> extents;  // what it answered, in the window's (device-independent) pixels
};

// A frame the window manager gives in device pixels, in the window's pixels at this device pixel
// ratio: each side rounded up, so that a window planned with it is never larger than planned.
[[nodiscard]] QMargins FrameInWindowPixels(const QMargins& devicePixels, double devicePixelRatio);

// The frame to plan with: the answer; without one the usual frame if a window manager runs (it
// will frame the window somehow), none if nothing will.
[[nodiscard]] QMargins ChooseFrame(const FrameAnswer& answer);

// The frame of a window with these flags and this client size (its least), asked when the question is
// made (such a window is made, never shown, until the question goes) and answered when asked for:
// the window manager answers while the program does other things.
class FrameQuestion {
 public:
  FrameQuestion(Qt::WindowFlags flags, QSize clientSize);
  ~FrameQuestion();
  FrameQuestion(const FrameQuestion&) = delete;
  FrameQuestion& operator=(const FrameQuestion&) = delete;

  // Waits for the answer, kFrameAnswerWait at most from the question.
  [[nodiscard]] FrameAnswer Answer();

 private:
  struct Asked;
  std::unique_ptr<Asked> asked_;
};

// Asks for the frame of a window with these flags and this fixed client size, and waits for it.
[[nodiscard]] FrameAnswer AskWindowFrame(Qt::WindowFlags flags, QSize clientSize);

// Under a scale factor the toolkit gives every window a resize increment, and a window manager
// that sees one (jwm) makes the window fullscreen and unframed, or sizes it by whole increments.
// The window's sizes are any whole pixels, so its size hints are written again without it, right
// behind the request that maps it. Call it just after showing the window; elsewhere it does nothing.
void DropResizeIncrement(QWindow& window);

}  // namespace velquon
