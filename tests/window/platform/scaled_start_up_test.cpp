// A 1280 x 720 screen (see window.cmake) cannot hold the window at its own size: the start-up
// takes the largest map scale at which the framed window fits, and the window built at that scale
// stands whole on the screen, centred by its frame, with the hover and the clicks in place.

#include <QScreen>
#include <QTest>

#include "tests/window/metro_window_test_access.h"
#include "window/platform/screen_fit.h"
#include "window/platform/start_up.h"

using velquon::MetroWindow;
using velquon::MetroWindowTestAccess;

class ScaledStartUpTest : public QObject {
  Q_OBJECT

 private slots:
  void wholeWindowAtTheScaleThatFits() {
    const velquon::StartUp startUp =
        velquon::DecideStartUp(MetroWindow::kWindowFlags, MetroWindow::ClientSize());
    QVERIFY(startUp.accepted);
    // The offscreen platform's 2-pixel frame: 720 less the allowance and the frame leaves 686.
    QCOMPARE(startUp.frame, QMargins(2, 2, 2, 2));
    QCOMPARE(startUp.mapScale, 686.0 / 701);
    QCOMPARE(startUp.clientArea, QRect(156, 2, 967, 686));  // frame left 154.5 and top 0

    MetroWindow window(startUp.mapScale);
    MetroWindowTestAccess access(window);
    window.setGeometry(startUp.clientArea);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.geometry(), startUp.clientArea);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QVERIFY(screen.adjusted(0, 0, 0, -velquon::kScreenAllowance).contains(window.frameGeometry()));

    // The pointer on 西朗's place at this scale finds it, and a click there selects it.
    const velquon::MapTransform transform(startUp.mapScale);
    QTest::mouseMove(window.windowHandle(), transform.ToScreenPixel({305, 514}));
    QCOMPARE(access.network().At(access.state().underPointer).name, std::string("西朗"));
    QCOMPARE(access.hoverDot()->geometry(), transform.ToScreen(QPointF(291, 501), QSize(18, 18)));
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, transform.ToScreenPixel({305, 514}));
    QCOMPARE(access.state().phase, velquon::MapPhase::StartSelected);
    QVERIFY(access.startRing()->isVisible());
  }
};

QTEST_MAIN(ScaledStartUpTest)
#include "scaled_start_up_test.moc"
