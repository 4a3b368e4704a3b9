// On a screen too small for the window even at the smallest map scale (640 x 480, see
// window.cmake) the start-up refuses it before it is built. Nobody could see a message box on the
// offscreen platform, so the message goes to standard error and the program's status is 1; no window exists.

#include <unistd.h>

#include <cstdio>

#include <QApplication>
#include <QTemporaryFile>
#include <QTest>

#include "window/metro_window.h"
#include "window/platform/start_up.h"

namespace {

// What a call writes to standard error.
template <typename Call>
QByteArray StandardErrorOf(Call call) {
  QTemporaryFile file;
  if (!file.open()) return {};
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  dup2(file.handle(), STDERR_FILENO);
  call();
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  file.seek(0);
  return file.readAll();
}

}  // namespace

class RefusalTest : public QObject {
  Q_OBJECT

 private slots:
  void smallScreenIsRefusedBeforeTheWindowIsBuilt() {
    const velquon::StartUp startUp =
        velquon::DecideStartUp(velquon::MetroWindow::kWindowFlags, velquon::MetroWindow::ClientSize());
    QVERIFY(!startUp.accepted);
    int status = 0;
    const QByteArray said = StandardErrorOf([&] { status = velquon::RefuseScreen(startUp); });
    QCOMPARE(status, 1);
    // The smallest screen that works: the map at 0.75 (741 x 526) in the platform's 2-pixel frame,
    // and the allowance below.
    QCOMPARE(startUp.smallestScreen, QSize(745, 560));
    QCOMPARE(
        QString::fromUtf8(said),
        QStringLiteral("velquon: 屏幕分辨率太小，请设置好适当分辨率再试。分辨率应不小于 745 x 560 。\n"));
    QVERIFY(QApplication::topLevelWidgets().isEmpty());  // no box, no window
  }

  // Under a scale factor the window is that much larger: the message says so, and the size it
  // names is in the screen's own pixels.
  void scaleFactorIsNamed() {
    QCOMPARE(velquon::ScreenTooSmallMessage(QSize(1118, 840), 1.5),
             QStringLiteral(
                 "屏幕分辨率太小，请设置好适当分辨率再试。在 150% 缩放下，分辨率应不小于 1118 x 840 。"));
    QCOMPARE(velquon::ScreenTooSmallMessage(QSize(1498, 1174), 2.0),
             QStringLiteral(
                 "屏幕分辨率太小，请设置好适当分辨率再试。在 200% 缩放下，分辨率应不小于 1498 x 1174 。"));
  }
};

QTEST_MAIN(RefusalTest)
#include "start_up_refusal_test.moc"
