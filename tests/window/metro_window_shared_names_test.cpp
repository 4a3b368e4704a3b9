// The window on a network whose stations share names and lie a few pixels apart, as a real feed's
// do at zoom 1: the pointer takes the nearest station, the search list tells stations of one name
// apart by their lines, a listed row typed back finds its station, and a complex is one station.

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

#include "tests/support/window_fixture.h"
#include "tests/window/metro_window_test_access.h"

using velquon::MetroWindowTestAccess;

namespace {

// Two 86 St six pixels apart, their hit boxes overlapping; the one on line 1 comes first in scan
// order. Hub is a complex of two platforms, one for each line; the two long names need a wider list.
constexpr std::string_view kNetwork = R"(format = 1
name = "Shared"
language = "en"
[map]
width = 988
height = 701
[[station]]
id = "86-1"
name = "86 St"
position = [500, 400]
[[station]]
id = "86-q"
name = "86 St"
position = [506, 400]
[[station]]
id = "n"
name = "North"
position = [500, 200]
[[station]]
id = "hub"
name = "Hub"
position = [700, 400]
platforms = [{ id = "hub-q", lines = ["q"] }]
changes = [{ between = ["hub", "hub-q"], minutes = 3 }]
[[station]]
id = "gc-1"
name = "Grand Central-42 St Lower Concourse"
position = [800, 400]
[[station]]
id = "gc-q"
name = "Grand Central-42 St Lower Concourse"
position = [800, 500]
[[line]]
id = "1"
name = "1"
colour = "#ee352e"
stops = [["n", 900, 2], ["86-1", 900, 2], ["hub", 900, 2], ["gc-1"]]
[[line]]
id = "q"
name = "Q"
colour = "#fccc0a"
stops = [["86-q", 900, 2], ["hub", 900, 2], ["gc-q"]]
)";

}  // namespace

class SharedNamesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(fixture_.openToml(kNetwork)); }
  void cleanupTestCase() { fixture_.close(); }

  // Both boxes hold the points between the stations: the nearer station wins, not the first.
  void thePointerTakesTheNearestStation_data() {
    QTest::addColumn<QPointF>("pointer");
    QTest::addColumn<QString>("key");
    QTest::newRow("on the first") << QPointF(500, 400) << QStringLiteral("(500,400)");
    QTest::newRow("nearer the first") << QPointF(502.9, 401) << QStringLiteral("(500,400)");
    QTest::newRow("nearer the second") << QPointF(503.1, 401) << QStringLiteral("(506,400)");
    QTest::newRow("on the second") << QPointF(506, 400) << QStringLiteral("(506,400)");
    QTest::newRow("right of the second alone") << QPointF(514, 400) << QStringLiteral("(506,400)");
    QTest::newRow("left of the first alone") << QPointF(492, 392) << QStringLiteral("(500,400)");
  }
  void thePointerTakesTheNearestStation() {
    QFETCH(QPointF, pointer);
    QFETCH(QString, key);
    const velquon::StationId id = access().hover().HoverTest(pointer);
    QVERIFY(id.valid());
    QCOMPARE(QString::fromStdString(access().network().At(id).key), key);
    // The tooltip tells the two apart as the search list does.
    QCOMPARE(access().toolTipText()->text(),
             key == QStringLiteral("(500,400)") ? QStringLiteral("86 St [1]") : QStringLiteral("86 St [Q]"));
  }

  // The list tells the two 86 St apart by their lines; a row typed back finds its station first.
  void theSearchListShowsSharedNamesWithTheirLines() {
    QTest::keyClick(fixture_.handle(), Qt::Key_F, Qt::ControlModifier);
    auto* field = access().find<QLineEdit>("txtFindStation");
    auto* list = access().find<QListWidget>("lstFoundStations");
    QVERIFY(field->isVisible());
    QTest::keyClicks(field, "86");
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), QStringLiteral("86 St [1]"));
    QCOMPARE(list->item(1)->text(), QStringLiteral("86 St [Q]"));
    QCOMPARE(list->width(), field->width());  // short rows: the list keeps the field's width
    // Rows longer than the field widen the list so their lines show.
    field->clear();
    QTest::keyClicks(field, "grand");
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(1)->text(), QStringLiteral("Grand Central-42 St Lower Concourse [Q]"));
    QVERIFY(list->width() > field->width());
    QVERIFY(list->sizeHintForColumn(0) <= list->viewport()->width());
    field->clear();
    QTest::keyClicks(field, "86 St [Q]");
    QVERIFY(list->count() >= 1);
    QCOMPARE(list->item(0)->text(), QStringLiteral("86 St [Q]"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(access().state().phase, velquon::MapPhase::StartSelected);
    QCOMPARE(access().network().At(access().state().start).key, std::string("(506,400)"));
    QTest::keyClick(field, Qt::Key_Escape);
  }

  // The complex is one station: one name in the list, both lines at it.
  void aComplexIsOneStation() {
    QCOMPARE(access().network().Stations().size(), std::size_t{6});
    const velquon::Station* hub = access().network().FindByName("Hub");
    QVERIFY(hub != nullptr);
    QCOMPARE(hub->lines.size(), std::size_t{2});
  }

 private:
  MetroWindowTestAccess access() const { return fixture_.access(); }

  velquon::testing::WindowFixture fixture_;
};

QTEST_MAIN(SharedNamesTest)
#include "metro_window_shared_names_test.moc"
