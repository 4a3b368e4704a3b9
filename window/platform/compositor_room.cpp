#include "window/platform/compositor_room.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace velquon {

bool OnWayland() {
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

namespace {

// The area a maximised window takes, decoration included; none if the compositor does not say.
// An ordinary window: the toolkit does not ask to maximise one without a maximise button, as the
// program's own window is.
std::optional<QSize> MaximisedArea() {
  QWindow probe;
  // A size no output's area has: the compositor's answer changes it.
  const QSize asked(1, 1);
  probe.resize(asked);
  probe.setWindowStates(Qt::WindowMaximized);
  QEventLoop loop;
  QObject::connect(&probe, &QWindow::widthChanged, &loop, &QEventLoop::quit);
  QObject::connect(&probe, &QWindow::heightChanged, &loop, &QEventLoop::quit);
  QTimer::singleShot(kCompositorAnswerWait, &loop, &QEventLoop::quit);
  probe.setVisible(true);  // show() would take the window back to its normal state
  if (probe.size() == asked) loop.exec();
  if (probe.size() == asked) return std::nullopt;
  return probe.size().grownBy(probe.frameMargins());
}

}  // namespace

CompositorRoom AskCompositorRoom(Qt::WindowFlags flags, QSize clientSize) {
  CompositorRoom room;
  {
    // The window's own kind: the decoration is made when it is shown.
    QWindow probe;
    probe.setFlags(flags);
    probe.resize(clientSize);
    probe.setMinimumSize(clientSize);
    probe.setVisible(true);
    room.frame = probe.frameMargins();
  }
  room.available = MaximisedArea().value_or(QGuiApplication::primaryScreen()->availableGeometry().size());
  return room;
}

}  // namespace velquon
