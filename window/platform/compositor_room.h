#pragma once
// The room a Wayland compositor gives the window, known before the window is shown. A compositor
// places windows itself and tells a client nothing of the panels on its output, but it gives a
// maximised window the output's area that they leave; the toolkit draws the title bar itself
// (client-side decoration) and knows its margins once a window is shown. Both are asked of windows
// that are shown but never painted: a compositor maps no surface without a picture, so nothing
// appears on the screen.

#include <chrono>
#include <optional>

#include <QMargins>
#include <QSize>
#include <Qt>

namespace velquon {

// How long the compositor has to answer the maximised window; weston answers within 70 ms.
inline constexpr std::chrono::milliseconds kCompositorAnswerWait{500};

struct CompositorRoom {
  QSize available;  // the output's area a maximised window takes, its decoration included
  QMargins frame;   // the toolkit's decoration around a window with these flags
};

[[nodiscard]] bool OnWayland();

// For a window with these flags and this fixed client size. Without an answer to the maximised
// window in time, the output's whole area is taken (what the toolkit reports as available).
[[nodiscard]] CompositorRoom AskCompositorRoom(Qt::WindowFlags flags, QSize clientSize);

}  // namespace velquon
