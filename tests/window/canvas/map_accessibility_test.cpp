// What a screen reader learns through Qt's accessibility: the option buttons by caption with what
// their criterion chooses, the map as a named canvas whose description follows the station under
// the pointer and the start, the result label by its whole text, and no sprite in the tree. (The
// changes are announced by Qt's own setters, QWidget::setAccessibleDescription and QLabel::setText,
// which send their events only once a screen reader has made accessibility active: the e2e case
// reads them over AT-SPI.)

#include "window/canvas/map_accessibility.h"

#include <memory>

#include <QAccessible>
#include <QtTest>

#include "tests/window/metro_window_test_access.h"
#include "window/canvas/sprite.h"

using velquon::MetroWindow;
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
    window_ = std::make_unique<MetroWindow>();
    access_ = std::make_unique<MetroWindowTestAccess>(*window_);
    access_->setLegPause(1);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }
  void cleanup() {
    access_.reset();
    window_.reset();
  }

  void optionButtonsByCaptionAndWhatTheyChoose() {
    const QList<std::pair<QRadioButton*, velquon::RouteCriterion>> buttons{
        {access_->optMilage(), velquon::RouteCriterion::Distance},
        {access_->optInterchange(), velquon::RouteCriterion::Transfers},
        {access_->optStation(), velquon::RouteCriterion::Stops},
        {access_->optMinute(), velquon::RouteCriterion::Time}};
    for (const auto& [button, criterion] : buttons) {
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button);
      QCOMPARE(iface->role(), QAccessible::RadioButton);
      QCOMPARE(iface->text(QAccessible::Name), button->text());
      QCOMPARE(iface->text(QAccessible::Description), velquon::CriterionDescription(criterion));
      QVERIFY(!iface->text(QAccessible::Description).isEmpty());
    }
    QCOMPARE(Text(access_->optMinute(), QAccessible::Name), QStringLiteral("最少用时(参考值)"));
  }

  // The map is a canvas named 线路图 holding the controls over it; no sprite is anywhere in the tree.
  void mapIsANamedCanvasWithoutSprites() {
    QAccessibleInterface* map = QAccessible::queryAccessibleInterface(access_->stage());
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
    const QList<QObject*> always{access_->optMilage(), access_->optInterchange(), access_->optStation(),
                                 access_->optMinute(), access_->resultLabel()};
    QCOMPARE(children(), always);
    QTest::keyClick(window_->windowHandle(), Qt::Key_I, Qt::ControlModifier);
    QTest::keyClick(window_->windowHandle(), Qt::Key_F, Qt::ControlModifier);
    // Shown controls are raised, so only the set is fixed.
    const QList<QObject*> asked{window_->findChild<QObject*>(QStringLiteral("fraItinerary")),
                                window_->findChild<QObject*>(QStringLiteral("txtFindStation")),
                                window_->findChild<QObject*>(QStringLiteral("lblSearchNote")),
                                window_->findChild<QObject*>(QStringLiteral("lstFoundStations"))};
    QVERIFY(!asked.contains(nullptr));
    const QList<QObject*> now = children();
    QCOMPARE(QSet<QObject*>(now.begin(), now.end()),
             QSet<QObject*>(always.begin(), always.end()) + QSet<QObject*>(asked.begin(), asked.end()));
    QTest::keyClick(window_->windowHandle(), Qt::Key_Escape);
    QTest::keyClick(window_->windowHandle(), Qt::Key_I, Qt::ControlModifier);
    QList<QAccessibleInterface*> open{QAccessible::queryAccessibleInterface(window_.get())};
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
    QWindow* handle = window_->windowHandle();
    QWidget* stage = access_->stage();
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
    QWindow* handle = window_->windowHandle();
    QTest::mouseMove(handle, {310, 300});  // 西场
    QTest::mouseClick(handle, Qt::LeftButton, {}, {310, 300});
    QTest::mouseMove(handle, {440, 250});  // 小北
    QTest::mouseClick(handle, Qt::LeftButton, {}, {440, 250});
    QVERIFY(access_->waitForQuery());
    const QString text = access_->resultLabel()->text();
    QVERIFY(text.contains(QStringLiteral("票价： 3 元")));
    QCOMPARE(Text(access_->resultLabel(), QAccessible::Name), text);
    QVERIFY(!Text(access_->resultLabel(), QAccessible::Description).isEmpty());
    // The route drawn, the description names it: its ends and the criterion that chose it.
    QTRY_COMPARE(Text(access_->stage(), QAccessible::Description),
                 QStringLiteral("路线：从西场到小北，最短里程"));
    // Cleared, nothing of the route is left to read: the label back to its caption alone.
    QTest::keyClick(handle, Qt::Key_Escape);
    QTRY_COMPARE(Text(access_->stage(), QAccessible::Description), QStringLiteral("未选起点"));
    QCOMPARE(Text(access_->resultLabel(), QAccessible::Name), QStringLiteral("票价："));
    QVERIFY(access_->resultLabel()->isHidden());
  }

  // Another criterion answers the trip again, and the description follows it.
  void descriptionNamesTheCriterion() {
    QWindow* handle = window_->windowHandle();
    QTest::mouseMove(handle, {310, 300});  // 西场
    QTest::mouseClick(handle, Qt::LeftButton, {}, {310, 300});
    QTest::mouseMove(handle, {440, 250});  // 小北
    QTest::mouseClick(handle, Qt::LeftButton, {}, {440, 250});
    QVERIFY(access_->waitForQuery());
    access_->optMinute()->click();
    QVERIFY(access_->waitForQuery());
    QTRY_COMPARE(Text(access_->stage(), QAccessible::Description),
                 QStringLiteral("路线：从西场到小北，最少用时(参考值)"));
  }

 private:
  std::unique_ptr<MetroWindow> window_;
  std::unique_ptr<MetroWindowTestAccess> access_;
};

QTEST_MAIN(AccessibilityTest)
#include "map_accessibility_test.moc"
