// Whether the window fits the screen and where it is centred, from outer size and screen size.

#include <QTest>

#include "window/screen_fit.h"
#include "window/sprite.h"

using velquon::FitToScreen;
using velquon::ScreenFit;

class ScreenFitTest : public QObject {
  Q_OBJECT

 private slots:
  void fitsAndCentres_data() {
    QTest::addColumn<int>("outerWidth");
    QTest::addColumn<int>("outerHeight");
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<int>("screenHeight");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    // A frame of 3 pixels and a title bar of 26 around the 988 x 701 client area.
    QTest::newRow("994x733 on 1024x768") << 994 << 733 << 1024 << 768 << true << 15.0 << 2.5;
    QTest::newRow("994x733 on 1024x738") << 994 << 733 << 1024 << 738 << false << 15.0 << -12.5;
    QTest::newRow("994x733 on 800x600") << 994 << 733 << 800 << 600 << false << -97.0 << -81.5;
    QTest::newRow("width equal to the screen") << 1024 << 733 << 1024 << 768 << true << 0.0 << 2.5;
    QTest::newRow("one pixel wider") << 1025 << 733 << 1024 << 768 << false << -0.5 << 2.5;
    QTest::newRow("height equal to the limit") << 994 << 738 << 1024 << 768 << true << 15.0 << 0.0;
    QTest::newRow("one pixel taller") << 994 << 739 << 1024 << 768 << false << 15.0 << -0.5;
    QTest::newRow("jwm frame on 1280x1024") << 996 << 732 << 1280 << 1024 << true << 142.0 << 131.0;
  }

  void fitsAndCentres() {
    QFETCH(int, outerWidth);
    QFETCH(int, outerHeight);
    QFETCH(int, screenWidth);
    QFETCH(int, screenHeight);
    QFETCH(bool, accepted);
    QFETCH(double, left);
    QFETCH(double, top);
    const ScreenFit fit = FitToScreen(outerWidth, outerHeight, screenWidth, screenHeight);
    QCOMPARE(fit.accepted, accepted);
    QCOMPARE(fit.left, left);
    QCOMPARE(fit.top, top);
  }

  // Half pixels of the centring go to the even neighbour.
  void halfPixelsRoundToEven() {
    QCOMPARE(velquon::WholePixels(2.5), 2);
    QCOMPARE(velquon::WholePixels(3.5), 4);
    QCOMPARE(velquon::WholePixels(-12.5), -12);
    QCOMPARE(velquon::WholePixels(290.4), 290);
    QCOMPARE(velquon::WholePixels(-33.0), -33);
  }
};

QTEST_APPLESS_MAIN(ScreenFitTest)
#include "window_screen_fit_test.moc"
