#include "window/pause.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace velquon {

void PauseWithEvents(std::chrono::milliseconds duration) {
  QElapsedTimer clock;
  clock.start();
  const auto limit = std::chrono::nanoseconds(duration);
  for (;;) {
    const auto left = limit - std::chrono::nanoseconds(clock.nsecsElapsed());
    if (left <= std::chrono::nanoseconds::zero()) return;
    QEventLoop loop;
    bool timeUp = false;
    // Round up, so the timer never fires before the limit; a precise timer keeps to the millisecond.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(left);
    QTimer::singleShot(wait, Qt::PreciseTimer, &loop, [&] {
      timeUp = true;
      loop.quit();
    });
    loop.exec();
    // The loop also ends when the application quits; then nobody is waiting for the drawing.
    if (!timeUp) return;
  }
}

}  // namespace velquon
