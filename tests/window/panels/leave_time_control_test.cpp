// The leaving time and the timed journeys on a feed with a timetable (tests/data/gtfs-timetable:
// line 1 from Alpha by Bravo to Charlie every 10 minutes from 06:00, line 2 from Bravo to Charlie
// every 15 with 3 minutes to change at Bravo; its calendar runs from 2027-01-01 to 2099-12-31),
// with the clock given: leaving now inside the calendar, the untimed answer and a note outside it,
// the journey with clock times and waits, the fewer-changes journey chosen, arriving by a time
// (the journey leaving last, and one that changes less and leaves earlier; a time nothing
// reaches), the keys and what a screen reader is told.

#include <algorithm>
#include <memory>
#include <variant>

#include <QAccessible>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QListWidget>
#include <QtTest>

#include "network/gtfs/feed_source.h"
#include "network/gtfs/timetable_import.h"
#include "network/loading/standard_loaders.h"
#include "tests/window/metro_window_test_access.h"

using velquon::MetroWindow;
using velquon::MetroWindowTestAccess;

namespace {

const std::string kFeed = std::string(VELQUON_TEST_DATA) + "/gtfs-timetable";

// 2027-01-04 08:00 in the feed's zone (Europe/Paris, UTC+1 in winter).
QDateTime MondayEight() {
  return {QDate(2027, 1, 4), QTime(7, 0), Qt::UTC};
}
QDateTime BeforeTheCalendar() {
  return {QDate(2026, 12, 20), QTime(7, 0), Qt::UTC};
}

}  // namespace

class LeaveTimeControlTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    auto network = velquon::loading::ReadNetworkOrFeed(kFeed);
    QVERIFY(std::holds_alternative<velquon::gtfs::ImportedNetwork>(network));
    network_ = std::get<velquon::gtfs::ImportedNetwork>(std::move(network)).network;
    auto opened = velquon::gtfs::OpenFeed(kFeed);
    QVERIFY(std::holds_alternative<std::unique_ptr<velquon::gtfs::FeedSource>>(opened));
    auto timetable =
        velquon::gtfs::ReadTimetable(*std::get<std::unique_ptr<velquon::gtfs::FeedSource>>(opened));
    QVERIFY(std::holds_alternative<velquon::Timetable>(timetable));
    timetable_ = std::make_shared<velquon::Timetable>(std::get<velquon::Timetable>(std::move(timetable)));
  }

  // Today within the calendar: leaving now is chosen, no note, the date edit waits for Leave at.
  void leavesNowWhenTodayIsInTheCalendar() {
    MetroWindow window(1.0, network_, velquon::Language::English, timetable_, MondayEight);
    MetroWindowTestAccess access(window);
    auto* when = access.find<QComboBox>("cboWhen");
    QVERIFY(when != nullptr);
    QCOMPARE(when->currentText(), QStringLiteral("Leave now"));
    QCOMPARE(when->count(), 4);
    QVERIFY(!access.find<QDateTimeEdit>("dteWhen")->isEnabled());
    QVERIFY(access.find<QLabel>("lblWhenNote")->isHidden());
    QVERIFY(access.find<QComboBox>("cboJourney")->isHidden());
  }

  // The program hands the timetable over once the window is up: the leaving time appears then, and
  // the route already shown is answered at it.
  void takesTheTimetableAfterTheWindowShows() {
    MetroWindow window(1.0, network_, velquon::Language::English, nullptr, MondayEight);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MetroWindowTestAccess access(window);
    access.setLegPause(1);
    QVERIFY(access.find<QComboBox>("cboWhen") == nullptr);
    query(access, "Alpha", "Charlie");
    QVERIFY(!access.resultLabel()->text().contains(QStringLiteral("Leave ")));
    window.UseTimetable(timetable_);
    QVERIFY(access.waitForRedraw());  // the route shown is drawn again as the journey rides
    auto* when = access.find<QComboBox>("cboWhen");
    QVERIFY(when != nullptr && when->isVisible());
    QVERIFY(access.find<QDateTimeEdit>("dteWhen")->isVisible());
    QVERIFY(access.resultLabel()->text().startsWith(QStringLiteral("Leave 2027-01-04 08:00, arrive 08:27")));
    QVERIFY(access.find<QComboBox>("cboJourney")->isVisible());
  }

  // Each station finds its timetable station by its id, whatever order the network lists its
  // stations in: here the reverse of the order the model numbers them in.
  void findsTimetableStationsByIdWhateverTheStationsOrder() {
    velquon::NetworkDescription reversed = network_;
    std::reverse(reversed.stations.begin(), reversed.stations.end());
    MetroWindow window(1.0, reversed, velquon::Language::English, timetable_, MondayEight);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MetroWindowTestAccess access(window);
    access.setLegPause(1);
    query(access, "Alpha", "Charlie");
    QVERIFY2(access.resultLabel()->text().startsWith(QStringLiteral("Leave 2027-01-04 08:00, arrive 08:27")),
             qPrintable(access.resultLabel()->text()));
  }

  // Outside it: no Leave now, the option buttons' answer, and a note naming the calendar's dates;
  // a query answers as on a network without a timetable.
  void answersUntimedWithANoteOutsideTheCalendar() {
    MetroWindow window(1.0, network_, velquon::Language::English, timetable_, BeforeTheCalendar);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MetroWindowTestAccess access(window);
    access.setLegPause(1);
    auto* when = access.find<QComboBox>("cboWhen");
    QCOMPARE(when->currentText(), QStringLiteral("Any time"));
    QCOMPARE(when->findText(QStringLiteral("Leave now")), -1);
    auto* note = access.find<QLabel>("lblWhenNote");
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(),
             QStringLiteral("The timetable runs from 2027-01-01 to 2099-12-31, and today is not "
                            "within it"));
    query(access, "Alpha", "Charlie");
    QVERIFY2(!access.resultLabel()->text().contains(QStringLiteral("Leave ")),
             qPrintable(access.resultLabel()->text()));
    QVERIFY(access.find<QComboBox>("cboJourney")->isHidden());
  }

  // Leaving now at 08:00: by Bravo on line 2, 3 minutes to change and 5 waited; the journey of no
  // change chosen instead arrives at 08:40, in the result and the itinerary alike.
  void showsTheTimedJourneyAndItsFewerChangesAlternative() {
    MetroWindow window(1.0, network_, velquon::Language::English, timetable_, MondayEight);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MetroWindowTestAccess access(window);
    access.setLegPause(1);
    query(access, "Alpha", "Charlie");
    QCOMPARE(access.resultLabel()->text(),
             QStringLiteral("Leave 2027-01-04 08:00, arrive 08:27, 27 min, changes: 1\n"
                            "08:00  board at Alpha: 1 towards Charlie (wait 0 min)\n"
                            "08:10  alight at Bravo\n"
                            "08:15  board at Bravo: 2 towards Charlie (wait 5 min)\n"
                            "08:27  alight at Charlie"));
    auto* journey = access.find<QComboBox>("cboJourney");
    QVERIFY(journey->isVisible());
    QCOMPARE(journey->count(), 2);
    QCOMPARE(journey->itemText(0), QStringLiteral("Quickest: arrive 08:27, changes: 1"));
    QCOMPARE(journey->itemText(1), QStringLiteral("Fewer changes: arrive 08:40, changes: 0"));
    // Ctrl+J takes the keyboard to the journeys, Down chooses the next.
    QTest::keyClick(window.windowHandle(), Qt::Key_J, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), journey);
    QTest::keyClick(journey, Qt::Key_Down);
    QCOMPARE(journey->currentIndex(), 1);
    QVERIFY(access.waitForRedraw());
    QCOMPARE(QApplication::focusWidget(), journey);  // kept through the drawing
    QCOMPARE(access.resultLabel()->text(),
             QStringLiteral("Leave 2027-01-04 08:00, arrive 08:40, 40 min, changes: 0\n"
                            "08:00  board at Alpha: 1 towards Charlie (wait 0 min)\n"
                            "08:40  alight at Charlie"));
    QTest::keyClick(window.windowHandle(), Qt::Key_I, Qt::ControlModifier);
    auto* rows = access.find<QListWidget>("lstItinerary");
    QVERIFY(rows != nullptr);
    QCOMPARE(rows->count(), 3);
    QVERIFY(rows->item(2)->text().contains(QStringLiteral("08:40")));
  }

  // Ctrl+T, then the keys alone: Leave at, a time typed, the journey of that time.
  void leavesAtATimeChosenByKeyboard() {
    MetroWindow window(1.0, network_, velquon::Language::English, timetable_, MondayEight);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MetroWindowTestAccess access(window);
    access.setLegPause(1);
    query(access, "Alpha", "Charlie");
    auto* when = access.find<QComboBox>("cboWhen");
    QTest::keyClick(window.windowHandle(), Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), when);
    QTest::keyClick(when, Qt::Key_Down);
    QCOMPARE(when->currentText(), QStringLiteral("Leave at"));
    auto* at = access.find<QDateTimeEdit>("dteWhen");
    QVERIFY(at->isEnabled());
    QTest::keyClick(when, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), at);
    at->setCurrentSection(QDateTimeEdit::HourSection);
    QTest::keyClick(at, Qt::Key_Up);  // 09:00
    QVERIFY(access.waitForRedraw());
    QVERIFY2(access.resultLabel()->text().startsWith(
                 QStringLiteral("Leave 2027-01-04 09:00, arrive 09:27, 27 min, changes: 1\n")),
             qPrintable(access.resultLabel()->text()));
    // Any time: the option buttons' answer again, and no journeys to choose from. Two steps
    // before the pause is over are one drawing.
    QTest::keyClick(when, Qt::Key_Down);
    QCOMPARE(when->currentText(), QStringLiteral("Arrive by"));
    QTest::keyClick(when, Qt::Key_Down);
    QCOMPARE(when->currentText(), QStringLiteral("Any time"));
    QSignalSpy drawn(&access.flow(), &velquon::QueryFlow::RouteChosen);
    QVERIFY(access.waitForRedraw());
    QCOMPARE(drawn.count(), 1);
    QVERIFY(!access.resultLabel()->text().contains(QStringLiteral("Leave ")));
    QVERIFY(access.find<QComboBox>("cboJourney")->isHidden());
  }

  // What a screen reader reads of each control: its label's name (the label relation, as Qt's
  // bridge tells it on Linux) and a description that says what it does and its key.
  void tellsScreenReadersWhatEachControlIs() {
    MetroWindow window(1.0, network_, velquon::Language::English, timetable_, MondayEight);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MetroWindowTestAccess access(window);
    query(access, "Alpha", "Charlie");
    const auto labelOf = [](QWidget* control) {
      QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
      const auto labels = face->relations(QAccessible::Label);
      return labels.isEmpty() ? QString() : labels.front().first->text(QAccessible::Name);
    };
    const auto descriptionOf = [](QWidget* control) {
      return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Description);
    };
    auto* when = access.find<QComboBox>("cboWhen");
    auto* journey = access.find<QComboBox>("cboJourney");
    QCOMPARE(labelOf(when), QStringLiteral("Leaving time"));
    QCOMPARE(descriptionOf(when),
             QStringLiteral("Journeys by the timetable leaving now or at a chosen time, or "
                            "arriving by a chosen time, or at any time by the options above; Ctrl+T "
                            "comes here"));
    QCOMPARE(QAccessible::queryAccessibleInterface(when)->text(QAccessible::Value),
             QStringLiteral("Leave now"));
    QCOMPARE(access.find<QDateTimeEdit>("dteWhen")->accessibleName(),
             QStringLiteral("Date and time to leave at"));
    QCOMPARE(labelOf(journey), QStringLiteral("Journey"));
    QCOMPARE(descriptionOf(journey),
             QStringLiteral(
                 "The quickest journey, or one with fewer changes that arrives later; Ctrl+J comes here"));
    // The result label's name is the timed result, as it is the untimed one's.
    QVERIFY(QAccessible::queryAccessibleInterface(access.resultLabel())
                ->text(QAccessible::Name)
                .startsWith(QStringLiteral("Leave 2027-01-04 08:00, arrive 08:27")));
    // Arriving by a time, the date edit and the journeys say so.
    when->setCurrentIndex(when->findText(QStringLiteral("Arrive by")));
    QVERIFY(access.waitForRedraw());
    auto* at = access.find<QDateTimeEdit>("dteWhen");
    QCOMPARE(QAccessible::queryAccessibleInterface(at)->text(QAccessible::Name),
             QStringLiteral("Date and time to arrive by"));
    QCOMPARE(descriptionOf(at),
             QStringLiteral("The journey leaving last that arrives by this time, on a date within the "
                            "timetable"));
    QCOMPARE(descriptionOf(journey),
             QStringLiteral("The journey leaving last, or one with fewer changes that leaves earlier; "
                            "Ctrl+J comes here"));
    QVERIFY(QAccessible::queryAccessibleInterface(access.resultLabel())
                ->text(QAccessible::Name)
                .startsWith(QStringLiteral("Leave 2027-01-04 07:30, arrive 07:57")));
    // Leaving at a time again: the edit is the leaving time's once more.
    when->setCurrentIndex(when->findText(QStringLiteral("Leave at")));
    QCOMPARE(at->accessibleName(), QStringLiteral("Date and time to leave at"));
  }

  // Ctrl+T, then the keys alone: Arrive by answers at once for the time shown (08:00: the 07:30
  // with a change at Bravo arrives at 07:57); an hour later, by 09:00, the 08:30 is the last to
  // leave (arriving 08:57), and the journey of no change must leave at 08:20 to arrive at 09:00.
  void arrivesByATimeChosenByKeyboard() {
    MetroWindow window(1.0, network_, velquon::Language::English, timetable_, MondayEight);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MetroWindowTestAccess access(window);
    access.setLegPause(1);
    query(access, "Alpha", "Charlie");
    auto* when = access.find<QComboBox>("cboWhen");
    QTest::keyClick(window.windowHandle(), Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), when);
    QTest::keyClick(when, Qt::Key_Down);
    QTest::keyClick(when, Qt::Key_Down);
    QCOMPARE(when->currentText(), QStringLiteral("Arrive by"));
    QVERIFY(access.waitForRedraw());
    QVERIFY2(access.resultLabel()->text().startsWith(
                 QStringLiteral("Leave 2027-01-04 07:30, arrive 07:57, 27 min, changes: 1\n")),
             qPrintable(access.resultLabel()->text()));
    auto* at = access.find<QDateTimeEdit>("dteWhen");
    QVERIFY(at->isEnabled());
    QTest::keyClick(when, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), at);
    at->setCurrentSection(QDateTimeEdit::HourSection);
    QTest::keyClick(at, Qt::Key_Up);  // 09:00
    QVERIFY(access.waitForRedraw());
    QCOMPARE(access.resultLabel()->text(),
             QStringLiteral("Leave 2027-01-04 08:30, arrive 08:57, 27 min, changes: 1\n"
                            "08:30  board at Alpha: 1 towards Charlie (wait 0 min)\n"
                            "08:40  alight at Bravo\n"
                            "08:45  board at Bravo: 2 towards Charlie (wait 5 min)\n"
                            "08:57  alight at Charlie"));
    auto* journey = access.find<QComboBox>("cboJourney");
    QVERIFY(journey->isVisible());
    QCOMPARE(journey->count(), 2);
    QCOMPARE(journey->itemText(0), QStringLiteral("Leave last: 08:30, changes: 1"));
    QCOMPARE(journey->itemText(1), QStringLiteral("Fewer changes: leave 08:20, changes: 0"));
    QTest::keyClick(window.windowHandle(), Qt::Key_J, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), journey);
    QTest::keyClick(journey, Qt::Key_Down);
    QVERIFY(access.waitForRedraw());
    QCOMPARE(access.resultLabel()->text(),
             QStringLiteral("Leave 2027-01-04 08:20, arrive 09:00, 40 min, changes: 0\n"
                            "08:20  board at Alpha: 1 towards Charlie (wait 0 min)\n"
                            "09:00  alight at Charlie"));
    QTest::keyClick(window.windowHandle(), Qt::Key_I, Qt::ControlModifier);
    auto* rows = access.find<QListWidget>("lstItinerary");
    QVERIFY(rows != nullptr);
    QCOMPARE(rows->count(), 3);
    QVERIFY(rows->item(0)->text().contains(QStringLiteral("08:20")));
  }

  // Arriving by a time no journey reaches: on the calendar's first day the first trips leave at
  // 06:00 and the quickest arrives at 06:27, and the day before has no service; arriving by 06:30
  // the journey of a change is the only one.
  void saysWhenNoJourneyArrivesByTheTime() {
    MetroWindow window(1.0, network_, velquon::Language::English, timetable_, MondayEight);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MetroWindowTestAccess access(window);
    access.setLegPause(1);
    query(access, "Alpha", "Charlie");
    auto* when = access.find<QComboBox>("cboWhen");
    when->setCurrentIndex(when->findText(QStringLiteral("Arrive by")));
    auto* at = access.find<QDateTimeEdit>("dteWhen");
    at->setDateTime({QDate(2027, 1, 1), QTime(6, 20), Qt::UTC});
    QVERIFY(access.waitForRedraw());
    QCOMPARE(access.resultLabel()->text(),
             QStringLiteral("No journey of at most 5 changes leaving in the day before 2027-01-01 06:20 "
                            "arrives by then"));
    QVERIFY(access.find<QComboBox>("cboJourney")->isHidden());
    at->setDateTime({QDate(2027, 1, 1), QTime(6, 30), Qt::UTC});
    QVERIFY(access.waitForRedraw());
    QVERIFY2(access.resultLabel()->text().startsWith(
                 QStringLiteral("Leave 2027-01-01 06:00, arrive 06:27, 27 min, changes: 1\n")),
             qPrintable(access.resultLabel()->text()));
    auto* journey = access.find<QComboBox>("cboJourney");
    QCOMPARE(journey->count(), 1);
    QVERIFY(!journey->isEnabled());
  }

  // Arriving early in the morning, before the first trips: the journey leaves the evening before,
  // and the chooser says so beside the time.
  void leavesTheDayBeforeToArriveEarly() {
    MetroWindow window(1.0, network_, velquon::Language::English, timetable_, MondayEight);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MetroWindowTestAccess access(window);
    access.setLegPause(1);
    query(access, "Alpha", "Charlie");
    auto* when = access.find<QComboBox>("cboWhen");
    when->setCurrentIndex(when->findText(QStringLiteral("Arrive by")));
    access.find<QDateTimeEdit>("dteWhen")->setDateTime({QDate(2027, 1, 4), QTime(6, 5), Qt::UTC});
    QVERIFY(access.waitForRedraw());
    QCOMPARE(access.resultLabel()->text(),
             QStringLiteral("Leave 2027-01-03 22:50, arrive 23:30, 40 min, changes: 0\n"
                            "22:50  board at Alpha: 1 towards Charlie (wait 0 min)\n"
                            "23:30  alight at Charlie"));
    auto* journey = access.find<QComboBox>("cboJourney");
    QCOMPARE(journey->count(), 1);
    QCOMPARE(journey->itemText(0), QStringLiteral("Leave last: 22:50 (day before), changes: 0"));
  }

 private:
  static void query(MetroWindowTestAccess& access, const char* from, const char* to) {
    access.clickOn(access.network().FindByName(from)->id);
    access.clickOn(access.network().FindByName(to)->id);
    QVERIFY(access.waitForQuery());
  }

  velquon::NetworkDescription network_;
  std::shared_ptr<const velquon::Timetable> timetable_;
};

QTEST_MAIN(LeaveTimeControlTest)
#include "leave_time_control_test.moc"
