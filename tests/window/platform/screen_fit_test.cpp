// Whether the window fits the screen and where it is centred, from outer size and screen size;
// the frame the start-up plans with; where that puts the client area.

#include "window/platform/screen_fit.h"

#include <QTest>

#include "window/canvas/map_transform.h"
#include "window/platform/window_frame.h"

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

  // The frame the window manager answered; without an answer the usual one where a window manager
  // runs, none where nothing does.
  void frameToPlanWith() {
    QCOMPARE(velquon::ChooseFrame({true, QMargins(1, 20, 1, 1)}), QMargins(1, 20, 1, 1));
    QCOMPARE(velquon::ChooseFrame({true, std::nullopt}), QMargins(4, 27, 4, 4));
    QCOMPARE(velquon::ChooseFrame({false, std::nullopt}), QMargins());
  }

  void clientAreaCentredByItsFrame_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QRect>("clientArea");
    const QSize client(988, 701);
    QTest::newRow("jwm on 1280x1024")
        << QRect(0, 0, 1280, 1024) << QMargins(4, 27, 4, 4) << true << QRect(QPoint(146, 158), client);
    QTest::newRow("jwm on 1024x768") << QRect(0, 0, 1024, 768) << QMargins(4, 27, 4, 4) << true
                                     << QRect(QPoint(18, 30), client);
    QTest::newRow("openbox on 1024x768")
        << QRect(0, 0, 1024, 768) << QMargins(1, 20, 1, 1) << true << QRect(QPoint(18, 28), client);
    // 1000 x 740 takes the window without a frame, not with jwm's.
    QTest::newRow("no frame on 1000x740")
        << QRect(0, 0, 1000, 740) << QMargins() << true << QRect(QPoint(6, 4), client);
    QTest::newRow("jwm on 1000x740") << QRect(0, 0, 1000, 740) << QMargins(4, 27, 4, 4) << false
                                     << QRect(QPoint(6, 16), client);
    QTest::newRow("a second screen to the right")
        << QRect(1280, 0, 1024, 768) << QMargins() << true << QRect(QPoint(1298, 18), client);
  }

  void clientAreaCentredByItsFrame() {
    QFETCH(QRect, screen);
    QFETCH(QMargins, frame);
    QFETCH(bool, accepted);
    QFETCH(QRect, clientArea);
    const velquon::WindowPlace place = velquon::PlaceOnScreen(screen, QSize(988, 701), frame);
    QCOMPARE(place.accepted, accepted);
    QCOMPARE(place.clientArea, clientArea);
  }

  // The map's scale: 1 wherever the window fits at its own size, else the largest that fits, down
  // to 0.75; refused below. The frames are jwm's (4, 27, 4, 4 device pixels) in the window's pixels
  // at the device pixel ratio.
  void mapScaleForTheScreen_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<double>("scale");  // 0: refused
    QTest::addColumn<QSize>("client");
    const QMargins jwm(4, 27, 4, 4);
    QTest::newRow("jwm on 1280x1024") << QSize(1280, 1024) << jwm << 1.0 << QSize(988, 701);
    QTest::newRow("jwm on 1024x768") << QSize(1024, 768) << jwm << 1.0 << QSize(988, 701);
    QTest::newRow("no frame on 1000x740") << QSize(1000, 740) << QMargins() << 1.0 << QSize(988, 701);
    // 720 less the allowance and the frame leaves 659 pixels of height.
    QTest::newRow("jwm on 1280x720") << QSize(1280, 720) << jwm << 659.0 / 701 << QSize(929, 659);
    QTest::newRow("1920x1080 at 150 %")
        << QSize(1280, 720) << QMargins(3, 18, 3, 3) << 669.0 / 701 << QSize(943, 669);
    QTest::newRow("2560x1440 at 200 %")
        << QSize(1280, 720) << QMargins(2, 14, 2, 2) << 674.0 / 701 << QSize(950, 674);
    QTest::newRow("jwm on 1000x740") << QSize(1000, 740) << jwm << 679.0 / 701 << QSize(957, 679);
    QTest::newRow("jwm on 800x600") << QSize(800, 600) << jwm << 539.0 / 701 << QSize(760, 539);
    // Narrow and tall: the width sets the scale.
    QTest::newRow("jwm on 900x1024") << QSize(900, 1024) << jwm << 892.0 / 988 << QSize(892, 633);
    // 526 pixels of height hold the map at 0.75 (525.75); 525 do not.
    QTest::newRow("just 0.75") << QSize(800, 587) << jwm << 526.0 / 701 << QSize(741, 526);
    QTest::newRow("just below 0.75") << QSize(800, 586) << jwm << 0.0 << QSize();
    QTest::newRow("jwm on 640x480") << QSize(640, 480) << jwm << 0.0 << QSize();
  }

  void mapScaleForTheScreen() {
    QFETCH(QSize, screen);
    QFETCH(QMargins, frame);
    QFETCH(double, scale);
    QFETCH(QSize, client);
    const std::optional<double> chosen = velquon::ChooseMapScale(screen, QSize(988, 701), frame);
    QCOMPARE(chosen.has_value(), scale != 0.0);
    if (!chosen) return;
    QCOMPARE(*chosen, scale);
    QCOMPARE(velquon::MapTransform(*chosen).ToScreen(QSize(988, 701)), client);
  }

  // In a Wayland compositor's area the panels are already left out: no allowance. weston's 1280 x
  // 720 output less its 32-pixel panel, with the toolkit's decoration (3, 30, 3, 3): 655 pixels of
  // height for the map.
  void mapScaleInACompositorsArea() {
    const QMargins decoration(3, 30, 3, 3);
    const std::optional<double> scale =
        velquon::ChooseMapScale(QSize(1280, 688), QSize(988, 701), decoration, 0);
    QVERIFY(scale.has_value());
    QCOMPARE(*scale, 655.0 / 701);
    QCOMPARE(velquon::MapTransform(*scale).ToScreen(QSize(988, 701)), QSize(923, 655));
    QCOMPARE(velquon::SmallestScreen(QSize(988, 701), decoration, 0), QSize(747, 559));
    QVERIFY(!velquon::ChooseMapScale(QSize(747, 558), QSize(988, 701), decoration, 0).has_value());
  }

  // The smallest screen is the edge: it takes the window, a pixel less either way does not.
  void smallestScreenIsTheEdge_data() {
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QSize>("smallest");
    QTest::newRow("jwm") << QMargins(4, 27, 4, 4) << QSize(749, 587);
    QTest::newRow("openbox") << QMargins(1, 20, 1, 5) << QSize(743, 581);
    QTest::newRow("no frame") << QMargins() << QSize(741, 556);
  }

  void smallestScreenIsTheEdge() {
    QFETCH(QMargins, frame);
    QFETCH(QSize, smallest);
    const QSize map(988, 701);
    QCOMPARE(velquon::SmallestScreen(map, frame), smallest);
    QVERIFY(velquon::ChooseMapScale(smallest, map, frame).has_value());
    QVERIFY(!velquon::ChooseMapScale(smallest - QSize(1, 0), map, frame).has_value());
    QVERIFY(!velquon::ChooseMapScale(smallest - QSize(0, 1), map, frame).has_value());
  }

  // The window manager's frame in device pixels, in the window's pixels: rounded up.
  void frameInWindowPixels() {
    const QMargins jwm(4, 27, 4, 4);
    QCOMPARE(velquon::FrameInWindowPixels(jwm, 1.0), jwm);
    QCOMPARE(velquon::FrameInWindowPixels(jwm, 1.5), QMargins(3, 18, 3, 3));
    QCOMPARE(velquon::FrameInWindowPixels(jwm, 2.0), QMargins(2, 14, 2, 2));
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
#include "screen_fit_test.moc"
