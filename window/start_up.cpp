#include "window/start_up.h"

#include <cstdio>
#include <optional>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include "window/map_transform.h"
#include "window/screen_fit.h"
#include "window/window_frame.h"

namespace velquon {

namespace {

const char kScreenTooSmall[] = "屏幕分辨率太小，请设置好适当分辨率再试。分辨率应不小于 1024 x 768 。";

bool NobodySeesWindows() {
  const QString platform = QGuiApplication::platformName();
  return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

}  // namespace

StartUp DecideStartUp(Qt::WindowFlags flags, QSize mapSize) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  QMargins frame = ChooseFrame(AskWindowFrame(flags, mapSize));
  std::optional<double> scale = ChooseMapScale(screen.size(), mapSize, frame);
  if (scale && *scale != 1.0) {
    // A window manager may frame a window too large for the screen differently (or not at all):
    // the frame is asked again for the size the window will have.
    frame = ChooseFrame(AskWindowFrame(flags, MapTransform(*scale).ToScreen(mapSize)));
    scale = ChooseMapScale(screen.size(), mapSize, frame);
  }
  const double mapScale = scale.value_or(1.0);
  const WindowPlace place = PlaceOnScreen(screen, MapTransform(mapScale).ToScreen(mapSize), frame);
  return {scale.has_value() && place.accepted, frame, place.clientArea, mapScale};
}

int RefuseScreen() {
  if (NobodySeesWindows()) {
    std::fprintf(stderr, "velquon: %s\n", kScreenTooSmall);
    return 1;
  }
  QMessageBox message(QMessageBox::NoIcon, QCoreApplication::applicationName(),
                      QString::fromUtf8(kScreenTooSmall), QMessageBox::Ok);
  message.exec();
  return 1;
}

}  // namespace velquon
