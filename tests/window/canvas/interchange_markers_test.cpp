// Interchange markers: which marker a change of line shows where, and how shown markers flash.

#include "window/canvas/interchange_markers.h"

#include <QColor>
#include <QImage>
#include <QtTest>

#include "network/route_path.h"
#include "tests/support/window_fixture.h"
#include "tests/window/metro_window_test_access.h"

using velquon::MetroWindowTestAccess;

namespace {

// The marker of the change of line at the station at `at`, between those at `previous` and `next`.
void ShowMarker(const MetroWindowTestAccess& access, std::string_view at, std::string_view previous,
                std::string_view next) {
  // The station of the change goes first and the ones before and after it follow, so the arguments
  // are not in travel order.
  access.markers().ShowInterchangeMarker(access.stationAt(at), access.stationAt(previous),
                                         access.stationAt(next));
}

// The colour seen in the upper-left quarter of the ring centred at (x, y).
QColor UpperLeftQuarter(QWidget* stage, int x, int y) {
  // The grab renders the map with its child sprites stacked as on screen, so the pixel shows
  // whichever ring image is on top. Image pixels match map points here because the fixture opens
  // the window at map scale 1.0; this also needs a device pixel ratio of 1.
  const QImage seen = stage->grab().toImage();
  // The picture is 28 pixels wide, so its corner is 14 left of and above the centre. For (580,340)
  // the sample is (569,335): 11 left and 5 up, outside the hole of radius 8 and off the diagonal
  // stroke.
  return seen.pixelColor(x - 14 + 3, y - 14 + 9);
}

// True when every child of the map other than the rings lies above the given stacking place.
bool BeneathAllButRings(const MetroWindowTestAccess& access, int place) {
  // Both images of a marker count as rings, since either may lie above the other.
  QSet<const QObject*> rings;
  for (std::size_t i = 0; i < access.markerCount(); ++i) {
    rings.insert(access.markerSprites(i));
    rings.insert(access.turnedMarkerSprites(i));
  }
  for (const QObject* child : access.stage()->children()) {
    // children() also returns objects that are not widgets, such as timers, so the type test must
    // come before the cast to QWidget.
    if (child->isWidgetType() && !rings.contains(child) &&
        access.stackIndex(static_cast<const QWidget*>(child)) < place) {
      return false;
    }
  }
  return true;
}

// These are compared without tolerance, so they must equal the colours in the marker pictures
// exactly.
const QColor kOrange(225, 109, 57);
const QColor kYellow(251, 202, 30);

}  // namespace

// One window serves the whole run, and init() clears the shown markers and stops the timer before
// each test function and data row. The tick count is not reset there: a test that needs a known
// count calls StartFlashing() first.
class MarkerTest : public QObject {
  Q_OBJECT

 private slots:
  // When this check fails, Qt Test runs none of the test functions, so they can rely on an open
  // window.
  void initTestCase() { QVERIFY(fixture_.open()); }
  void init() {
    // A timer left running by an earlier test would add ticks of its own as soon as a later one
    // enters the event loop.
    access().markerFlashTimer()->stop();
    access().markers().HideInterchangeMarkers();
  }
  void cleanupTestCase() { fixture_.close(); }

  void tagsAreWrittenAtStartUp() {
    for (std::size_t i = 0; i < access().markerCount(); ++i) {
      // Sprite i belongs to marker i of the network; the indices used in the tests below rest on
      // this order.
      QCOMPARE(access().markerSprites(i)->Tag().toStdString(), access().network().Markers()[i].tag);
      QVERIFY(access().markerSprites(i)->isHidden());
      QVERIFY(access().turnedMarkerSprites(i)->isHidden());
    }
    // Marker 4 written out in full: the station's point key, the first line, then the lines it may
    // be changed for.
    QCOMPARE(access().markerSprites(4)->Tag(), QStringLiteral("(580,340)1-300,3000"));
  }

