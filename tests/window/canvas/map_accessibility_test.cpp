// What a screen reader learns through Qt's accessibility: the option buttons by caption with what
// their criterion chooses, the map as a named canvas whose description follows the station under
// the pointer and the start, the result label by its whole text, and no sprite in the tree. (The
// changes are announced by Qt's own setters, QWidget::setAccessibleDescription and QLabel::setText,
// which send their events only once a screen reader has made accessibility active: the e2e case
// reads them over AT-SPI.)

#include "window/canvas/map_accessibility.h"

#include <QAccessible>
#include <QtTest>

#include "tests/support/window_fixture.h"
#include "tests/window/metro_window_test_access.h"
#include "window/canvas/sprite.h"

using velquon::MetroWindowTestAccess;

namespace {

QString Text(QObject* object, QAccessible::Text which) {
  return QAccessible::queryAccessibleInterface(object)->text(which);
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(fixture_.open());
    access().setLegPause(1);
  }
  void cleanup() { fixture_.close(); }

  void optionButtonsByCaptionAndWhatTheyChoose() {
    const QList<std::pair<QRadioButton*, velquon::RouteCriterion>> buttons{
        {access().optMilage(), velquon::RouteCriterion::Distance},
        {access().optInterchange(), velquon::RouteCriterion::Transfers},
        {access().optStation(), velquon::RouteCriterion::Stops},
        {access().optMinute(), velquon::RouteCriterion::Time}};
    for (const auto& [button, criterion] : buttons) {
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button);
      QCOMPARE(iface->role(), QAccessible::RadioButton);
      QCOMPARE(iface->text(QAccessible::Name), button->text());
      QCOMPARE(iface->text(QAccessible::Description), velquon::CriterionDescription(criterion));
      QVERIFY(!iface->text(QAccessible::Description).isEmpty());
    }
    QCOMPARE(Text(access().optMinute(), QAccessible::Name), QStringLiteral("最少用时(参考值)"));
  }

  // The map is a canvas named 线路图 holding the controls over it; no sprite is anywhere in the tree.
  void mapIsANamedCanvasWithoutSprites() {
    QAccessibleInterface* map = QAccessible::queryAccessibleInterface(access().stage());
    QCOMPARE(map->role(), QAccessible::Canvas);
    QCOMPARE(map->text(QAccessible::Name), QStringLiteral("线路图"));
    QCOMPARE(map->text(QAccessible::Description), QStringLiteral("未选起点"));
    const auto children = [map] {
      QList<QObject*> objects;
      for (int i = 0; i < map->childCount(); ++i) {
        if (map->indexOfChild(map->child(i)) != i || map->child(i)->parent() != map) return QList<QObject*>();
        objects.append(map->child(i)->object());
      }
      return objects;
    };
    // The controls over the map: the criterion buttons and the result; the search field with its
    // note and list, and the itinerary panel, join them when the rider first asks for them.
    const QList<QObject*> always{access().optMilage(), access().optInterchange(), access().optStation(),
                                 access().optMinute(), access().resultLabel()};
    QCOMPARE(children(), always);
    QTest::keyClick(fixture_.handle(), Qt::Key_I, Qt::ControlModifier);
    QTest::keyClick(fixture_.handle(), Qt::Key_F, Qt::ControlModifier);
    // Shown controls are raised, so only the set is fixed.
    const QList<QObject*> asked{fixture_.window().findChild<QObject*>(QStringLiteral("fraItinerary")),
                                fixture_.window().findChild<QObject*>(QStringLiteral("txtFindStation")),
                                fixture_.window().findChild<QObject*>(QStringLiteral("lblSearchNote")),
                                fixture_.window().findChild<QObject*>(QStringLiteral("lstFoundStations"))};
    QVERIFY(!asked.contains(nullptr));
    const QList<QObject*> now = children();
    QCOMPARE(QSet<QObject*>(now.begin(), now.end()),
             QSet<QObject*>(always.begin(), always.end()) + QSet<QObject*>(asked.begin(), asked.end()));
    QTest::keyClick(fixture_.handle(), Qt::Key_Escape);
    QTest::keyClick(fixture_.handle(), Qt::Key_I, Qt::ControlModifier);
    QList<QAccessibleInterface*> open{QAccessible::queryAccessibleInterface(&fixture_.window())};
    int seen = 0;
    while (!open.isEmpty()) {
      QAccessibleInterface* node = open.takeLast();
      ++seen;
      QVERIFY2(dynamic_cast<velquon::Sprite*>(node->object()) == nullptr,
               qPrintable(node->object()->objectName()));
      for (int i = 0; i < node->childCount(); ++i) open.append(node->child(i));
    }
    QVERIFY(seen >= 7);  // the window, the map, four buttons, the result label
  }

  // The description names the station under the pointer and the start as they change.
  void mapDescriptionFollowsPointerAndStart() {
    QWindow* handle = fixture_.handle();
    QWidget* stage = access().stage();
    QTest::mouseMove(handle, {305, 514});  // 西朗
    QTRY_COMPARE(Text(stage, QAccessible::Description), QStringLiteral("指向：西朗；未选起点"));
    QTest::mouseClick(handle, Qt::LeftButton, {}, {305, 514});
    QTRY_COMPARE(Text(stage, QAccessible::Description), QStringLiteral("指向：西朗；起点：西朗"));
    QTest::mouseMove(handle, {600, 650});  // off every station
    QTRY_COMPARE(Text(stage, QAccessible::Description), QStringLiteral("起点：西朗"));
    QTest::mouseClick(handle, Qt::LeftButton, {}, {600, 650});  // drops the start
    QTRY_COMPARE(Text(stage, QAccessible::Description), QStringLiteral("未选起点"));
  }

  // After a query the result label's name is its whole text.
  void resultTextIsReadWhole() {
    QWindow* handle = fixture_.handle();
    QTest::mouseMove(handle, {310, 300});  // 西场
    QTest::mouseClick(handle, Qt::LeftButton, {}, {310, 300});
    QTest::mouseMove(handle, {440, 250});  // 小北
    QTest::mouseClick(handle, Qt::LeftButton, {}, {440, 250});
    QVERIFY(access().waitForQuery());
    const QString text = fixture_.result();
    QVERIFY(text.contains(QStringLiteral("票价： 3 元")));
    QCOMPARE(Text(access().resultLabel(), QAccessible::Name), text);
    QVERIFY(!Text(access().resultLabel(), QAccessible::Description).isEmpty());
    // The route drawn, the description names it: its ends and the criterion that chose it.
    QTRY_COMPARE(Text(access().stage(), QAccessible::Description),
                 QStringLiteral("路线：从西场到小北，最短里程"));
    // Cleared, nothing of the route is left to read: the label back to its caption alone.
    QTest::keyClick(handle, Qt::Key_Escape);
    QTRY_COMPARE(Text(access().stage(), QAccessible::Description), QStringLiteral("未选起点"));
    QCOMPARE(Text(access().resultLabel(), QAccessible::Name), QStringLiteral("票价："));
    QVERIFY(access().resultLabel()->isHidden());
  }

  // Another criterion answers the trip again, and the description follows it.
  void descriptionNamesTheCriterion() {
    QWindow* handle = fixture_.handle();
    QTest::mouseMove(handle, {310, 300});  // 西场
    QTest::mouseClick(handle, Qt::LeftButton, {}, {310, 300});
    QTest::mouseMove(handle, {440, 250});  // 小北
    QTest::mouseClick(handle, Qt::LeftButton, {}, {440, 250});
    QVERIFY(access().waitForQuery());
    access().optMinute()->click();
    QVERIFY(access().waitForQuery());
    QTRY_COMPARE(Text(access().stage(), QAccessible::Description),
                 QStringLiteral("路线：从西场到小北，最少用时(参考值)"));
  }

 private:
  [[nodiscard]] MetroWindowTestAccess access() const { return fixture_.access(); }

  velquon::testing::WindowFixture fixture_;
};

QTEST_MAIN(AccessibilityTest)
#include "map_accessibility_test.moc"
