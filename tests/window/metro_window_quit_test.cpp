// Ending the program while a route is drawn: a quit request is refused like a close request, and
// an exit of the application ends the drawing at once, with the query's end state.

#include <QElapsedTimer>
#include <QtTest>

#include "tests/support/window_fixture.h"
#include "tests/window/metro_window_test_access.h"

using velquon::MetroWindow;
using velquon::MetroWindowTestAccess;

class QuitTest : public QObject {
  Q_OBJECT

 private slots:
  void quitWhileBusyIsRefusedAndExitEndsTheDrawing() {
    velquon::testing::WindowFixture fixture;
    QVERIFY(fixture.open());
    MetroWindow* window = &fixture.window();
    const MetroWindowTestAccess access = fixture.access();
    access.setLegPause(100);  // 魁奇路 to 金洲 then takes 46 pauses, over 4.5 s

    fixture.clickStation("魁奇路");
    fixture.clickStation("金洲");  // the drawing starts
    QVERIFY(access.state().Busy());
    bool busyAtQuit = false;
    bool visibleAfterQuit = false;
    std::size_t arrowsAtExit = 0;
    QTimer::singleShot(400, [&] {
      busyAtQuit = access.state().Busy();
      QCoreApplication::quit();
    });
    QTimer::singleShot(700, [&] {
      visibleAfterQuit = window->isVisible();
      arrowsAtExit = access.arrows().size();
      QCoreApplication::exit(3);
    });
    QElapsedTimer clock;
    clock.start();
    const int code = QCoreApplication::exec();
    const qint64 took = clock.elapsed();

    QCOMPARE(code, 3);  // the quit at 400 ms did not end the program
    QVERIFY(busyAtQuit);
    QVERIFY(visibleAfterQuit);
    QVERIFY2(took < 2000, qPrintable(QString::number(took)));
    QVERIFY(arrowsAtExit > 0);
    QVERIFY(!access.state().Busy());  // the query ran to its end state
    QVERIFY(access.resultLabel()->isVisible());
    QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
    QTest::qWait(300);  // three legs' time: nothing is drawn after the exit
    QCOMPARE(access.arrows().size(), arrowsAtExit);
    fixture.close();
  }
};

QTEST_MAIN(QuitTest)
#include "metro_window_quit_test.moc"
