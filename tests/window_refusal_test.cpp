// On a screen too small for the window (800 x 600, see window.cmake) the start-up shows its one
// message and goes no further: no centring, no marker tags, no line lists, no window.

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "tests/window_test_access.h"

using velquon::MetroWindow;
using velquon::MetroWindowTestAccess;

class RefusalTest : public QObject {
  Q_OBJECT

 private slots:
  void smallScreenShowsTheMessageAndNothingElse() {
    QApplication::setApplicationName(QStringLiteral("Velquon"));
    struct Seen {
      bool box = false;
      QString title;
      QString text;
      QMessageBox::Icon icon = QMessageBox::Information;
      QMessageBox::StandardButtons buttons;
      bool windowShown = false;
    } seen;
    // The message box is modal; it is read and dismissed from the event loop it runs.
    QTimer reader;
    reader.setInterval(10);
    connect(&reader, &QTimer::timeout, this, [&seen] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      seen.box = true;
      seen.title = box->windowTitle();
      seen.text = box->text();
      seen.icon = box->icon();
      seen.buttons = box->standardButtons();
      for (QWidget* top : QApplication::topLevelWidgets()) {
        if (dynamic_cast<MetroWindow*>(top) != nullptr && top->isVisible()) seen.windowShown = true;
      }
      box->button(QMessageBox::Ok)->click();
    });
    reader.start();
    MetroWindow window;
    reader.stop();

    QVERIFY(seen.box);
    QCOMPARE(seen.title, QStringLiteral("Velquon"));
    QCOMPARE(seen.text,
             QStringLiteral("屏幕分辨率太小，请设置好适当分辨率再试。分辨率应不小于 1024 x 768 。"));
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(!seen.windowShown);
    QVERIFY(window.refused());
    QVERIFY(!window.isVisible());

    MetroWindowTestAccess access(window);
    QVERIFY(!access.networkLoaded());
    for (std::size_t i = 0; i < velquon::city::kMarkerCount; ++i)
      QVERIFY(access.imgIStation(i)->tag().isEmpty());
    QCOMPARE(window.geometry().topLeft(), QPoint(0, 0));  // never centred
  }
};

QTEST_MAIN(RefusalTest)
#include "window_refusal_test.moc"
