#pragma once
// The pacing wait of the route drawing: the caller's handler stops for a while, and the event
// loop meanwhile runs what is pending (timer ticks, repaints) and otherwise sleeps.

#include <chrono>

namespace velquon {

// Returns true once at least `duration` has passed on a monotonic clock. Blocks on the event
// loop, so the wait costs next to no CPU. Returns false at once when the application is quitting:
// the caller then stops drawing, so no nested loop outlives the main one.
[[nodiscard]] bool PauseWithEvents(std::chrono::milliseconds duration);

}  // namespace velquon
