// The rider's commands beyond a click, driven through the window's native window as the platform
// delivers keys and the pointer: the re-route, the return trip, Escape, the right-click menu, the
// keys swallowed while a route is drawn, Tab and the double click.

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QtTest>

#include "engine/result_text.h"
#include "engine/route_engine.h"
#include "tests/support/window_fixture.h"
#include "tests/window/metro_window_test_access.h"

using velquon::MapPhase;
using velquon::MetroWindowTestAccess;
using velquon::RouteCriterion;

namespace {

const QPoint kXiLang(300, 510);          // 西朗
const QPoint kXiChang(310, 300);         // 西场
const QPoint kXiaoBei(440, 250);         // 小北
const QPoint kBaiYunDaDaoBei(530, 110);  // 白云大道北
const QPoint kKuiQiLu(30, 660);          // 魁奇路
const QPoint kJinZhou(940, 660);         // 金洲
const QPoint kEmptyMap(900, 300);

std::string Key(QPoint p) {
  return "(" + std::to_string(p.x()) + "," + std::to_string(p.y()) + ")";
}

}  // namespace

class RiderCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(fixture_.open());
    QTest::mouseMove(fixture_.handle(), kEmptyMap);
  }
  void init() {
    access().setLegPause(1);
    fixture_.clickAt(kEmptyMap);
    access().optMilage()->setChecked(true);
    QCOMPARE(access().state().phase, MapPhase::Idle);
  }
  void cleanupTestCase() { fixture_.close(); }

  // Under 最短里程 西朗 -> 白云大道北 changes twice; choosing 最少换乘 draws it with one change.
  void rerouteOnAnotherCriterion() {
    fixture_.query(kXiLang, kBaiYunDaDaoBei);
    QCOMPARE(access().shownMarkers(), (std::vector<int>{1, 10}));
    fixture_.clickAt(access().optInterchange()->geometry().center());
    QVERIFY(access().state().Busy());
    QVERIFY(access().waitForQuery());
    expectShown(kXiLang, kBaiYunDaDaoBei, RouteCriterion::Transfers);
    QCOMPARE(access().shownMarkers(), std::vector<int>{4});
  }

  // With no route shown, a criterion only chooses: nothing is drawn.
  void noRerouteWithoutARoute() {
    fixture_.clickAt(kXiChang);
    fixture_.clickAt(access().optStation()->geometry().center());
    QCOMPARE(access().state().phase, MapPhase::StartSelected);
    QVERIFY(access().startRing()->isVisible());
  }

  void returnTrip() {
    fixture_.query(kXiChang, kXiaoBei);
    key(Qt::Key_R, Qt::ControlModifier);
    QVERIFY(access().state().Busy());
    QVERIFY(access().waitForQuery());
    expectShown(kXiaoBei, kXiChang, RouteCriterion::Distance);
  }

  // A start alone has no trip to turn round; the key leaves it selected, and an empty map empty.
  void returnTripNeedsARoute() {
    key(Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(access().state().phase, MapPhase::Idle);
    fixture_.clickAt(kXiChang);
    key(Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(access().state().phase, MapPhase::StartSelected);
    QVERIFY(access().startRing()->isVisible());
  }

  void escapeClearsAsTheEmptyMapsClick() {
    fixture_.query(kXiLang, kBaiYunDaDaoBei);
    key(Qt::Key_Escape);
    QCOMPARE(access().state().phase, MapPhase::Idle);
    expectCleanMap();
    fixture_.clickAt(kXiChang);
    key(Qt::Key_Escape);
    QCOMPARE(access().state().phase, MapPhase::Idle);
    QVERIFY(access().startRing()->isHidden());
  }

  // While a route is drawn the keys but Escape do nothing, as the clicks do: the route drawn is
  // the one asked for, and no menu opens.
  void keysSwallowedWhileDrawing() {
    access().setLegPause(200);
    fixture_.clickAt(kXiLang);
    fixture_.clickAt(kBaiYunDaDaoBei);
    QVERIFY(access().state().Busy());
    QSignalSpy swapped(access().find<QAction>("actSwap"), &QAction::triggered);
    QSignalSpy found(access().find<QAction>("actFindStation"), &QAction::triggered);
    QSignalSpy copied(access().find<QAction>("actCopy"), &QAction::triggered);
    key(Qt::Key_F, Qt::ControlModifier);
    key(Qt::Key_R, Qt::ControlModifier);
    key(Qt::Key_C, Qt::ControlModifier);
    key(Qt::Key_Tab);
    QTest::mouseClick(fixture_.handle(), Qt::RightButton, {}, kXiChang);
    QVERIFY(fixture_.window().findChild<QMenu*>(QStringLiteral("mapMenu")) == nullptr);
    QCOMPARE(swapped.size() + found.size() + copied.size(), 0);  // no action saw its key
    QVERIFY(access().state().Busy());
    QVERIFY(access().waitForQuery());
    expectShown(kXiLang, kBaiYunDaDaoBei, RouteCriterion::Distance);
  }

  // 魁奇路 -> 金洲 draws 46 arrows, over nine seconds at the usual pause. Escape during the drawing
  // draws the rest at once: the same sprites as the whole drawing, the result, the end state. A
  // click and a close request just before it are refused as always.
  void escapeDrawsTheRestAtOnce() {
    access().setLegPause(1);
    fixture_.query(kKuiQiLu, kJinZhou);
    const std::vector<velquon::DrawnArrow> whole = access().arrows();
    QCOMPARE(whole.size(), std::size_t{46});
    fixture_.clickAt(kEmptyMap);

    access().setLegPause(200);
    fixture_.clickAt(kKuiQiLu);
    fixture_.clickAt(kJinZhou);
    QTest::qWait(450);  // three legs
    QVERIFY(access().state().Busy());
    const std::size_t before = access().arrows().size();
    QVERIFY2(before >= 2 && before < 10, qPrintable(QString::number(before)));
    fixture_.clickAt(kXiChang);
    QCloseEvent close;
    QCoreApplication::sendEvent(&fixture_.window(), &close);
    QVERIFY(!close.isAccepted());
    key(Qt::Key_Escape);
    QVERIFY(!access().state().Busy());
    QCOMPARE(access().arrows(), whole);
    expectShown(kKuiQiLu, kJinZhou, RouteCriterion::Distance);
    QCOMPARE(fixture_.window().cursor().shape(), Qt::ArrowCursor);
    key(Qt::Key_Escape);  // then the map is cleared as ever
    QCOMPARE(access().state().phase, MapPhase::Idle);
    expectCleanMap();
  }

  // On a station: its two commands, then the five of anywhere and the map's zoom, each with its key.
  void menuOnAStation() {
    QMenu* menu = openMenuAt(kXiChang);
    QVERIFY(menu != nullptr);
    QStringList captions;
    for (const QAction* action : menu->actions()) {
      if (!action->isSeparator())
        captions << action->text() + QLatin1Char('|') + action->shortcut().toString();
    }
    QCOMPARE(captions, (QStringList{QStringLiteral("从这里出发|"), QStringLiteral("到这里去|"),
                                    QStringLiteral("交换起点和终点|Ctrl+R"), QStringLiteral("行程|Ctrl+I"),
                                    QStringLiteral("复制|Ctrl+C"), QStringLiteral("清除|Esc"),
                                    QStringLiteral("查找车站|Ctrl+F"), QStringLiteral("放大|+"),
                                    QStringLiteral("缩小|-"), QStringLiteral("全图|0")}));
    for (const QAction* action : menu->actions()) QVERIFY(action->isShortcutVisibleInContextMenu());
    QVERIFY(!access().find<QAction>("actGoHere")->isEnabled());  // no start yet
    trigger(menu, "actStartHere");
    QCOMPARE(access().state().phase, MapPhase::StartSelected);
    QCOMPARE(access().startRing()->pos(), kXiChang - QPoint(11, 11));
    // From the start, another station's menu goes there.
    menu = openMenuAt(kXiaoBei);
    QVERIFY(access().find<QAction>("actGoHere")->isEnabled());
    trigger(menu, "actGoHere");
    QVERIFY(access().waitForQuery());
    expectShown(kXiChang, kXiaoBei, RouteCriterion::Distance);
  }

  // Start here replaces a start already chosen, and clears a route shown.
  void startHereClearsWhatIsShown() {
    fixture_.query(kXiLang, kBaiYunDaDaoBei);
    trigger(openMenuAt(kXiChang), "actStartHere");
    expectCleanMap();
    QCOMPARE(access().state().start, access().network().FindByKey(Key(kXiChang))->id);
    trigger(openMenuAt(kXiaoBei), "actStartHere");
    QCOMPARE(access().state().phase, MapPhase::StartSelected);
    QCOMPARE(access().startRing()->pos(), kXiaoBei - QPoint(11, 11));
    // The start's own menu cannot go to itself.
    openMenuAt(kXiaoBei)->close();
    QVERIFY(!access().find<QAction>("actGoHere")->isEnabled());
  }

  void menuOffEveryStation() {
    QMenu* menu = openMenuAt(kEmptyMap);
    QVERIFY(menu != nullptr);
    QVERIFY(!menu->actions().contains(access().find<QAction>("actStartHere")));
    QCOMPARE(menu->actions().size(), 9);  // five commands, a separator, three zooms
    menu->close();
  }

  // Tab goes from the map to the option buttons; the arrow keys and Space then choose among them.
  void tabReachesTheOptionButtons() {
    fixture_.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fixture_.window()));
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    key(Qt::Key_Tab);
    const QList<QRadioButton*> buttons{access().optMilage(), access().optInterchange(), access().optStation(),
                                       access().optMinute()};
    auto* focused = qobject_cast<QRadioButton*>(QApplication::focusWidget());
    QVERIFY(buttons.contains(focused));
    key(focused == access().optMinute() ? Qt::Key_Up : Qt::Key_Down);
    QVERIFY(QApplication::focusWidget() != focused);
    key(Qt::Key_Space);
    QVERIFY(qobject_cast<QRadioButton*>(QApplication::focusWidget())->isChecked());
  }

  // A double click on a station is one click: the start is selected and stays.
  void doubleClickIsOneClick() {
    QTest::mouseMove(fixture_.handle(), kXiChang);
    QTest::mouseDClick(fixture_.handle(), Qt::LeftButton, {}, kXiChang);
    QCOMPARE(access().state().phase, MapPhase::StartSelected);
    QVERIFY(access().startRing()->isVisible());
  }

 private:
  MetroWindowTestAccess access() const { return fixture_.access(); }
  void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(fixture_.handle(), k, modifiers);
  }
  // A right click as the platform delivers it; the menu it opens.
  QMenu* openMenuAt(QPoint p) {
    QTest::mouseMove(fixture_.handle(), p);
    QTest::mouseClick(fixture_.handle(), Qt::RightButton, {}, p);
    QMenu* menu = nullptr;
    [&] {
      QTRY_VERIFY((menu = fixture_.window().findChild<QMenu*>(QStringLiteral("mapMenu"))) != nullptr);
    }();
    return menu;
  }
  void trigger(QMenu* menu, const char* action) {
    QVERIFY(menu != nullptr);
    QAction* chosen = access().find<QAction>(action);
    QVERIFY(menu->actions().contains(chosen));
    menu->close();
    chosen->trigger();
    QTRY_VERIFY(fixture_.window().findChild<QMenu*>(QStringLiteral("mapMenu")) == nullptr);
  }

  void expectShown(QPoint from, QPoint to, RouteCriterion criterion) {
    const velquon::RouteAnswer answer =
        velquon::RouteEngine(access().network()).Answer(Key(from), Key(to), criterion);
    QCOMPARE(access().state().phase, MapPhase::ShowingRoute);
    QCOMPARE(access().state().lastAnswer->choice.chosenPath, answer.choice.chosenPath);
    QCOMPARE(access().endSprite()->pos(), to - QPoint(15, 9));
    QVERIFY(access().resultLabel()->isVisible());
    QCOMPARE(fixture_.result(),
             QString::fromStdString(velquon::BuildResultText(access().network().Fare(), answer.choice,
                                                             access().network().FindByKey(Key(from))->id,
                                                             access().network().FindByKey(Key(to))->id)));
  }
  void expectCleanMap() {
    QVERIFY(access().arrows().empty());
    QVERIFY(access().goSprite()->isHidden());
    QVERIFY(access().endSprite()->isHidden());
    QVERIFY(access().resultLabel()->isHidden());
    QVERIFY(access().shownMarkers().empty());
  }

  velquon::testing::WindowFixture fixture_;
};

QTEST_MAIN(RiderCommandsTest)
#include "rider_commands_test.moc"
