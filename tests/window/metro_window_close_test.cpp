// A close request as the window system delivers it (through the platform window, as a window
// manager's WM_DELETE_WINDOW arrives), after each kind of step a rider takes: to a window that is
// not drawing it ends the program within a second; while a route is drawn it is refused, and the
// next one, once the route is on the map, ends the program.

#include <functional>
#include <memory>

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QtTest>

#include "tests/window/metro_window_test_access.h"

using velquon::MetroWindow;
using velquon::MetroWindowTestAccess;

namespace {

const QPoint kXiLang(300, 510);             // 西朗
const QPoint kGuangZhouDongZhan(580, 260);  // 广州东站: one change of line from 西朗, 13 legs
const QPoint kEmptyMap(500, 600);           // no station near

using Steps = std::function<void(MetroWindow&, MetroWindowTestAccess&)>;

void ClickAt(MetroWindow& window, QPoint p, Qt::MouseButton button = Qt::LeftButton) {
  QTest::mouseMove(window.windowHandle(), p);
  QTest::mouseClick(window.windowHandle(), button, {}, p);
}

// The map's menu on the empty map, dismissed with Escape, and Escape again on the map.
void MenuDismissed(MetroWindow& window, MetroWindowTestAccess& /*access*/) {
  ClickAt(window, kEmptyMap);
  ClickAt(window, kEmptyMap, Qt::RightButton);
  QWidget* menu = QApplication::activePopupWidget();
  QVERIFY(qobject_cast<QMenu*>(menu) != nullptr);
  QTest::keyClick(menu, Qt::Key_Escape);
  QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
  QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
}

void RouteShown(MetroWindow& window, MetroWindowTestAccess& access) {
  QTest::mouseMove(window.windowHandle(), kXiLang);
  QTest::qWait(50);  // the tooltip's rest on the station
  ClickAt(window, kXiLang);
  ClickAt(window, kGuangZhouDongZhan);
  QVERIFY(access.state().Busy());
  QVERIFY(access.waitForQuery());
}

void MinimisedAndRestored(MetroWindow& window, MetroWindowTestAccess& /*access*/) {
  QTest::mouseMove(window.windowHandle(), QPoint(900, 150));
  window.showMinimized();
  QTest::qWait(20);
  window.showNormal();
  window.activateWindow();
}

}  // namespace

class CloseTest : public QObject {
  Q_OBJECT

 private slots:
  void aCloseToAWindowNotDrawingEndsTheProgram_data() {
    QTest::addColumn<Steps>("steps");
    const auto soak = [](MetroWindow& window, MetroWindowTestAccess& access) {
      MenuDismissed(window, access);
      RouteShown(window, access);
      MinimisedAndRestored(window, access);
    };
    QTest::newRow("just shown") << Steps([](MetroWindow&, MetroWindowTestAccess&) {});
    QTest::newRow("menu dismissed") << Steps(MenuDismissed);
    QTest::newRow("menu open") << Steps([](MetroWindow& window, MetroWindowTestAccess&) {
      ClickAt(window, kEmptyMap, Qt::RightButton);
      QVERIFY(QApplication::activePopupWidget() != nullptr);
    });
    QTest::newRow("route shown") << Steps(RouteShown);
    QTest::newRow("minimised") << Steps(
        [](MetroWindow& window, MetroWindowTestAccess&) { window.showMinimized(); });
    QTest::newRow("the soak's sequence") << Steps(soak);
  }

  void aCloseToAWindowNotDrawingEndsTheProgram() {
    QFETCH(Steps, steps);
    auto window = std::make_unique<MetroWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    MetroWindowTestAccess access(*window);
    access.setLegPause(5);
    steps(*window, access);
    QVERIFY(!access.state().Busy());

    QElapsedTimer clock;
    QTimer::singleShot(0, window.get(), [&] {
      clock.start();
      window->windowHandle()->close();
    });
    QTimer::singleShot(3000, [] { QCoreApplication::exit(3); });  // the program did not end
    const int status = QCoreApplication::exec();
    QCOMPARE(status, 0);
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!window->isVisible());
  }

  void aCloseWhileDrawingIsRefusedAndTheNextOneEndsTheProgram() {
    auto window = std::make_unique<MetroWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    MetroWindowTestAccess access(*window);
    access.setLegPause(100);  // 13 legs: 1.3 s
    ClickAt(*window, kXiLang);
    ClickAt(*window, kGuangZhouDongZhan);
    QVERIFY(access.state().Busy());

    bool refused = false;
    QTimer::singleShot(200, window.get(), [&] {
      window->windowHandle()->close();
      refused = window->isVisible() && access.state().Busy();
    });
    // Once the route is on the map, the next request.
    QObject::connect(&access.drawing(), &velquon::RouteDrawing::Finished, window.get(),
                     [&] { QTimer::singleShot(0, window.get(), [&] { window->windowHandle()->close(); }); });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(3); });
    const int status = QCoreApplication::exec();
    QCOMPARE(status, 0);
    QVERIFY(refused);
    QVERIFY(!access.resultLabel()->isHidden());  // the whole route was drawn first
  }
};

QTEST_MAIN(CloseTest)
#include "metro_window_close_test.moc"