  void neighbourOnLine_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("neighbours");
    QTest::newRow("last entry of 3000, entry before") << 3000 << "(580,340)"
                                                      << "(580,300)" << true;
    // The same two stations as in the row above, but on another line: the answer depends on the
    // line, not just on the pair.
    QTest::newRow("not on line 1") << 1 << "(580,340)"
                                   << "(580,300)" << false;
    QTest::newRow("line 1 before") << 1 << "(580,340)"
                                   << "(530,340)" << true;
    QTest::newRow("line 1 after") << 1 << "(580,340)"
                                  << "(620,300)" << true;
    QTest::newRow("line 300 after") << 300 << "(580,340)"
                                    << "(640,340)" << true;
    QTest::newRow("line 300 before") << 300 << "(580,340)"
                                     << "(580,380)" << true;
    QTest::newRow("two apart") << 1 << "(580,340)"
                               << "(490,340)" << false;
    QTest::newRow("a missing from the line") << 2 << "(580,340)"
                                             << "(530,340)" << false;
    QTest::newRow("itself") << 1 << "(580,340)"
                            << "(580,340)" << false;
  }
  // The window asks the network for its neighbours; these are the cases its markers depend on.
  void neighbourOnLine() {
    QFETCH(int, line);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, neighbours);
    const velquon::NetworkModel& network = access().network();
    const velquon::Station* from = network.FindByKey(a.toStdString());
    const velquon::Station* to = network.FindByKey(b.toStdString());
    // FindByKey gives null for a key without a station; these checks leave the function before the
    // ids are read below.
    QVERIFY(from != nullptr);
    QVERIFY(to != nullptr);
    QCOMPARE(network.AreNeighboursOnLine(static_cast<velquon::LineKey>(line), from->id, to->id), neighbours);
  }

  void markerOfSomeChanges_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("line");  // 0: any change at the station
    QTest::addColumn<bool>("fits");
    // A change from line 1 (530,340) to line 300 (640,340) at (580,340).
    QTest::newRow("any change") << "(580,340)" << 0 << true;
    QTest::newRow("first line and line 3") << "(580,340)" << 1 << true;
    QTest::newRow("other station") << "(580,260)" << 0 << false;
    QTest::newRow("wrong first line") << "(580,340)" << 5 << false;
  }
  // The marker is built by hand and the change stays fixed, so each row varies just the marker's
  // station or first line.
  void markerOfSomeChanges() {
    QFETCH(QString, key);
    QFETCH(int, line);
    QFETCH(bool, fits);
    velquon::MarkerInfo marker;
    marker.station = access().stationAt(key.toStdString());
    marker.line = static_cast<velquon::LineKey>(line);
    if (line != 0) marker.otherLines = {300, 3000};
    QCOMPARE(velquon::MarkerFits(access().network(), marker, access().stationAt("(580,340)"),
                                 access().stationAt("(530,340)"), access().stationAt("(640,340)")),
             fits);
  }

  void showsTheMarkerOfTheChange_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("next");
    QTest::addColumn<int>("marker");  // -1: none
    QTest::newRow("2 to 5 at (390,250)") << 390 << 250 << "(390,220)"
                                         << "(440,250)" << 0;
    QTest::newRow("1 to 300 at (580,340)") << 580 << 340 << "(530,340)"
                                           << "(640,340)" << 4;
    QTest::newRow("300 to 1 at (580,340)") << 580 << 340 << "(640,340)"
                                           << "(530,340)" << 4;
    QTest::newRow("1 to 3000 at (580,340)") << 580 << 340 << "(620,300)"
                                            << "(580,300)" << 4;
    QTest::newRow("3000 to 1 at (580,340)") << 580 << 340 << "(580,300)"
                                            << "(620,300)" << 4;
    QTest::newRow("3000 to 300 at (580,340)") << 580 << 340 << "(580,300)"
                                              << "(580,380)" << 5;
    QTest::newRow("300 to 3000 at (580,340)") << 580 << 340 << "(640,340)"
                                              << "(580,300)" << 5;
    QTest::newRow("1 to 90 at (300,510)") << 300 << 510 << "(300,480)"
                                          << "(270,510)" << 12;
    QTest::newRow("station without a tag") << 300 << 480 << "(300,510)"
                                           << "(300,450)" << -1;
  }
  void showsTheMarkerOfTheChange() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, previous);
    QFETCH(QString, next);
    QFETCH(int, marker);
    // Twice: a second call for the same change shows the same marker at the same place.
    for (int call = 0; call < 2; ++call) {
      access().markers().ShowInterchangeMarker(access().stationAt(velquon::PointKey(x, y)),
                                               access().stationAt(previous.toStdString()),
                                               access().stationAt(next.toStdString()));
      // Nothing may be shown for such a row, so there is no sprite to look up and -1 must not
      // reach markerSprites().
      if (marker < 0) {
        QVERIFY(access().shownMarkers().empty());
        continue;
      }
      // Comparing the whole list also catches a second marker shown beside the right one.
      QCOMPARE(access().shownMarkers(), std::vector<int>{marker});
      QCOMPARE(access().markerSprites(marker)->Left(), x - 14.0);
      QCOMPARE(access().markerSprites(marker)->Top(), y - 14.0);
      // At map scale 1.0 the widget's whole-pixel position equals the map position checked above.
      QCOMPARE(access().markerSprites(marker)->pos(), QPoint(x - 14, y - 14));
    }
    // Showing a marker leaves its turned image hidden until the first odd tick.
    for (std::size_t i = 0; i < access().markerCount(); ++i)
      QVERIFY(access().turnedMarkerSprites(i)->isHidden());
  }

  void markerZeroStandsCentredOnItsStation() {
    ShowMarker(access(), "(390,250)", "(390,220)", "(440,250)");
    // Written as plain numbers, 390 - 14 and 250 - 14, to check the offset independently of the
    // table above.
    QCOMPARE(access().markerSprites(0)->pos(), QPoint(376, 236));
  }

  void hideHidesMarkersAndTurnedImages() {
    ShowMarker(access(), "(390,250)", "(390,220)", "(440,250)");
    ShowMarker(access(), "(580,340)", "(530,340)", "(640,340)");
    access().markers().MarkerFlashTick();
    // StartFlashing() is not called here, so the count may carry on from an earlier test and the
    // first tick may be even.
    if (access().markerTicks() % 2 == 0)
      access().markers().MarkerFlashTick();  // an odd tick shows the turned images
    // Without this check the test could pass with no turned image ever shown.
    QVERIFY(access().turnedMarkerSprites(0)->isVisible());
    access().markers().HideInterchangeMarkers();
    for (std::size_t i = 0; i < access().markerCount(); ++i) {
      QVERIFY(access().markerSprites(i)->isHidden());
      QVERIFY(access().turnedMarkerSprites(i)->isHidden());
    }
  }

  // Odd ticks show the turned image over the marker, even ticks the marker again; both stay
  // beneath everything else on the map.
  void flashingAlternatesWithTheTicks() {
    access().markers().StartFlashing();
    // QCOMPARE wants the same type on both sides, hence the explicit std::int16_t.
    QCOMPARE(access().markerTicks(), std::int16_t{0});
    QVERIFY(access().markerFlashTimer()->isActive());
    QCOMPARE(access().markerFlashTimer()->interval(), 500);
    ShowMarker(access(), "(580,340)", "(530,340)",
               "(640,340)");  // marker 4: orange upper left, turned yellow
    ShowMarker(access(), "(390,250)", "(390,220)", "(440,250)");  // marker 0
    // Before the first tick the marker shows its own colours.
    QCOMPARE(UpperLeftQuarter(access().stage(), 580, 340), kOrange);
    for (int tick = 1; tick <= 6; ++tick) {
      // The timer is running too, but its timeouts arrive through the event loop, which this loop
      // does not enter itself; the ticks come from these direct calls.
      access().markers().MarkerFlashTick();
      const bool odd = tick % 2 == 1;
      QCOMPARE(access().markerTicks() % 2 == 1, odd);
      for (const int i : {0, 4}) {
        velquon::Sprite* marker = access().markerSprites(i);
        velquon::Sprite* turned = access().turnedMarkerSprites(i);
        QVERIFY(marker->isVisible());
        // On even ticks the turned image is not hidden again: it stays visible and drops below the
        // marker.
        QVERIFY(turned->isVisible());  // from the first odd tick on
        QCOMPARE(turned->pos(), marker->pos());
        const int markerAt = access().stackIndex(marker);
        const int turnedAt = access().stackIndex(turned);
        QCOMPARE(turnedAt > markerAt, odd);
        // The higher of the two places is tested, which covers the lower one as well.
        QVERIFY(BeneathAllButRings(access(), std::max(markerAt, turnedAt)));
      }
      // The stacking order is confirmed by what is really drawn: yellow at ticks 1, 3 and 5,
      // orange at 2, 4 and 6.
      QCOMPARE(UpperLeftQuarter(access().stage(), 580, 340), odd ? kYellow : kOrange);
    }
    // Markers not shown stay hidden, and so do their turned images.
    for (const int i : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12})
      QVERIFY(access().turnedMarkerSprites(i)->isHidden());
  }

  void aTickWithNoMarkerOnlyCounts() {
    access().markers().StartFlashing();
    access().markers().MarkerFlashTick();
    QCOMPARE(access().markerTicks(), std::int16_t{1});
    access().markers().MarkerFlashTick();
    // Just the parity is compared, so a count of 2 and one gone back to 0 would both pass.
    QCOMPARE(access().markerTicks() % 2, 0);
    QVERIFY(access().shownMarkers().empty());
    for (std::size_t i = 0; i < access().markerCount(); ++i)
      QVERIFY(access().turnedMarkerSprites(i)->isHidden());
  }

  // The real timer drives the same step every 500 ms.
  void theTimerFlashesTheMarkers() {
    ShowMarker(access(), "(580,340)", "(530,340)", "(640,340)");
    access().markers().StartFlashing();
    // The QTRY macros run the event loop while they wait, which lets the real timer fire; 2000 ms
    // leaves room for several intervals of 500 ms.
    QTRY_VERIFY_WITH_TIMEOUT(access().turnedMarkerSprites(4)->isVisible(), 2000);
    // Read at once, while the odd tick still holds; the next one is due within 500 ms and brings
    // orange back.
    QCOMPARE(UpperLeftQuarter(access().stage(), 580, 340), kYellow);
    QTRY_COMPARE_WITH_TIMEOUT(UpperLeftQuarter(access().stage(), 580, 340), kOrange, 2000);
  }

 private:
  // Valid just while the window is open, as the fixture dereferences its window pointer.
  MetroWindowTestAccess access() const { return fixture_.access(); }
  velquon::testing::WindowFixture fixture_;
};

// Provides main() with the application object the window needs. The .moc file is included below
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(MarkerTest)
#include "interchange_markers_test.moc"
