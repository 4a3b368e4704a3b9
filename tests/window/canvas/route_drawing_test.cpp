// Route drawing: arrows, GO, END and markers of a route path, sprite by sprite, their stacking,
// the clearing, and the timer that paces it, 200 ms after every drawn leg.

#include <QElapsedTimer>
#include <QPointer>
#include <QtTest>

#include "tests/support/window_fixture.h"
#include "tests/window/metro_window_test_access.h"

using velquon::DrawnArrow;
using velquon::MetroWindowTestAccess;

// Drives a real window through its test access object and compares the arrows, GO, END and markers
// it shows with expected values. The declared metatypes let vectors travel as columns from the
// data rows into the table-driven test. Two entry points are used: the access object's drawRoute
// comes back once the route is complete, while DrawRoute on the drawing itself comes back after
// the first leg and leaves the rest to a timer, so those tests run an event loop. One window
// serves the whole class, so pause and route are reset before each test.
Q_DECLARE_METATYPE(std::vector<DrawnArrow>)
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

using Arrows = std::vector<DrawnArrow>;

// Turns the arrows into one line of text, so a failed comparison prints both lists readably. One
// shown arrow gives "imgE(1) at 260,500"; an arrow that is not shown gets " hidden" appended, so
// visibility is compared too. An empty list gives an empty string.
QString Describe(const Arrows& arrows) {
  QStringList parts;
  for (const DrawnArrow& a : arrows) {
    parts << QStringLiteral("%1(%2) at %3,%4%5")
                 .arg(QString::fromStdString(a.array))
                 .arg(a.index)
                 .arg(a.left)
                 .arg(a.top)
                 .arg(a.shown ? "" : " hidden");
  }
  return parts.join(QStringLiteral("; "));
}

}  // namespace

class DrawingTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(fixture_.open()); }
  // Qt Test calls this before each test function and again before each data row, so neither a long
  // pause nor a drawn route carries over to the next one.
  void init() {
    // One millisecond keeps the tests that do not measure time short; those that do set their own
    // pause afterwards.
    access().setLegPause(1);
    access().clearLastRoute();
  }
  void cleanupTestCase() { fixture_.close(); }

  // Expected arrows are grouped by sprite array, not by drawing order, and numbered from 1 within
  // each array. GO is shifted against the direction of the first leg: going east from (270,510),
  // fx is -0.84375, so its left is 270 - 10 - 16.875 = 243.125 while its top stays at 503.
  void drawsRoutesSpriteBySprite_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<Arrows>("arrows");
    QTest::addColumn<bool>("goShown");
    QTest::addColumn<QPointF>("go");
    QTest::addColumn<bool>("endShown");
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<std::vector<int>>("markers");

    // GO: left x1 - 10 + fx * 20, top y1 - 7 + fy * 14; arrows: x1 - 10, y1 - 10; END: x - 15, y - 9.
    QTest::newRow("one leg east") << "(270,510)(300,510)" << Arrows{{"imgE", 1, 260, 500, true}} << true
                                  << QPointF(243.125, 503) << true << QPointF(285, 501) << std::vector<int>{};
    QTest::newRow("one leg west") << "(300,510)(270,510)" << Arrows{{"imgW", 1, 290, 500, true}} << true
                                  << QPointF(306.875, 503) << true << QPointF(255, 501) << std::vector<int>{};
    QTest::newRow("three legs south")
        << "(300,360)(300,390)(300,420)(300,450)"
        << Arrows{{"imgS", 1, 290, 350, true}, {"imgS", 2, 290, 380, true}, {"imgS", 3, 290, 410, true}}
        << true << QPointF(290, 339.4375) << true << QPointF(285, 441) << std::vector<int>{};
    // Going north GO sits below the start: fy is 0.96875, so its top is 510 - 7 + 13.5625 =
    // 516.5625.
    QTest::newRow("north") << "(300,510)(300,480)" << Arrows{{"imgN", 1, 290, 500, true}} << true
                           << QPointF(290, 516.5625) << true << QPointF(285, 471) << std::vector<int>{};
    // On a diagonal both factors shrink to 0.625 in size: left is 300 - 10 - 12.5 = 277.5 and top
    // is 360 - 7 + 8.75 = 361.75.
    QTest::newRow("north-east") << "(300,360)(320,340)" << Arrows{{"imgNE", 1, 290, 350, true}} << true
                                << QPointF(277.5, 361.75) << true << QPointF(305, 331) << std::vector<int>{};
    QTest::newRow("north-west") << "(620,300)(580,260)" << Arrows{{"imgNW", 1, 610, 290, true}} << true
                                << QPointF(622.5, 301.75) << true << QPointF(565, 251) << std::vector<int>{};
    // The east arrow is drawn second but listed first, because its array comes first; each array
    // starts its own numbering at 1.
    QTest::newRow("north-east then east")
        << "(390,130)(410,110)(440,110)" << Arrows{{"imgE", 1, 400, 100, true}, {"imgNE", 1, 380, 120, true}}
        << true << QPointF(367.5, 131.75) << true << QPointF(425, 101) << std::vector<int>{};
    // The signs of the two differences choose the arrow, not the angle: 10 across and 70 down
    // still counts as south-east.
    QTest::newRow("south-east and south-west")
        << "(320,340)(330,410)(300,420)" << Arrows{{"imgSE", 1, 310, 330, true}, {"imgSW", 1, 320, 400, true}}
        << true << QPointF(297.5, 324.25) << true << QPointF(285, 411) << std::vector<int>{};
    // A change of line at (580,340): line 1 from the west, line key 300 on to the east.
    QTest::newRow("change 1 to 300 at (580,340)")
        << "(530,340)(580,340)(580,340)(640,340)"
        << Arrows{{"imgE", 1, 520, 330, true}, {"imgE", 2, 570, 330, true}} << true << QPointF(503.125, 333)
        << true << QPointF(625, 331) << std::vector<int>{4};
    QTest::newRow("change 1 to 3000 at (580,340)")
        << "(620,300)(580,340)(580,340)(580,300)"
        << Arrows{{"imgN", 1, 570, 330, true}, {"imgSW", 1, 610, 290, true}} << true << QPointF(622.5, 284.25)
        << true << QPointF(565, 291) << std::vector<int>{4};
    // The repeated point draws no arrow and uses up no number, so the south arrows run on as 1 and
    // 2. Same station as the two rows above but marker 5, so the marker depends on more than the
    // position.
    QTest::newRow("change 3000 to 300 at (580,340)")
        << "(580,300)(580,340)(580,340)(580,380)"
        << Arrows{{"imgS", 1, 570, 290, true}, {"imgS", 2, 570, 330, true}} << true << QPointF(570, 279.4375)
        << true << QPointF(565, 371) << std::vector<int>{5};
    QTest::newRow("change 2 to 5 at (390,250)")
        << "(390,220)(390,250)(390,250)(440,250)"
        << Arrows{{"imgE", 1, 380, 240, true}, {"imgS", 1, 380, 210, true}} << true << QPointF(380, 199.4375)
        << true << QPointF(425, 241) << std::vector<int>{0};
    // GO needs a first leg with a length, so none appears here. A repeated point at the start is
    // no change of line either, hence no marker.
    QTest::newRow("zero-length first leg")
        << "(580,340)(580,340)(640,340)" << Arrows{{"imgE", 1, 570, 330, true}} << false << QPointF() << true
        << QPointF(625, 331) << std::vector<int>{};
    // A repeated point at the end gives no marker, and END still goes to the last point: 580 - 15
    // = 565, 340 - 9 = 331.
    QTest::newRow("zero-length last leg")
        << "(530,340)(580,340)(580,340)" << Arrows{{"imgE", 1, 520, 330, true}} << true
        << QPointF(503.125, 333) << true << QPointF(565, 331) << std::vector<int>{};
    // Without any leg there is no direction for GO or an arrow, yet the last point still gets END.
    QTest::newRow("single point") << "(530,340)" << Arrows{} << false << QPointF() << true
                                  << QPointF(515, 331) << std::vector<int>{};
    QTest::newRow("empty path") << "" << Arrows{} << false << QPointF() << false << QPointF()
                                << std::vector<int>{};
  }
  void drawsRoutesSpriteBySprite() {
    QFETCH(QString, path);
    QFETCH(Arrows, arrows);
    QFETCH(bool, goShown);
    QFETCH(QPointF, go);
    QFETCH(bool, endShown);
    QFETCH(QPointF, end);
    QFETCH(std::vector<int>, markers);

    access().drawRoute(path.toStdString());

    QCOMPARE(Describe(access().arrows()), Describe(arrows));
    QCOMPARE(access().goSprite()->isVisible(), goShown);
    // Position is compared only when the sprite is expected to be visible; the rows without GO
    // carry an empty placeholder point. Left and Top keep the fractions, such as 243.125, that
    // whole widget pixels would lose.
    if (goShown) QCOMPARE(QPointF(access().goSprite()->Left(), access().goSprite()->Top()), go);
    QCOMPARE(access().endSprite()->isVisible(), endShown);
    if (endShown) QCOMPARE(QPointF(access().endSprite()->Left(), access().endSprite()->Top()), end);
    QCOMPARE(access().shownMarkers(), markers);
    // Element 0 of each array is not part of a route: the drawn copies start at 1, and element 0
    // has to stay hidden after any drawing.
    for (const auto& [name, array] : access().arrowArrays()) QVERIFY(array->Element(0)->isHidden());
  }

  // GO lies under the first arrow, each arrow above the ones before, END above all; the markers of
  // the changes lie beneath the arrows.
  void stacksGoArrowsEndAndMarkers() {
    // The path closes with a zero-length leg, so END is also checked to be on top when the last
    // leg draws no arrow.
    access().drawRoute("(530,340)(580,340)(580,340)(640,340)(640,340)");
    const velquon::SpriteArray* east = access().arrowArrays().front().second;
    const int first = access().stackIndex(east->Element(1));
    const int second = access().stackIndex(east->Element(2));
    QVERIFY(access().stackIndex(access().goSprite()) < first);
    QVERIFY(first < second);
    QVERIFY(second < access().stackIndex(access().endSprite()));
    // The marker belongs to the change after the first leg, yet it must lie below the arrow of
    // that leg, so stacking does not simply follow the path.
    QVERIFY(access().stackIndex(access().markerSprites(4)) < first);
    // END is the topmost sprite of the map.
    for (QObject* child : access().stage()->children()) {
      // The stage may hold children that are not sprites; the cast leaves them out of the
      // comparison.
      if (child != access().endSprite() && dynamic_cast<velquon::Sprite*>(child) != nullptr) {
        QVERIFY(access().stackIndex(static_cast<QWidget*>(child)) <
                access().stackIndex(access().endSprite()));
      }
    }
  }

  // Copies are destroyed at once, not later; the next route numbers its copies from 1 again.
  void unloadingDestroysCopiesAtOnce() {
    access().drawRoute("(640,380)(670,380)(700,380)(730,380)(770,380)(810,380)");
    velquon::SpriteArray& east = *access().arrowArrays().front().second;
    QCOMPARE(east.HighestIndex(), 5);
    // A QPointer turns null as soon as its object is destroyed. No event loop runs between the
    // unloading and the checks, so a deferred deletion would leave these pointers set and fail the
    // test.
    std::vector<QPointer<velquon::Sprite>> copies;
    for (int i = 1; i <= 5; ++i) copies.emplace_back(east.Element(i));
    const auto childrenBefore = access().stage()->children().size();

    velquon::RouteDrawing::UnloadArrowCopies(east);

    QCOMPARE(east.HighestIndex(), 0);
    QVERIFY(east.Element(0) != nullptr);
    for (const auto& copy : copies) QVERIFY(copy.isNull());
    // Six stations make five legs and so five copies; exactly those leave the stage, and element 0
    // remains.
    QCOMPARE(access().stage()->children().size(), childrenBefore - 5);

    access().drawRoute("(640,380)(670,380)");
    QCOMPARE(Describe(access().arrows()), Describe({{"imgE", 1, 630, 370, true}}));
  }

  void hideRouteEndsAndResetsClearTheMap() {
    // The route includes a change of line, so a marker has to be cleared as well as the arrows and
    // both ends.
    access().drawRoute("(530,340)(580,340)(580,340)(640,340)");
    access().clearLastRoute();
    QVERIFY(access().arrows().empty());
    QVERIFY(access().goSprite()->isHidden());
    QVERIFY(access().endSprite()->isHidden());
    QVERIFY(access().shownMarkers().empty());
  }

  // The drawing is a timer's work: DrawRoute returns after the first leg, and between legs the
  // event loop runs everything else (here a timer due before the second leg).
  void legsFollowOnTheTimerWhileEventsRun() {
    access().setLegPause(100);
    bool tickedBetweenLegs = false;
    std::size_t arrowsAtTick = 0;
    // Due at 30 ms, well before the second leg at 100 ms, so it should find the drawing active
    // with a single arrow.
    QTimer::singleShot(30, &fixture_.window(), [&] {
      tickedBetweenLegs = access().drawing().Drawing();
      arrowsAtTick = access().arrows().size();
    });
    // The spy has to exist before the drawing starts, or it could miss the signal. Three legs at
    // 100 ms take about 300 ms; the 5000 ms below is only a ceiling.
    QSignalSpy finished(&access().drawing(), &velquon::RouteDrawing::Finished);
    access().drawing().DrawRoute(access().stationsAt("(640,380)(670,380)(700,380)(730,380)"));
    QVERIFY(access().drawing().Drawing());
    QCOMPARE(access().arrows().size(), std::size_t{1});
    QVERIFY(access().endSprite()->isHidden());
    QVERIFY(finished.wait(5000));
    QVERIFY(tickedBetweenLegs);
    QCOMPARE(arrowsAtTick, std::size_t{1});
    QCOMPARE(access().arrows().size(), std::size_t{3});
    QVERIFY(access().endSprite()->isVisible());
    QVERIFY(!access().drawing().Drawing());
  }

  // One drawn leg waits the full pause once, on the window's own setting.
  void oneLegPausesTwoHundredMilliseconds() {
    access().setLegPause(200);
    QCOMPARE(access().drawing().LegPause(), std::chrono::milliseconds(200));
    QElapsedTimer clock;
    clock.start();
    access().drawRoute("(270,510)(300,510)");
    const qint64 took = clock.elapsed();
    QVERIFY2(took >= 200, qPrintable(QString::number(took)));
    // The upper bound lies at two pauses, so a second wait for the single leg would fail here.
    QVERIFY2(took < 400, qPrintable(QString::number(took)));
  }

  // Two drawn legs around a change: two pauses, none for the zero-length leg (a third would
  // bring the time to 900 ms).
  void aChangeOfLineCostsNoPause() {
    access().setLegPause(300);
    QElapsedTimer clock;
    clock.start();
    access().drawRoute("(530,340)(580,340)(580,340)(640,340)");
    const qint64 took = clock.elapsed();
    QVERIFY2(took >= 600, qPrintable(QString::number(took)));
    QVERIFY2(took < 900, qPrintable(QString::number(took)));
  }

  // An exit of the application ends the drawing where it is: no leg and no END after it.
  void exitEndsTheDrawing() {
    access().setLegPause(1000);
    QSignalSpy finished(&access().drawing(), &velquon::RouteDrawing::Finished);
    access().drawing().DrawRoute(access().stationsAt("(640,380)(670,380)(700,380)(730,380)"));
    // Queued as a timer because an exit requested before exec() starts has no effect. It fires at
    // 50 ms, long before the second leg at 1000 ms.
    QTimer::singleShot(50, [] { QCoreApplication::exit(0); });
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY2(clock.elapsed() < 900, qPrintable(QString::number(clock.elapsed())));
    // Finished is emitted for an interrupted drawing too, and exactly once.
    QCOMPARE(finished.size(), 1);
    QVERIFY(!access().drawing().Drawing());
    // Keeps the event loop running beyond 1000 ms, so a leg timer left active would still add an
    // arrow and be caught below.
    QTest::qWait(1200);  // past the next leg's time
    QCOMPARE(access().arrows().size(), std::size_t{1});
    QVERIFY(access().endSprite()->isHidden());
  }

 private:
  MetroWindowTestAccess access() const { return fixture_.access(); }
  velquon::testing::WindowFixture fixture_;
};

QTEST_MAIN(DrawingTest)
#include "route_drawing_test.moc"
