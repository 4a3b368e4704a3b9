// The window on a network read from a file: three lines meeting at one station and a part no ride
// joins, queried with real clicks; the answer comes from the loaded network, and a query between
// the parts says that no route joins them. The map is drawn from the loaded network, and its
// Latin names are found as a rider types them.

#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

#include "engine/result_text.h"
#include "tests/support/window_fixture.h"
#include "tests/window/metro_window_test_access.h"

using velquon::MetroWindowTestAccess;

namespace {

// Stations clear of the controls at the top left and the result text below them.
constexpr std::string_view kNetwork = R"(format = 1
name = "Three"
[map]
width = 988
height = 701
[fare]
kind = "flat"
flat-yuan = 2
[[station]]
id = "hub"
name = "Hub"
position = [500, 400]
[[station]]
id = "n"
name = "North"
position = [500, 200]
[[station]]
id = "e"
name = "East {Hall}(1,2)|x, y"
position = [700, 400]
[[station]]
id = "s"
name = "South"
position = [500, 600]
[[station]]
id = "i1"
name = "Isle"
position = [850, 150]
[[station]]
id = "i2"
name = "Islet"
position = [900, 150]
[[line]]
id = "red"
name = "Red"
colour = "#ff0000"
stops = [["n", 900, 2], ["hub"]]
[[line]]
id = "green"
name = "Green"
colour = "#00ff00"
stops = [["hub", 900, 2], ["e"]]
[[line]]
id = "blue"
name = "Blue"
colour = "#0000ff"
stops = [["s", 900, 2], ["hub"]]
[[line]]
id = "isle"
name = "Isle"
colour = "#888888"
stops = [["i1", 500, 1], ["i2"]]
)";

// Two lines joined only by a walk from Cross to Dale, 100 pixels apart on the map.
constexpr std::string_view kWalkNetwork = R"(format = 1
name = "Walk"
[map]
width = 988
height = 701
[fare]
kind = "flat"
flat-yuan = 2
[[station]]
id = "a"
name = "Aston"
position = [400, 300]
[[station]]
id = "c"
name = "Cross"
position = [500, 300]
[[station]]
id = "d"
name = "Dale"
position = [600, 400]
[[station]]
id = "f"
name = "Firth"
position = [700, 400]
[[line]]
id = "red"
name = "Red"
colour = "#ff0000"
stops = [["a", 1000, 2], ["c"]]
[[line]]
id = "blue"
name = "Blue"
colour = "#0000ff"
stops = [["d", 1000, 2], ["f"]]
[[walk]]
between = ["c", "d"]
metres = 300
minutes = 5
)";

const QPoint kNorth(500, 200);
const QPoint kEast(700, 400);
const QPoint kIsle(850, 150);
const QPoint kEmptyMap(300, 650);

}  // namespace

class LoadedNetworkTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(fixture_.openToml(kNetwork));
    access().setLegPause(1);
  }
  void init() { fixture_.clickAt(kEmptyMap); }
  void cleanupTestCase() { fixture_.close(); }

  // The map is the loaded network's, drawn at start-up: its lines in their colours, no built-in map.
  void showsTheLoadedNetworksMap() {
    const QImage shot = access().stage()->grab().toImage();
    QCOMPARE(shot.pixelColor(500, 300), QColor(255, 0, 0));  // Red, between North and Hub
    QCOMPARE(shot.pixelColor(600, 400), QColor(0, 255, 0));  // Green, between Hub and East
    QCOMPARE(shot.pixelColor(300, 510), QColor(Qt::white));  // where the built-in map has 西朗
  }

  void changesAtTheStationWhereThreeLinesMeet() {
    QCOMPARE(access().network().Stations().size(), std::size_t{6});
    fixture_.query(kNorth, kEast);
    QCOMPARE(access().state().lastAnswer->choice.chosenTransfers, std::int16_t{1});
    QVERIFY(fixture_.result().startsWith(QStringLiteral("票价： 2 元")));
  }

  // A name keeps every character, the marks a point key or a list is written with among them.
  void namesStationsWithEveryCharacterOfTheirNames() {
    QTest::mouseMove(fixture_.handle(), kEast);
    QCOMPARE(access().toolTipText()->text(), QStringLiteral("East {Hall}(1,2)|x, y"));
    QCOMPARE(access().network().FindByFileId("e")->name, std::string("East {Hall}(1,2)|x, y"));
    QTest::mouseMove(fixture_.handle(), kEmptyMap);
  }

  void saysNoRouteJoinsTwoParts() {
    fixture_.query(kNorth, kIsle);
    QCOMPARE(fixture_.result(), QString::fromStdString(velquon::NoRouteText()));
  }

  // In any case, by the start of a word: the search field lists what velquon-route would take.
  void findsLatinNamesAsRidersTypeThem() {
    QTest::keyClick(fixture_.handle(), Qt::Key_F, Qt::ControlModifier);
    auto* field = access().find<QLineEdit>("txtFindStation");
    auto* list = access().find<QListWidget>("lstFoundStations");
    QVERIFY(field->isVisible());
    QTest::keyClicks(field, "is");
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), QStringLiteral("Isle"));
    QCOMPARE(list->item(1)->text(), QStringLiteral("Islet"));
    field->clear();
    QTest::keyClicks(field, "nor");
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->item(0)->text(), QStringLiteral("North"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(access().state().phase, velquon::MapPhase::StartSelected);
    QTest::keyClick(field, Qt::Key_Escape);
  }

  // Last: a second window takes the drawn pictures over from the first while it lives.
  // A walk in the route shown is a grey line from the one station to the other, over the map's
  // white between them; it goes with the route.
  void drawsAWalkAsALineToTheOtherStation() {
    velquon::testing::WindowFixture walking;
    QVERIFY(walking.openToml(kWalkNetwork));
    const MetroWindowTestAccess walkingAccess = walking.access();
    walkingAccess.setLegPause(1);
    walking.query(QPoint(400, 300), QPoint(700, 400));
    const std::vector<QLineF>& walks = walkingAccess.stage()->Walks();
    QCOMPARE(walks.size(), std::size_t{1});
    QCOMPARE(walks[0], QLineF(500, 300, 600, 400));
    const auto greyAlongTheWalk = [&] {
      const QImage shot = walkingAccess.stage()->grab().toImage();
      int grey = 0;
      for (int t = 15; t <= 85; ++t) {
        const QColor c = shot.pixelColor(500 + t, 300 + t);
        if (c.red() == c.green() && c.green() == c.blue() && c.red() < 160) ++grey;
      }
      return grey;
    };
    QVERIFY2(greyAlongTheWalk() > 20, qPrintable(QString::number(greyAlongTheWalk())));
    walking.clickAt({300, 650});  // the empty map: the route and its walk go
    QVERIFY(walkingAccess.stage()->Walks().empty());
    QCOMPARE(greyAlongTheWalk(), 0);
  }

 private:
  MetroWindowTestAccess access() const { return fixture_.access(); }

  velquon::testing::WindowFixture fixture_;
};

QTEST_MAIN(LoadedNetworkTest)
#include "metro_window_loaded_network_test.moc"
