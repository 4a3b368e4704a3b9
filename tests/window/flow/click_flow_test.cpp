// The click flow, driven by real pointer moves and clicks on the window: select, deselect, drop,
// query, the busy state, the result label, and a clean map for every new query.

#include <algorithm>
#include <optional>

#include <QImage>
#include <QPointer>
#include <QtTest>

#include "engine/result_text.h"
#include "engine/route_engine.h"
#include "tests/support/window_fixture.h"
#include "tests/window/metro_window_test_access.h"

using velquon::MetroWindowTestAccess;
using velquon::RouteCriterion;

namespace {

// Stations by their point keys.
const QPoint kXiLang(300, 510);          // 西朗, lines 1 and 90
const QPoint kKengKou(300, 480);         // 坑口
const QPoint kXiChang(310, 300);         // 西场
const QPoint kXiaoBei(440, 250);         // 小北
const QPoint kBaiYunDaDaoBei(530, 110);  // 白云大道北
const QPoint kEmptyMap(900, 300);        // no station near

std::string Key(QPoint p) {
  return "(" + std::to_string(p.x()) + "," + std::to_string(p.y()) + ")";
}

// The centres of the arrows a route path must get: one per leg that is not zero-length.
std::vector<QPointF> ExpectedArrowCentres(const std::string& path) {
  std::vector<QPointF> points;
  for (std::size_t at = path.find('('); at != std::string::npos; at = path.find('(', at + 1)) {
    const std::size_t comma = path.find(',', at);
    const std::size_t close = path.find(')', at);
    points.emplace_back(std::stod(path.substr(at + 1, comma - at - 1)),
                        std::stod(path.substr(comma + 1, close - comma - 1)));
  }
  std::vector<QPointF> centres;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    if (points[i] != points[i + 1]) centres.push_back(points[i]);
  }
  return centres;
}

QString Describe(std::vector<QPointF> centres) {
  std::sort(centres.begin(), centres.end(),
            [](QPointF a, QPointF b) { return a.x() != b.x() ? a.x() < b.x() : a.y() < b.y(); });
  QStringList parts;
  for (const QPointF c : centres) parts << QStringLiteral("%1,%2").arg(c.x()).arg(c.y());
  return parts.join(QLatin1Char(' '));
}

}  // namespace

class ClickFlowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(fixture_.open());
    moveTo(kEmptyMap);
    QVERIFY(access().hoverDot()->isHidden());
  }
  void init() {
    access().setLegPause(1);
    // Back to idle on a clean map: a click off every station clears it and drops any start. Then
    // the default criterion, which with a route still shown would draw it again.
    fixture_.clickAt(kEmptyMap);
    access().optMilage()->setChecked(true);
  }
  void cleanupTestCase() { fixture_.close(); }

  // Each row starts after a query, so the map shows a route and the result label.
  void stateTable_data() {
    QTest::addColumn<bool>("startSelected");  // the start 西朗 selected before the click
    QTest::addColumn<QPoint>("clicked");
    QTest::addColumn<bool>("ringShown");
    QTest::addColumn<bool>("queried");
    QTest::newRow("idle, off every station") << false << kEmptyMap << false << false;
    QTest::newRow("idle, on a station") << false << kXiLang << true << false;
    QTest::newRow("start selected, same station") << true << kXiLang << false << false;
    QTest::newRow("start selected, off every station") << true << kEmptyMap << false << false;
    QTest::newRow("start selected, other station") << true << kKengKou << false << true;
  }
  void stateTable() {
    QFETCH(bool, startSelected);
    QFETCH(QPoint, clicked);
    QFETCH(bool, ringShown);
    QFETCH(bool, queried);

    fixture_.query(kXiChang, kXiaoBei);
    QVERIFY(access().resultLabel()->isVisible());
    QVERIFY(!access().arrows().empty());
    if (startSelected) {
      fixture_.clickAt(kXiLang);
      QVERIFY(access().startRing()->isVisible());
    }

    fixture_.clickAt(clicked);
    QVERIFY(access().waitForQuery());

    QCOMPARE(access().startRing()->isVisible(), ringShown);
    if (ringShown) QCOMPARE(access().startRing()->pos(), QPoint(289, 499));  // 2 up and left of the dot
    QVERIFY(access().toolTipPanel()->isHidden());                            // until the pointer moves again
    QCOMPARE(access().resultLabel()->isVisible(), queried);
    if (queried) {
      expectRoute(Key(kXiLang), Key(kKengKou), RouteCriterion::Distance);
      QCOMPARE(Describe(arrowCentres()), Describe({QPointF(300, 510)}));
      QVERIFY(access().hoverDot()->isHidden());
    } else {
      expectCleanMap();
    }
  }

  // The hover dot left by the last move decides what a click on the result label means: the
  // label keeps the pointer's moves to itself.
  void clickOnResultLabel_data() {
    QTest::addColumn<QPoint>("comingFrom");
    QTest::addColumn<bool>("ringShown");
    QTest::newRow("from a station's hit box") << kXiLang + QPoint(9, -9) << true;
    QTest::newRow("from elsewhere") << kEmptyMap << false;
  }
  void clickOnResultLabel() {
    QFETCH(QPoint, comingFrom);
    QFETCH(bool, ringShown);
    fixture_.query(kXiChang, kXiaoBei);
    moveTo(comingFrom);
    const QPoint onLabel = access().resultLabel()->geometry().center();
    moveTo(onLabel);
    QCOMPARE(access().hoverDot()->isVisible(), ringShown);  // the move onto the label did not count

    fixture_.clickAt(onLabel);

    QCOMPARE(access().startRing()->isVisible(), ringShown);
    if (ringShown) QCOMPARE(access().startRing()->pos(), QPoint(289, 499));
    expectCleanMap();
  }

  // While the route is drawn: hourglass, no input reaches the window, no close, pictures keep
  // their colours. Afterwards: the end state.
  void busyStateAndEndState() {
    access().setLegPause(20);
    const QImage idle = access().stage()->grab().toImage();
    fixture_.clickAt(kXiLang);
    moveTo(kBaiYunDaDaoBei);
    fixture_.clickAt(kBaiYunDaDaoBei);  // the drawing starts: the window is busy until its end

    QVERIFY(access().state().Busy());
    QCOMPARE(access().state().phase, velquon::MapPhase::Drawing);
    const QImage busy = access().stage()->grab().toImage();
    QVERIFY(busy.copy(0, 0, 140, 115) == idle.copy(0, 0, 140, 115));          // the buttons
    QVERIFY(busy.copy(800, 100, 150, 100) == idle.copy(800, 100, 150, 100));  // the map
    QCOMPARE(fixture_.window().cursor().shape(), Qt::WaitCursor);
    QVERIFY(fixture_.window().isEnabled());
    QVERIFY(!fixture_.window().close());
    QVERIFY(!fixture_.handle()->close());
    QVERIFY(fixture_.window().isVisible());
    moveTo(kXiChang);  // another station: the hover must not follow
    fixture_.clickAt(access().optMinute()->geometry().center());
    fixture_.clickAt(kEmptyMap);                             // would drop the start if it got through
    QTest::keyClick(fixture_.handle(), Qt::Key_Down);        // would move the button selection
    QCOMPARE(access().hoverDot()->pos(), QPoint(521, 101));  // still on the destination
    QVERIFY(access().optMilage()->isChecked());
    QVERIFY(access().startRing()->isVisible());
    QVERIFY(access().state().Busy());

    QVERIFY(access().waitForQuery());
    QVERIFY(fixture_.window().isVisible());
    QCOMPARE(fixture_.window().cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(access().state().phase, velquon::MapPhase::ShowingRoute);
    QVERIFY(access().startRing()->isHidden());
    QVERIFY(access().hoverDot()->isHidden());
    QVERIFY(access().smallRing()->isHidden());
    QVERIFY(access().largeRing()->isHidden());
    QVERIFY(!access().blinkTimer()->isActive());
    QCOMPARE(access().flashPhase(), std::int16_t{0});
    QVERIFY(access().optMilage()->isChecked());
    expectRoute(Key(kXiLang), Key(kBaiYunDaDaoBei), RouteCriterion::Distance);
    // Two changes of line: at 公园前 (1 to 2) and 嘉禾望岗 (2 to 3000), flashing.
    QCOMPARE(access().shownMarkers(), (std::vector<int>{1, 10}));
    QVERIFY(access().markerFlashTimer()->isActive());
    // The result label lies above everything on the map.
    const QObjectList children = access().stage()->children();
    QCOMPARE(children.lastIndexOf(access().resultLabel()), children.size() - 1);
    // The state holds the answer, by stations.
    QVERIFY(access().state().lastAnswer.has_value());
    QCOMPARE(access().network().At(access().state().lastAnswer->start).name, std::string("西朗"));
    QCOMPARE(access().network().At(access().state().lastAnswer->destination).name, std::string("白云大道北"));
  }

  // The criterion comes from the selected option button at the time of the query; with fewest
  // transfers the route changes from line 1 to line 3 at (580,340), which shows marker 4.
  void criterionFromTheOptionButtons() {
    access().optInterchange()->setChecked(true);
    fixture_.query(kXiLang, kBaiYunDaDaoBei);
    expectRoute(Key(kXiLang), Key(kBaiYunDaDaoBei), RouteCriterion::Transfers);
    QCOMPARE(access().shownMarkers(), std::vector<int>{4});
    QCOMPARE(access().markerSprites(4)->pos(), QPoint(566, 326));
    QVERIFY(access().markerFlashTimer()->isActive());
    // Another option chosen while the route is shown answers the same trip again under it.
    fixture_.clickAt(access().optMilage()->geometry().center());
    QVERIFY(access().optMilage()->isChecked());
    QVERIFY(access().state().Busy());
    QVERIFY(access().waitForQuery());
    expectRoute(Key(kXiLang), Key(kBaiYunDaDaoBei), RouteCriterion::Distance);
    QCOMPARE(access().shownMarkers(), (std::vector<int>{1, 10}));
  }

  // The first click of the next query clears everything of the last one.
  void secondQueryStartsFromACleanMap() {
    fixture_.query(kXiLang, kBaiYunDaDaoBei);
    QTRY_VERIFY_WITH_TIMEOUT(access().turnedMarkerSprites(1)->isVisible(), 2000);  // flashing
    fixture_.clickAt(kXiChang);
    expectCleanMap();
    QVERIFY(access().startRing()->isVisible());
    fixture_.clickAt(kXiaoBei);
    QVERIFY(access().waitForQuery());
    expectRoute(Key(kXiChang), Key(kXiaoBei), RouteCriterion::Distance);
    QVERIFY(access().shownMarkers().empty());
    QVERIFY(!access().markerFlashTimer()->isActive());  // no change of line: no flashing
  }

  // Arrow copies are destroyed by the next click itself, and the window holds as many widgets
  // after each query as after the first.
  void noWidgetOutlivesItsRoute() {
    const auto countObjects = [this] { return fixture_.window().findChildren<QObject*>().size(); };
    const auto idleCount = countObjects();
    fixture_.query(kXiChang, kXiaoBei);
    const auto afterFirst = countObjects();
    QCOMPARE(afterFirst, idleCount + 3);  // three arrow copies
    for (int round = 0; round < 4; ++round) {
      fixture_.query(kXiLang, kBaiYunDaDaoBei);
      std::vector<QPointer<velquon::Sprite>> copies;
      for (const auto& [name, array] : access().arrowArrays()) {
        for (int i = 1; i <= array->HighestIndex(); ++i) copies.emplace_back(array->Element(i));
      }
      fixture_.clickAt(kEmptyMap);
      QCOMPARE(countObjects(), idleCount);
      for (const auto& copy : copies) QVERIFY(copy.isNull());
      fixture_.query(kXiChang, kXiaoBei);
      QCOMPARE(countObjects(), afterFirst);
    }
  }

  // Closing works again once the window is idle.
  void closeWhenIdle() {
    QVERIFY(fixture_.window().close());
    QVERIFY(!fixture_.window().isVisible());
  }

 private:
  MetroWindowTestAccess access() const { return fixture_.access(); }
  void moveTo(QPoint p) { QTest::mouseMove(fixture_.handle(), p); }
  // Selects the start, clicks the destination and waits for the route and its text.

  std::vector<QPointF> arrowCentres() {
    std::vector<QPointF> centres;
    for (const velquon::DrawnArrow& a : access().arrows()) {
      if (a.shown) centres.emplace_back(a.left + 10, a.top + 10);
    }
    return centres;
  }

  void expectRoute(const std::string& startKey, const std::string& destKey, RouteCriterion criterion) {
    const velquon::RouteAnswer answer =
        velquon::RouteEngine(access().network()).Answer(startKey, destKey, criterion);
    QVERIFY(!answer.choice.chosenPath.empty());
    QCOMPARE(Describe(arrowCentres()), Describe(ExpectedArrowCentres(answer.choice.chosenPath)));
    QVERIFY(access().goSprite()->isVisible());
    QVERIFY(access().endSprite()->isVisible());
    const std::string_view dest = destKey;
    const int x = std::stoi(std::string(dest.substr(1, dest.find(',') - 1)));
    const int y = std::stoi(std::string(dest.substr(dest.find(',') + 1)));
    QCOMPARE(access().endSprite()->pos(), QPoint(x - 15, y - 9));
    QVERIFY(access().resultLabel()->isVisible());
    QCOMPARE(fixture_.result(),
             QString::fromStdString(velquon::BuildResultText(access().network().Fare(), answer.choice,
                                                             access().network().FindByKey(startKey)->id,
                                                             access().network().FindByKey(destKey)->id)));
  }

  void expectCleanMap() {
    QVERIFY(access().arrows().empty());
    QVERIFY(access().goSprite()->isHidden());
    QVERIFY(access().endSprite()->isHidden());
    QVERIFY(access().resultLabel()->isHidden());
    QVERIFY(access().toolTipPanel()->isHidden());
    QVERIFY(!access().markerFlashTimer()->isActive());
    for (std::size_t i = 0; i < access().markerCount(); ++i) {
      QVERIFY(access().markerSprites(i)->isHidden());
      QVERIFY(access().turnedMarkerSprites(i)->isHidden());
    }
  }

  velquon::testing::WindowFixture fixture_;
};

QTEST_MAIN(ClickFlowTest)
#include "click_flow_test.moc"
