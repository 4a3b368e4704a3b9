// Ending the program while a route is drawn: a quit request is refused like a close request, and
// an exit of the application ends the drawing at once instead of leaving its pause running.

#include <memory>

#include <QElapsedTimer>
#include <QtTest>

#include "tests/window_test_access.h"

using velquon::MetroWindow;
using velquon::MetroWindowTestAccess;

class QuitTest : public QObject {
  Q_OBJECT

 private slots:
  void quitWhileBusyIsRefusedAndExitEndsTheDrawing() {
    MetroWindow::setLegPauseMs(100);  // 魁奇路 to 金洲 then takes 46 pauses, over 4.5 s
    auto window = std::make_unique<MetroWindow>();
    QVERIFY(!window->refused());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    MetroWindowTestAccess access(*window);
    const auto clickAt = [&](QPoint p) { QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, p); };

    bool busyAtQuit = false;
    bool visibleAfterQuit = false;
    std::size_t arrowsAtExit = 0;
    bool queryReturned = false;
    QTimer::singleShot(0, window.get(), [&] {
      clickAt({30, 660});   // 魁奇路
      clickAt({940, 660});  // 金洲: the query runs inside this click
      queryReturned = true;
    });
    QTimer::singleShot(400, [&] {
      busyAtQuit = access.blocker()->isBlocking();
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
    QVERIFY(queryReturned);
    QVERIFY2(took < 2000, qPrintable(QString::number(took)));
    QVERIFY(arrowsAtExit > 0);
    QCOMPARE(access.arrows().size(), arrowsAtExit);  // nothing drawn after the exit
    QVERIFY(!access.blocker()->isBlocking());        // the query ran to its end state
    QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
    window.reset();
  }
};

QTEST_MAIN(QuitTest)
#include "window_query_quit_test.moc"
