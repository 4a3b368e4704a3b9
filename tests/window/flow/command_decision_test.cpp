// The rider's commands as a table, like the clicks: the map's phase, its start, whether a route is
// shown, the command and the station of the menu, and what the command does and leaves.

#include "window/flow/command_decision.h"

#include <QTest>

using velquon::ClickAction;
using velquon::MapPhase;
using velquon::MapState;
using velquon::RiderCommand;
using velquon::StationId;

// Runs velquon::DecideCommand over a table of cases and checks the whole decision it returns.
// decides_data() gives one row per case, and QTest calls decides() once for each, which builds a
// MapState from the row, asks for the decision and compares action, phase, start and destination.
// Stations stand in the table as plain numbers and turn into StationId values only in decides().
// The metatype declarations let the three enums be columns of the table and be fetched again.
Q_DECLARE_METATYPE(MapPhase)
Q_DECLARE_METATYPE(ClickAction)
Q_DECLARE_METATYPE(RiderCommand)

namespace {

// -1 is no station.
StationId Station(int id) {
  // Both the inputs and the expected values pass through here, so a -1 in a result column demands
  // a StationId equal to the default one, not just any unknown station.
  return id < 0 ? StationId() : StationId(static_cast<StationId::Value>(id));
}

}  // namespace

class CommandDecisionTest : public QObject {
  Q_OBJECT

 private slots:
  // A row's route, where it has one, runs from station 7 to station 3.
  void decides_data() {
    // The first four columns are what goes in, the last four what must come out. Each row streams
    // its values in this order, and each name must match its variable in decides(), because QFETCH
    // looks the column up by that name and type.
    QTest::addColumn<MapPhase>("phase");
    QTest::addColumn<int>("start");
    QTest::addColumn<RiderCommand>("command");
    QTest::addColumn<int>("station");
    QTest::addColumn<ClickAction>("action");
    QTest::addColumn<MapPhase>("phaseAfter");
    QTest::addColumn<int>("startAfter");
    QTest::addColumn<int>("destination");
    const int none = -1;
    const MapPhase idle = MapPhase::Idle;
    const MapPhase selected = MapPhase::StartSelected;
    const MapPhase drawing = MapPhase::Drawing;
    const MapPhase showing = MapPhase::ShowingRoute;
    QTest::newRow("clear, showing a route")
        << showing << none << RiderCommand::Clear << none << ClickAction::Clear << idle << none << none;
    // The same command gives another action once a start is selected: DropStart instead of Clear,
    // though both end idle with no start.
    QTest::newRow("clear, start selected")
        << selected << 7 << RiderCommand::Clear << none << ClickAction::DropStart << idle << none << none;
    QTest::newRow("clear, idle") << idle << none << RiderCommand::Clear << none << ClickAction::Clear << idle
                                 << none << none;
    // The row has no start of its own, so both ends come from the last answer: 7 to 3 turned round
    // is start 3, destination 7. The reroute row below keeps them as 7 and 3.
    QTest::newRow("swap, showing a route")
        << showing << none << RiderCommand::Swap << none << ClickAction::Query << drawing << 3 << 7;
    QTest::newRow("swap, start selected")
        << selected << 5 << RiderCommand::Swap << none << ClickAction::Ignore << selected << 5 << none;
    QTest::newRow("swap, idle") << idle << none << RiderCommand::Swap << none << ClickAction::Ignore << idle
                                << none << none;
    QTest::newRow("reroute, showing a route")
        << showing << none << RiderCommand::Reroute << none << ClickAction::Query << drawing << 7 << 3;
    QTest::newRow("reroute, start selected")
        << selected << 5 << RiderCommand::Reroute << none << ClickAction::Ignore << selected << 5 << none;
    // The last answer is set here too, so this row shows that a remembered route is not enough:
    // the phase must be ShowingRoute.
    QTest::newRow("reroute, idle after a route")
        << idle << none << RiderCommand::Reroute << none << ClickAction::Ignore << idle << none << none;
    QTest::newRow("start here, idle")
        << idle << none << RiderCommand::StartHere << 4 << ClickAction::SelectStart << selected << 4 << none;
    QTest::newRow("start here, another start selected")
        << selected << 5 << RiderCommand::StartHere << 4 << ClickAction::SelectStart << selected << 4 << none;
    QTest::newRow("start here, showing a route") << showing << none << RiderCommand::StartHere << 4
                                                 << ClickAction::SelectStart << selected << 4 << none;
    QTest::newRow("go here, start selected")
        << selected << 5 << RiderCommand::GoHere << 4 << ClickAction::Query << drawing << 5 << 4;
    QTest::newRow("go here, the start itself")
        << selected << 5 << RiderCommand::GoHere << 5 << ClickAction::Ignore << selected << 5 << none;
    // An ignored command leaves the phase as it was, so the route stays shown.
    QTest::newRow("go here, no start")
        << showing << none << RiderCommand::GoHere << 4 << ClickAction::Ignore << showing << none << none;
    // While drawing, Clear asks for the rest of the drawing and changes neither phase nor start.
    // The two rows below are ignored.
    QTest::newRow("drawing, clear") << drawing << 7 << RiderCommand::Clear << none << ClickAction::DrawAtOnce
                                    << drawing << 7 << none;
    QTest::newRow("drawing, swap") << drawing << 7 << RiderCommand::Swap << none << ClickAction::Ignore
                                   << drawing << 7 << none;
    QTest::newRow("drawing, start here")
        << drawing << 7 << RiderCommand::StartHere << 4 << ClickAction::Ignore << drawing << 7 << none;
  }

  void decides() {
    QFETCH(MapPhase, phase);
    QFETCH(int, start);
    QFETCH(RiderCommand, command);
    QFETCH(int, station);
    QFETCH(ClickAction, action);
    QFETCH(MapPhase, phaseAfter);
    QFETCH(int, startAfter);
    QFETCH(int, destination);
    MapState state;
    state.phase = phase;
    state.start = Station(start);
    // Every row has had a route; only the phase says whether it is still shown.
    state.lastAnswer = velquon::RouteAnswer{Station(7), Station(3), velquon::RouteCriterion::Distance};
    // The station is passed for every command; rows whose command needs none pass the default
    // StationId.
    const velquon::ClickDecision decision = velquon::DecideCommand(state, command, Station(station));
    QCOMPARE(decision.action, action);
    QCOMPARE(decision.phase, phaseAfter);
    QCOMPARE(decision.start, Station(startAfter));
    QCOMPARE(decision.destination, Station(destination));
  }
};

// No application object is created, as the decision is a plain function call that needs no event
// loop.
QTEST_APPLESS_MAIN(CommandDecisionTest)
#include "command_decision_test.moc"
