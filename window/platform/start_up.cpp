#include "window/platform/start_up.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include "window/canvas/map_transform.h"
#include "window/platform/compositor_room.h"
#include "window/platform/screen_fit.h"
#include "window/platform/window_frame.h"

namespace velquon {

namespace {

bool NobodySeesWindows() {
  const QString platform = QGuiApplication::platformName();
  return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

// The screen counts device pixels; the window's sizes are in its own, the scale factor larger.
QSize InDevicePixels(QSize size, double ratio) {
  return {static_cast<int>(std::ceil(size.width() * ratio - 1e-9)),
          static_cast<int>(std::ceil(size.height() * ratio - 1e-9))};
}

// A compositor places the window where it likes: only the fit is decided, in the area the panels
// leave and with the decoration the toolkit draws, which that area already keeps clear of a
// taskbar (no allowance). The client area's place is the centre, for what it is worth.
StartUp DecideOnWayland(Qt::WindowFlags flags, QSize mapSize) {
  const QScreen& primary = *QGuiApplication::primaryScreen();
  const CompositorRoom room = AskCompositorRoom(flags, mapSize);
  const std::optional<double> scale = ChooseMapScale(room.available, mapSize, room.frame, 0);
  const double mapScale = scale.value_or(1.0);
  const WindowPlace place =
      PlaceOnScreen(QRect(QPoint(), room.available), MapTransform(mapScale).ToScreen(mapSize), room.frame, 0);
  // The panels take the same room on any output.
  const QSize panels = primary.geometry().size() - room.available;
  const double ratio = primary.devicePixelRatio();
  return {scale.has_value() && place.accepted,
          room.frame,
          place.clientArea,
          mapScale,
          InDevicePixels(SmallestScreen(mapSize, room.frame, 0) + panels, ratio),
          ratio};
}

}  // namespace

StartUp DecideStartUp(Qt::WindowFlags flags, QSize mapSize, FrameQuestion* asked) {
  if (OnWayland()) return DecideOnWayland(flags, mapSize);
  const QScreen& primary = *QGuiApplication::primaryScreen();
  const QRect screen = primary.geometry();
  QMargins frame = ChooseFrame(asked != nullptr ? asked->Answer() : AskWindowFrame(flags, mapSize));
  std::optional<double> scale = ChooseMapScale(screen.size(), mapSize, frame);
  if (scale && *scale != 1.0) {
    // A window manager may frame a window too large for the screen differently (or not at all):
    // the frame is asked again for the size the window will have.
    frame = ChooseFrame(AskWindowFrame(flags, MapTransform(*scale).ToScreen(mapSize)));
    scale = ChooseMapScale(screen.size(), mapSize, frame);
  }
  const double mapScale = scale.value_or(1.0);
  const WindowPlace place = PlaceOnScreen(screen, MapTransform(mapScale).ToScreen(mapSize), frame);
  const double ratio = primary.devicePixelRatio();
  return {scale.has_value() && place.accepted,
          frame,
          place.clientArea,
          mapScale,
          InDevicePixels(SmallestScreen(mapSize, frame), ratio),
          ratio};
}

QString ScreenTooSmallMessage(QSize smallestScreen, double devicePixelRatio) {
  const QString least = QStringLiteral("%1 x %2").arg(smallestScreen.width()).arg(smallestScreen.height());
  if (devicePixelRatio == 1.0) {
    return QCoreApplication::translate("velquon::StartUp",
                                       "屏幕分辨率太小，请设置好适当分辨率再试。分辨率应不小于 %1 。")
        .arg(least);
  }
  return QCoreApplication::translate(
             "velquon::StartUp",
             "屏幕分辨率太小，请设置好适当分辨率再试。在 %1% 缩放下，分辨率应不小于 %2 。")
      .arg(qRound(devicePixelRatio * 100))
      .arg(least);
}

int RefuseScreen(const StartUp& startUp) {
  const QString text = ScreenTooSmallMessage(startUp.smallestScreen, startUp.devicePixelRatio);
  if (NobodySeesWindows()) {
    std::fprintf(stderr, "velquon: %s\n", text.toUtf8().constData());
    return 1;
  }
  QMessageBox message(QMessageBox::NoIcon, QCoreApplication::applicationName(), text, QMessageBox::Ok);
  message.exec();
  return 1;
}

}  // namespace velquon
