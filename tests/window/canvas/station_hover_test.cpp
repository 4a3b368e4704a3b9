// Station hover: pointer moves delivered to the window as the platform delivers them, through the
// inert sprites and the tooltip panel, and the blink of the rings over the ticks of blinkTimer.

#include <QTest>
#include <QWindow>

#include "tests/support/window_fixture.h"
#include "tests/window/metro_window_test_access.h"

using velquon::MetroWindowTestAccess;
using velquon::Sprite;

namespace {

// Out of sight: parked just beyond the left edge, or hidden.
bool OutOfSight(const Sprite* ring) {
  return ring->isHidden() || ring->geometry().right() < 0;
}

}  // namespace

class HoverTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(fixture_.open());
    // Off every station first: a move to where the pointer already is would not be delivered.
    QTest::mouseMove(fixture_.handle(), QPoint(5, 5 + (++moves_ % 2)));
    QVERIFY(access().hoverDot()->isHidden());
  }
  void cleanup() { fixture_.close(); }

  // The station at (300, 510): its box is 291..309 by 501..519, bounds included.
  void hitsAndMissesAtTheBoxEdges_data() {
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<bool>("hit");
    QTest::newRow("centre") << QPoint(300, 510) << true;
    QTest::newRow("lower right corner") << QPoint(309, 519) << true;
    QTest::newRow("upper left corner") << QPoint(291, 501) << true;
    QTest::newRow("upper right corner") << QPoint(309, 501) << true;
    QTest::newRow("lower left corner") << QPoint(291, 519) << true;
    QTest::newRow("right of the box") << QPoint(310, 510) << false;
    QTest::newRow("below the box") << QPoint(300, 520) << false;
    QTest::newRow("left of the box") << QPoint(290, 510) << false;
    QTest::newRow("above the box") << QPoint(300, 500) << false;
  }

  void hitsAndMissesAtTheBoxEdges() {
    QFETCH(QPoint, pointer);
    QFETCH(bool, hit);
    QTest::mouseMove(fixture_.handle(), pointer);
    const Sprite* dot = access().hoverDot();
    QCOMPARE(dot->isVisible(), hit);
    QCOMPARE(access().blinkTimer()->isActive(), hit);
    QCOMPARE(access().toolTipPanel()->isVisible(), hit);
    if (hit) QCOMPARE(access().toolTipText()->text(), QStringLiteral("西朗"));
  }

  // Fractions of a pixel count: the bounds lie at the half-size exactly.
  void fractionalPointers() {
    access().hover().HoverTest(QPointF(309.0, 510.0));
    QVERIFY(access().hoverDot()->isVisible());
    access().hover().HoverTest(QPointF(309.25, 510.0));
    QVERIFY(!access().hoverDot()->isVisible());
    access().hover().HoverTest(QPointF(290.75, 500.5));
    QVERIFY(!access().hoverDot()->isVisible());
    access().hover().HoverTest(QPointF(291.5, 501.5));
    QVERIFY(access().hoverDot()->isVisible());
    QCOMPARE(access().hoverDot()->pos(), QPoint(291, 501));
  }

  // Moving within the box, the dot stays on the station and the tooltip follows the pointer.
  void dotStaysOnTheStationWherePointerIsInTheBox() {
    const Sprite* dot = access().hoverDot();
    const QWidget* panel = access().toolTipPanel();
    for (const QPoint pointer : {QPoint(300, 510), QPoint(291, 501), QPoint(309, 519), QPoint(291, 519),
                                 QPoint(305, 503), QPoint(309, 501)}) {
      QTest::mouseMove(fixture_.handle(), pointer);
      QCOMPARE(dot->Left(), 291.0);
      QCOMPARE(dot->Top(), 501.0);
      QCOMPARE(dot->pos(), QPoint(291, 501));
      QVERIFY(dot->isVisible());
      QCOMPARE(panel->y(), pointer.y() + 25);
      // Each move sets the blink back to phase 0, so a tick in between shows no ring.
      access().hover().BlinkTick();
      QVERIFY(OutOfSight(access().smallRing()));
      QVERIFY(OutOfSight(access().largeRing()));
    }
  }

  void toolTipTextAndPlacement_data() {
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QString>("name");
    QTest::newRow("坑口") << QPoint(300, 480) << QStringLiteral("坑口");
    QTest::newRow("off centre") << QPoint(295, 486) << QStringLiteral("坑口");
  }

  void toolTipTextAndPlacement() {
    QFETCH(QPoint, pointer);
    QFETCH(QString, name);
    QTest::mouseMove(fixture_.handle(), pointer);
    const QLabel* label = access().toolTipText();
    const QWidget* panel = access().toolTipPanel();
    QCOMPARE(label->text(), name);
    QVERIFY(label->isVisible());
    QVERIFY(panel->isVisible());
    QCOMPARE(label->size(), label->sizeHint());
    QCOMPARE(label->pos(), QPoint(1, 1));
    const int lw = label->width();
    const int lh = label->height();
    QCOMPARE(panel->geometry(),
             QRect(velquon::WholePixels(pointer.x() - lw / 2.0 + 5), pointer.y() + 25, lw + 4, lh + 4));
  }

  // The panel stays in the client area: above the pointer where the bottom would cut it (the
  // bottom row, 669 + 25 = 694 of 701 pixels), moved in at the left and right edges, and below
  // the pointer as before everywhere else.
  void panelStaysInsideTheWindow_data() {
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("above");
    QTest::newRow("石壁, bottom row") << QPoint(370, 669) << QStringLiteral("石壁") << true;
    QTest::newRow("魁奇路, bottom left") << QPoint(30, 660) << QStringLiteral("魁奇路") << true;
    QTest::newRow("金洲, bottom right") << QPoint(940, 660) << QStringLiteral("金洲") << true;
    QTest::newRow("西朗, inside") << QPoint(300, 510) << QStringLiteral("西朗") << false;
  }

  void panelStaysInsideTheWindow() {
    QFETCH(QPoint, pointer);
    QFETCH(QString, name);
    QFETCH(bool, above);
    QTest::mouseMove(fixture_.handle(), pointer);
    QCOMPARE(access().toolTipText()->text(), name);
    const QRect panel = access().toolTipPanel()->geometry();
    QVERIFY(QRect(QPoint(0, 0), fixture_.window().size()).contains(panel));
    if (above) {
      QCOMPARE(panel.bottom() + 1, pointer.y() - 5);
    } else {
      QCOMPARE(panel.top(), pointer.y() + 25);
    }
  }

  // An interchange station has one entry per line; the first in scan order names it.
  void interchangeIsNamedByTheFirstLineInScanOrder() {
    QTest::mouseMove(fixture_.handle(), QPoint(580, 340));
    QVERIFY(access().hoverDot()->isVisible());
    QCOMPARE(access().hoverDot()->pos(), QPoint(571, 331));
    // Line 1 is scanned first and holds (580,340); its entry gives the name.
    for (const velquon::StationEntry& entry : access().network().Lines().Entries(1)) {
      if (entry.key != "(580,340)") continue;
      QVERIFY(!entry.name.empty());
      QCOMPARE(access().toolTipText()->text(), QString::fromStdString(entry.name));
      return;
    }
    QFAIL("line 1 does not hold (580,340)");
  }

  void leavingHidesEverythingAndStopsTheTimer() {
    QTest::mouseMove(fixture_.handle(), QPoint(300, 510));
    for (int i = 0; i < 3; ++i) access().hover().BlinkTick();  // a large ring is centred now
    QVERIFY(access().largeRing()->isVisible());
    QTest::mouseMove(fixture_.handle(), QPoint(300, 530));
    QVERIFY(access().hoverDot()->isHidden());
    QVERIFY(access().smallRing()->isHidden());
    QVERIFY(access().largeRing()->isHidden());
    QVERIFY(access().toolTipPanel()->isHidden());
    QVERIFY(access().toolTipText()->isHidden());
    QVERIFY(!access().blinkTimer()->isActive());  // nothing runs while nothing is to do
    QCOMPARE(access().flashPhase(), 0);
  }

  // Pointer at rest: park both, small ring, large ring, none, small ring, and so on.
  void blinkSequenceOverTicks() {
    QTest::mouseMove(fixture_.handle(), QPoint(303, 507));
    Sprite* small = access().smallRing();
    Sprite* large = access().largeRing();
    const QPoint smallCentred(300 - 16, 510 - 16);
    const QPoint largeCentred(300 - 22, 510 - 22);
    for (int cycle = 0; cycle < 3; ++cycle) {
      QCOMPARE(access().flashPhase(), 0);
      access().hover().BlinkTick();  // phase 0: both parked
      QCOMPARE(small->x(), -33);
      QCOMPARE(large->x(), -45);
      QVERIFY(OutOfSight(small) && OutOfSight(large));
      QCOMPARE(access().flashPhase(), 1);

      access().hover().BlinkTick();  // phase 1: the small ring on the dot, the large one parked
      QCOMPARE(small->pos(), smallCentred);
      QVERIFY(small->isVisible());
      QCOMPARE(large->x(), -45);
      QVERIFY(OutOfSight(large));
      QCOMPARE(access().flashPhase(), 2);

      access().hover().BlinkTick();  // phase 2: the large ring on the dot, the small one parked
      QCOMPARE(large->pos(), largeCentred);
      QVERIFY(large->isVisible());
      // Parking keeps the top and leaves the ring shown, just beyond the left edge.
      QCOMPARE(small->pos(), QPoint(-33, smallCentred.y()));
      QVERIFY(small->isVisible());
    }
    QCOMPARE(access().flashPhase(), 0);
    QVERIFY(access().blinkTimer()->isActive());
  }

  // However long the pointer rests, the blink keeps cycling: the count never runs out.
  void blinkGoesOnForHours() {
    QTest::mouseMove(fixture_.handle(), QPoint(300, 510));
    for (int tick = 0; tick < 40000; ++tick) access().hover().BlinkTick();  // about 5.5 hours
    const int phase = access().flashPhase();
    QVERIFY(phase >= 0 && phase < 3);
    Sprite* small = access().smallRing();
    Sprite* large = access().largeRing();
    for (int tick = 0; tick < 3; ++tick) {
      const int now = access().flashPhase();
      access().hover().BlinkTick();
      QCOMPARE(small->x() >= 0, now == 1);
      QCOMPARE(large->x() >= 0, now == 2);
    }
  }

  void tickWithTheDotHiddenStopsEverything() {
    QTest::mouseMove(fixture_.handle(), QPoint(300, 510));
    access().hover().BlinkTick();
    access().hover().BlinkTick();
    QVERIFY(access().smallRing()->isVisible());
    access().hoverDot()->hide();  // as the end of a query leaves it
    access().hover().BlinkTick();
    QVERIFY(access().smallRing()->isHidden());
    QVERIFY(access().largeRing()->isHidden());
    QVERIFY(access().toolTipPanel()->isHidden());
    QVERIFY(access().toolTipText()->isHidden());
    QVERIFY(!access().blinkTimer()->isActive());
    QCOMPARE(access().flashPhase(), 0);
  }

  // The timer really ticks every 500 ms while the dot is shown.
  void timerDrivesTheBlink() {
    QTest::mouseMove(fixture_.handle(), QPoint(300, 510));
    QCOMPARE(access().blinkTimer()->interval(), 500);
    QTRY_COMPARE_WITH_TIMEOUT(access().flashPhase(), 2, 2000);
    QVERIFY(access().smallRing()->isVisible());
  }

  // The rings, the dot and the tooltip panel lie under the pointer; moves over them still reach
  // the hover.
  void movesPassThroughSpritesAndThePanel() {
    QTest::mouseMove(fixture_.handle(), QPoint(300, 510));
    access().hover().BlinkTick();
    access().hover().BlinkTick();
    access().hover().BlinkTick();  // the large ring, 44 pixels across, is centred on the dot
    QVERIFY(access().largeRing()->geometry().contains(QPoint(318, 520)));
    QTest::mouseMove(fixture_.handle(), QPoint(318, 520));  // on the ring, off the box
    QVERIFY(access().hoverDot()->isHidden());

    QTest::mouseMove(fixture_.handle(), QPoint(300, 480));  // 坑口; the panel hangs below
    const QRect panel = access().toolTipPanel()->geometry();
    QVERIFY(panel.contains(QPoint(300, 510)));
    QTest::mouseMove(fixture_.handle(), QPoint(300, 510));  // onto the panel, on 西朗
    QCOMPARE(access().toolTipText()->text(), QStringLiteral("西朗"));
    QCOMPARE(access().hoverDot()->pos(), QPoint(291, 501));
  }

  // The result label keeps the moves over it: the hover stays as it was when the pointer came.
  void movesOverTheResultLabelDoNotReachTheHover() {
    velquon::ResultLabel* tip = access().resultLabel();
    tip->setText(QStringLiteral("票价：2元\r\n里程：12.3公里"));
    tip->adjustSize();
    tip->move(290, 505);  // over the station at (300, 510)
    tip->raise();
    tip->show();
    QTest::mouseMove(fixture_.handle(), QPoint(300, 510));
    QVERIFY(access().hoverDot()->isHidden());

    tip->move(300, 480);  // the label now starts right of the pointer on 坑口
    QTest::mouseMove(fixture_.handle(), QPoint(298, 480));
    QCOMPARE(access().toolTipText()->text(), QStringLiteral("坑口"));
    const QRect panelBefore = access().toolTipPanel()->geometry();
    QTest::mouseMove(fixture_.handle(), QPoint(305, 484));  // onto the label
    QVERIFY(access().hoverDot()->isVisible());
    QCOMPARE(access().hoverDot()->pos(), QPoint(291, 471));
    QCOMPARE(access().toolTipPanel()->geometry(), panelBefore);
    QCOMPARE(access().toolTipText()->text(), QStringLiteral("坑口"));
  }

  // The option buttons keep the moves over them too.
  void movesOverTheOptionButtonsDoNotReachTheHover() {
    QTest::mouseMove(fixture_.handle(), QPoint(300, 510));
    QTest::mouseMove(fixture_.handle(), QPoint(40, 25));  // on optMilage
    QVERIFY(access().hoverDot()->isVisible());
    // A click there selects the button and is no click on the map.
    QTest::mouseClick(fixture_.handle(), Qt::LeftButton, {}, QPoint(40, 50));
    QVERIFY(access().optInterchange()->isChecked());
    QVERIFY(access().startRing()->isHidden());
    QVERIFY(access().hoverDot()->isVisible());
  }

  // A click on the result label is a click on the window: with the dot shown it selects.
  void clickOnTheResultLabelIsAWindowClick() {
    velquon::ResultLabel* tip = access().resultLabel();
    tip->setText(QStringLiteral("票价：2元"));
    tip->adjustSize();
    tip->move(300, 480);
    tip->raise();
    tip->show();
    QTest::mouseMove(fixture_.handle(), QPoint(298, 480));
    QTest::mouseClick(fixture_.handle(), Qt::LeftButton, {}, QPoint(305, 484));
    QVERIFY(tip->isHidden());
    QVERIFY(access().startRing()->isVisible());
    QCOMPARE(access().startRing()->pos(), QPoint(289, 469));
  }

  // A click on a station lands on the hover dot and passes through to the window.
  void clickThroughTheDotSelects() {
    QTest::mouseMove(fixture_.handle(), QPoint(300, 510));
    QTest::mouseClick(fixture_.handle(), Qt::LeftButton, {}, QPoint(300, 510));
    QVERIFY(access().startRing()->isVisible());
    QCOMPARE(access().startRing()->pos(), QPoint(289, 499));
    QVERIFY(access().toolTipPanel()->isHidden());
  }

 private:
  [[nodiscard]] MetroWindowTestAccess access() const { return fixture_.access(); }

  velquon::testing::WindowFixture fixture_;
  int moves_ = 0;
};

QTEST_MAIN(HoverTest)
#include "station_hover_test.moc"
