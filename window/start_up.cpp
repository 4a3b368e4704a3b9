#include "window/start_up.h"

#include <cstdio>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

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

StartUp DecideStartUp(Qt::WindowFlags flags, QSize clientSize) {
  const QMargins frame = ChooseFrame(AskWindowFrame(flags, clientSize));
  const WindowPlace place = PlaceOnScreen(QGuiApplication::primaryScreen()->geometry(), clientSize, frame);
  return {place.accepted, frame, place.clientArea};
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
