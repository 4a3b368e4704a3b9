#include "window/pause.h"

#include <algorithm>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace velquon {

bool PauseWithEvents(std::chrono::milliseconds duration) {
  QElapsedTimer clock;  // monotonic: no wrap or clock change can shorten or stall the wait
  clock.start();
  const auto limit = std::chrono::nanoseconds(duration);
  for (;;) {
    const auto left = limit - std::chrono::nanoseconds(clock.nsecsElapsed());
    QEventLoop loop;
    bool timeUp = false;
    // Rounded up, so the timer never ends the wait early; a precise timer keeps to the millisecond.
    // Once the time is up, one more pass with a zero timer: an exit requested in the same pass as
    // the timer's tick would otherwise go unseen until the next leg was drawn.
    const auto wait =
        std::max(std::chrono::ceil<std::chrono::milliseconds>(left), std::chrono::milliseconds(0));
    QTimer::singleShot(wait, Qt::PreciseTimer, &loop, [&] {
      timeUp = true;
      loop.quit();
    });
    loop.exec();
    // Only the application's exit ends the loop otherwise (and makes a new one return at once).
    if (!timeUp) return false;
    if (left <= std::chrono::nanoseconds::zero()) return true;
  }
}

}  // namespace velquon
