#pragma once
// Whether the toolkit will find a display to open the window on, decided before it tries: without
// one it would abort with a long explanation, and one line saying what to do helps more.

#include <optional>
#include <string>

namespace velquon {

struct DisplayChoice {
  // Why no display can be reached ("DISPLAY=:99 names no X server that answers"); nothing when
  // there is one or the platform needs none (offscreen and the like).
  std::optional<std::string> problem;
  // The platform the toolkit is to take instead of its own choice: X ("xcb") where WAYLAND_DISPLAY
  // names a compositor that is gone but an X server answers, which the toolkit would not try.
  std::optional<std::string> platform;
};

// An X display is tried by connecting to it, a Wayland one likewise.
[[nodiscard]] DisplayChoice ChooseDisplay();

}  // namespace velquon
