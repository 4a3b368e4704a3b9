#pragma once
// The pacing wait of the route drawing: the caller's handler stops for a while, and the event
// loop meanwhile runs what is pending (timer ticks, repaints) and otherwise sleeps.

#include <chrono>

namespace velquon {

// Returns once at least `duration` has passed on a monotonic clock, or earlier only when the
// application is quitting. Blocks on the event loop, so the wait costs next to no CPU.
void PauseWithEvents(std::chrono::milliseconds duration);

}  // namespace velquon
