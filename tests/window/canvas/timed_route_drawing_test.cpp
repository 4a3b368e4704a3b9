// The map draws the timed journey the result shows, on feeds with a timetable, the clock given:
// tests/data/gtfs-express (West to East by the express X every 10 minutes from 06:00 to 21:00, or
// by the local L through Mill and Nook every 15 minutes until midnight; the untimed route is the
// express) and tests/data/gtfs-timetable (Alpha to Charlie quickest with a change at Bravo, the
// journey of no change later; a walk from Alpha to Echo) and tests/data/gtfs-complex-timetable
// (Times Sq two parents joined into one station, the S into one, the 7 out of the other). Leaving at night
// the map draws the local the rider must take; choosing another journey draws it, the same animation as a new
// route; a journey of one walk is drawn as the walk; where no journey arrives no route is drawn;
// Copy takes the rows shown; the map's description says the route is by the timetable.

#include <algorithm>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QListWidget>
#include <QtTest>

#include "engine/route_stations.h"
#include "network/gtfs/feed_source.h"
#include "network/gtfs/timetable_import.h"
#include "network/loading/standard_loaders.h"
#include "tests/window/metro_window_test_access.h"

using velquon::MetroWindow;
using velquon::MetroWindowTestAccess;

namespace {

struct Feed {
  velquon::NetworkDescription network;
  std::shared_ptr<const velquon::Timetable> timetable;
};

Feed ReadFeed(const std::string& folder) {
  const std::string path = std::string(VELQUON_TEST_DATA) + "/" + folder;
  Feed feed;
  auto network = velquon::loading::ReadNetworkOrFeed(path);
  if (!std::holds_alternative<velquon::gtfs::ImportedNetwork>(network)) return feed;
  feed.network = std::get<velquon::gtfs::ImportedNetwork>(std::move(network)).network;
  auto opened = velquon::gtfs::OpenFeed(path);
  if (!std::holds_alternative<std::unique_ptr<velquon::gtfs::FeedSource>>(opened)) return feed;
  auto timetable =
      velquon::gtfs::ReadTimetable(*std::get<std::unique_ptr<velquon::gtfs::FeedSource>>(opened));
  if (std::holds_alternative<velquon::Timetable>(timetable))
    feed.timetable = std::make_shared<velquon::Timetable>(std::get<velquon::Timetable>(std::move(timetable)));
  return feed;
}

// 2027-01-04 08:00 in the feeds' zone (Europe/Paris, UTC+1 in winter).
QDateTime MondayEight() {
  return {QDate(2027, 1, 4), QTime(7, 0), Qt::UTC};
}

// The names of the stations of the path drawn, a change of line standing twice.
QStringList PathNames(MetroWindowTestAccess& access) {
  QStringList names;
  for (const velquon::StationId id :
       velquon::RouteStations(access.network(), access.state().lastAnswer->legs))
    names << QString::fromStdString(access.network().At(id).name);
  return names;
}

// The lines of the legs drawn, a walk as "walk".
QStringList LegLines(MetroWindowTestAccess& access) {
  QStringList lines;
  for (const velquon::ChosenLeg& leg : access.state().lastAnswer->legs)
    lines << (leg.walk
                  ? QStringLiteral("walk")
                  : QString::fromStdString(access.network().FindLine(access.network().KeyOf(leg.line))->id));
  return lines;
}

}  // namespace

class TimedRouteDrawingTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    express_ = ReadFeed("gtfs-express");
    QVERIFY(express_.timetable != nullptr);
    timetable_ = ReadFeed("gtfs-timetable");
    QVERIFY(timetable_.timetable != nullptr);
    complex_ = ReadFeed("gtfs-complex-timetable");
    QVERIFY(complex_.timetable != nullptr);
  }

  // By day the express, which the untimed route takes too; at 22:00 it has stopped and the map
  // draws the local through Mill and Nook, an arrow on each station but East; any time, the
  // express again.
  void drawsTheLocalWhenTheExpressHasStopped() const {
    MetroWindow window(1.0, express_.network, velquon::Language::English, express_.timetable, MondayEight);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MetroWindowTestAccess access(window);
    access.setLegPause(1);
    access.setLeavingPause(1);
    query(access, "West", "East");
    QCOMPARE(PathNames(access), QStringList({"West", "East"}));
    QCOMPARE(LegLines(access), QStringList({"X"}));
    QVERIFY(access.state().lastAnswer->timed);
    QCOMPARE(access.arrows().size(), 1U);

    auto* when = access.find<QComboBox>("cboWhen");
    when->setCurrentIndex(when->findText(QStringLiteral("Leave at")));
    QVERIFY(access.waitForRedraw());
    access.find<QDateTimeEdit>("dteWhen")->setDateTime({QDate(2027, 1, 4), QTime(22, 0), Qt::UTC});
    QVERIFY(access.waitForRedraw());
    QVERIFY2(access.resultLabel()->text().contains(QStringLiteral("board at West: L towards East")),
             qPrintable(access.resultLabel()->text()));
    QCOMPARE(PathNames(access), QStringList({"West", "Mill", "Nook", "East"}));
    QCOMPARE(LegLines(access), QStringList({"L"}));
    const std::vector<velquon::DrawnArrow> arrows = access.arrows();
    QCOMPARE(arrows.size(), 3U);
    const auto& mill = *access.network().FindByName("Mill");
    QVERIFY(std::any_of(arrows.begin(), arrows.end(), [&](const velquon::DrawnArrow& arrow) {
      return arrow.shown && arrow.left + 10 == mill.x && arrow.top + 10 == mill.y;
    }));
    QVERIFY(access.endSprite()->isVisible());
    QVERIFY(access.goSprite()->isVisible());

    when->setCurrentIndex(when->findText(QStringLiteral("Any time")));
    QVERIFY(access.waitForRedraw());
    QVERIFY(!access.state().lastAnswer->timed);
    QCOMPARE(PathNames(access), QStringList({"West", "East"}));
    QCOMPARE(access.arrows().size(), 1U);
  }

  // The model numbers its stations by its lines, not by the order the description lists them in:
  // listed the other way round, West is still found in the timetable as West, and East as East.
  void findsTheStationsWhateverTheirOrderInTheDescription() const {
    velquon::NetworkDescription reversed = express_.network;
    std::reverse(reversed.stations.begin(), reversed.stations.end());
    MetroWindow window(1.0, reversed, velquon::Language::English, express_.timetable, MondayEight);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MetroWindowTestAccess access(window);
    access.setLegPause(1);
    QVERIFY(access.network().FindByName("West")->id != velquon::StationId(3));
    query(access, "West", "East");
    QVERIFY2(access.resultLabel()->text().contains(QStringLiteral("board at West: X towards East")),
             qPrintable(access.resultLabel()->text()));
    QCOMPARE(PathNames(access), QStringList({"West", "East"}));
  }

  // The quickest changes at Bravo, drawn with Bravo twice (the change of line); the journey of no
  // change chosen with Ctrl+J is drawn anew, as a new route is: the map busy, then one ride. Copy
  // takes the rows the result shows.
  void drawsTheJourneyChosen() const {
    MetroWindow window(1.0, timetable_.network, velquon::Language::English, timetable_.timetable,
                       MondayEight);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MetroWindowTestAccess access(window);
    access.setLegPause(1);
    access.setLeavingPause(1);
    query(access, "Alpha", "Charlie");
    QCOMPARE(PathNames(access), QStringList({"Alpha", "Bravo", "Bravo", "Charlie"}));
    QCOMPARE(LegLines(access), QStringList({"R1", "R2"}));

    QSignalSpy chosen(&access.flow(), &velquon::QueryFlow::RouteChosen);
    QSignalSpy busy(&access.flow(), &velquon::QueryFlow::BusyChanged);
    QTest::keyClick(window.windowHandle(), Qt::Key_J, Qt::ControlModifier);
    QTest::keyClick(access.find<QComboBox>("cboJourney"), Qt::Key_Down);
    QVERIFY(access.waitForRedraw());
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(busy.count(), 2);  // busy while drawn, then not
    QCOMPARE(PathNames(access), QStringList({"Alpha", "Bravo", "Charlie"}));
    QCOMPARE(LegLines(access), QStringList({"R1"}));
    QCOMPARE(access.find<QComboBox>("cboJourney")->currentIndex(), 1);

    QGuiApplication::clipboard()->clear();
    QTest::keyClick(window.windowHandle(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("Leave 2027-01-04 08:00, arrive 08:40, 40 min, changes: 0\n"
                            "08:00  board at Alpha: 1 towards Charlie (wait 0 min)\n"
                            "08:40  alight at Charlie\n"));
    QVERIFY(window.findChild<QWidget*>(QStringLiteral("stage"))
                ->accessibleDescription()
                .endsWith(QStringLiteral("from Alpha to Charlie, by the timetable")));
  }

  // Alpha to Echo is one walk of a minute: drawn as the walk, an arrow and END, and the walk's
  // line on the map.
  void drawsAJourneyOfOneWalk() const {
    MetroWindow window(1.0, timetable_.network, velquon::Language::English, timetable_.timetable,
                       MondayEight);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MetroWindowTestAccess access(window);
    access.setLegPause(1);
    query(access, "Alpha", "Echo");
    QVERIFY2(access.resultLabel()->text().contains(QStringLiteral("walk to Echo")),
             qPrintable(access.resultLabel()->text()));
    QCOMPARE(PathNames(access), QStringList({"Alpha", "Echo"}));
    QCOMPARE(LegLines(access), QStringList({"walk"}));
    QCOMPARE(access.arrows().size(), 1U);
    QCOMPARE(access.stage()->Walks().size(), 1U);
  }

  // Arriving by a time no journey reaches, the map shows no route, as the result says, and the
  // itinerary open the same line.
  void drawsNothingWhereNoJourneyArrives() const {
    MetroWindow window(1.0, timetable_.network, velquon::Language::English, timetable_.timetable,
                       MondayEight);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MetroWindowTestAccess access(window);
    access.setLegPause(1);
    access.setLeavingPause(1);
    QTest::keyClick(window.windowHandle(), Qt::Key_I, Qt::ControlModifier);
    query(access, "Alpha", "Charlie");
    auto* when = access.find<QComboBox>("cboWhen");
    when->setCurrentIndex(when->findText(QStringLiteral("Arrive by")));
    access.find<QDateTimeEdit>("dteWhen")->setDateTime({QDate(2027, 1, 1), QTime(6, 20), Qt::UTC});
    QVERIFY(access.waitForRedraw());
    QVERIFY(access.resultLabel()->text().startsWith(QStringLiteral("No journey")));
    auto* rows = access.find<QListWidget>("lstItinerary");
    QVERIFY(rows != nullptr && rows->isVisible());
    QCOMPARE(rows->count(), 1);
    QVERIFY(rows->item(0)->text().startsWith(QStringLiteral("No journey")));
    QVERIFY(access.state().lastAnswer->legs.empty());
    QVERIFY(access.arrows().empty());
    QVERIFY(!access.endSprite()->isVisible());
    QVERIFY(!access.goSprite()->isVisible());
  }

  // Charlie to Bravo changes from the S to the 7 within Times Sq, whose two parents the network
  // and the timetable join alike: the map draws the timed journey (08:00 to 08:10, the change's
  // five minutes missing the 7 of 08:06), not the untimed route in its place.
  void drawsAJourneyThatChangesWithinAComplex() const {
    MetroWindow window(1.0, complex_.network, velquon::Language::English, complex_.timetable, MondayEight);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MetroWindowTestAccess access(window);
    access.setLegPause(1);
    query(access, "Charlie", "Bravo");
    QVERIFY(access.state().lastAnswer->timed);
    QCOMPARE(PathNames(access), QStringList({"Charlie", "Times Sq", "Times Sq", "Bravo"}));
    QCOMPARE(LegLines(access), QStringList({"S", "7"}));
    QCOMPARE(access.state().lastAnswer->choice.chosenMinutes, 10);
    QVERIFY2(access.resultLabel()->text().contains(QStringLiteral("board at Times Sq: 7 towards Bravo")),
             qPrintable(access.resultLabel()->text()));
  }

 private:
  static void query(MetroWindowTestAccess& access, const char* from, const char* to) {
    access.clickOn(access.network().FindByName(from)->id);
    access.clickOn(access.network().FindByName(to)->id);
    QVERIFY(access.waitForQuery());
  }

  Feed express_;
  Feed timetable_;
  Feed complex_;
};

QTEST_MAIN(TimedRouteDrawingTest)
#include "timed_route_drawing_test.moc"
