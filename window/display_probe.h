#pragma once
// Whether the toolkit will find a display to open the window on, decided before it tries: without
// one it would abort with a long explanation, and one line saying what to do helps more.

#include <optional>
#include <string>

namespace velquon {

// Why no display can be reached ("DISPLAY=:99 names no X server that answers"), or nothing when
// there is one or the platform needs none (offscreen and the like). An X display is tried by
// connecting to it.
[[nodiscard]] std::optional<std::string> DisplayProblem();

}  // namespace velquon
