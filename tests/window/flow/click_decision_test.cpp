// The click decision as a table: the map's phase and start, the station clicked, and what the
// click does and leaves. No window is built: the decision is the state's alone.

#include <QTest>

#include "window/flow/map_state.h"

using velquon::ClickAction;
using velquon::MapPhase;
using velquon::MapState;
using velquon::StationId;

// Each row of phase, start and clicked station goes through DecideClick, and the four fields of
// the decision are compared with the row's expected cells; a separate case checks what
// AfterDrawing keeps and drops. Stations stand in the table as plain ints, and Station turns them
// into ids for both the input and the expected side. Declaring the two enums as metatypes lets
// them be column types of the table.
Q_DECLARE_METATYPE(MapPhase)
Q_DECLARE_METATYPE(ClickAction)

namespace {

// -1 is no station.
StationId Station(int id) {
  // The sign is tested before the cast, so -1 gives the default id, while 0 is cast like any other
  // number.
  return id < 0 ? StationId() : StationId(static_cast<StationId::Value>(id));
}

}  // namespace

class ClickDecisionTest : public QObject {
  Q_OBJECT

 private slots:
  void decides_data() {
    // The rows stream their cells in this order and decides() fetches them by these names and
    // types, so a column changed here must change in both places.
    QTest::addColumn<MapPhase>("phase");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<ClickAction>("action");
    QTest::addColumn<MapPhase>("phaseAfter");
    QTest::addColumn<int>("startAfter");
    QTest::addColumn<int>("destination");
    const int none = -1;
    QTest::newRow("idle, off every station")
        << MapPhase::Idle << none << none << ClickAction::Clear << MapPhase::Idle << none << none;
    QTest::newRow("idle, on a station")
        << MapPhase::Idle << none << 7 << ClickAction::SelectStart << MapPhase::StartSelected << 7 << none;
    QTest::newRow("start selected, off every station")
        << MapPhase::StartSelected << 7 << none << ClickAction::DropStart << MapPhase::Idle << none << none;
    // Clicking 7 with 7 as the start takes the start back; it does not ask for a route from 7 to
    // 7.
    QTest::newRow("start selected, the start again")
        << MapPhase::StartSelected << 7 << 7 << ClickAction::DropStart << MapPhase::Idle << none << none;
    // Only the Query rows expect a destination: the start stays 7 and the clicked 3 becomes the
    // destination.
    QTest::newRow("start selected, another station")
        << MapPhase::StartSelected << 7 << 3 << ClickAction::Query << MapPhase::Drawing << 7 << 3;
    QTest::newRow("start selected, station 0")  // 0 is a station like any other
        << MapPhase::StartSelected << 7 << 0 << ClickAction::Query << MapPhase::Drawing << 7 << 0;
    QTest::newRow("drawing, on a station")
        << MapPhase::Drawing << 7 << 3 << ClickAction::Ignore << MapPhase::Drawing << 7 << none;
    QTest::newRow("drawing, off every station")
        << MapPhase::Drawing << 7 << none << ClickAction::Ignore << MapPhase::Drawing << 7 << none;
    QTest::newRow("showing a route, off every station")
        << MapPhase::ShowingRoute << none << none << ClickAction::Clear << MapPhase::Idle << none << none;
    // No start is left once a route shows, so the click on 3 selects a new start instead of
    // querying.
    QTest::newRow("showing a route, on a station")
        << MapPhase::ShowingRoute << none << 3 << ClickAction::SelectStart << MapPhase::StartSelected << 3
        << none;
  }

  void decides() {
    QFETCH(MapPhase, phase);
    QFETCH(int, start);
    QFETCH(int, clicked);
    QFETCH(ClickAction, action);
    QFETCH(MapPhase, phaseAfter);
    QFETCH(int, startAfter);
    QFETCH(int, destination);
    MapState state;
    state.phase = phase;
    state.start = Station(start);
    state.underPointer = Station(clicked);
    const velquon::ClickDecision decision = velquon::DecideClick(state, Station(clicked));
    QCOMPARE(decision.action, action);
    QCOMPARE(decision.phase, phaseAfter);
    QCOMPARE(decision.start, Station(startAfter));
    QCOMPARE(decision.destination, Station(destination));
  }

  // The drawing's end shows the route and forgets the start and the station under the pointer
  // (the hover dot goes with it); the criterion and the answer stay.
  void afterDrawing() {
    MapState state;
    state.phase = MapPhase::Drawing;
    state.start = Station(7);
    state.underPointer = Station(3);
    // The state's criterion differs from the answer's, so the check below would notice one being
    // copied over the other.
    state.criterion = velquon::RouteCriterion::Stops;
    state.lastAnswer = velquon::RouteAnswer{Station(7), Station(3), velquon::RouteCriterion::Distance};
    const MapState after = velquon::AfterDrawing(state);
    QCOMPARE(after.phase, MapPhase::ShowingRoute);
    QVERIFY(!after.start.valid());
    QVERIFY(!after.underPointer.valid());
    QVERIFY(!after.Busy());
    QCOMPARE(after.criterion, velquon::RouteCriterion::Stops);
    QVERIFY(after.lastAnswer.has_value());
    QCOMPARE(after.lastAnswer->destination, Station(3));
  }
};

// No application object is created, which is enough for tests on plain values.
QTEST_APPLESS_MAIN(ClickDecisionTest)
#include "click_decision_test.moc"
