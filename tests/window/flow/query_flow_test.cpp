// The query flow on its own, with no window and no screen: the rider's clicks, commands, chosen
// criteria and searched stations as calls, and what the flow announces for each, in order. The
// drawing's end is a call too, as the window's drawing makes it.

#include "window/flow/query_flow.h"

#include <QtTest>

#include "engine/criteria.h"
#include "network/built_in_network.h"

using velquon::BuiltInNetwork;
using velquon::FactsOf;
using velquon::MapPhase;
using velquon::MapState;
using velquon::NetworkModel;
using velquon::QueryFlow;
using velquon::RiderCommand;
using velquon::RouteAnswer;
using velquon::RouteCriterion;
using velquon::SearchOutcome;
using velquon::StationId;

// Drives a QueryFlow over the built-in network and checks its signals as a list of text lines.
// Recorder owns the network and the flow, turns a written step into a call on the flow, and logs
// each connected signal as it is emitted. The table tests give each row a fresh Recorder, so no
// state passes from one row to the next. announces() compares the log, searches() the last
// search's outcome and the phase, and copiesTheRouteShown() the text for the clipboard. The
// metatype declaration lets SearchOutcome be a column.
Q_DECLARE_METATYPE(SearchOutcome)

namespace {

QString PhaseName(MapPhase phase) {
  switch (phase) {
    case MapPhase::Idle:
      return QStringLiteral("idle");
    case MapPhase::StartSelected:
      return QStringLiteral("start selected");
    case MapPhase::Drawing:
      return QStringLiteral("drawing");
    case MapPhase::ShowingRoute:
      return QStringLiteral("showing route");
  }
  // Reached only by a value outside the four phases. With no default case, a compiler can warn
  // when a new phase is not named here.
  return {};
}

// The flow over the built-in network, with every announcement written down as it comes.
class Recorder {
 public:
  // The connections are direct, within one thread, so each lambda runs during the emit and the log
  // keeps the exact order of the signals.
  Recorder() : network_(BuiltInNetwork()), flow_(network_) {
    QObject::connect(&flow_, &QueryFlow::Cleared, [this] { log_ << QStringLiteral("cleared"); });
    QObject::connect(&flow_, &QueryFlow::StartSelected,
                     [this](StationId start) { log_ << QStringLiteral("start ") + Name(start); });
    QObject::connect(&flow_, &QueryFlow::StartDropped, [this] { log_ << QStringLiteral("start dropped"); });
    QObject::connect(&flow_, &QueryFlow::BusyChanged, [this](bool busy) {
      log_ << (busy ? QStringLiteral("busy") : QStringLiteral("not busy"));
    });
    QObject::connect(&flow_, &QueryFlow::RouteChosen,
                     [this](const RouteAnswer& answer) { log_ << QStringLiteral("chosen ") + Trip(answer); });
    QObject::connect(&flow_, &QueryFlow::RestOfRouteWanted,
                     [this] { log_ << QStringLiteral("rest at once"); });
    QObject::connect(&flow_, &QueryFlow::RouteDrawn,
                     [this](const RouteAnswer& answer) { log_ << QStringLiteral("drawn ") + Trip(answer); });
    QObject::connect(&flow_, &QueryFlow::StateChanged, [this](const MapState& state) {
      log_ << QStringLiteral("state ") + PhaseName(state.phase);
    });
  }

  // One step: "click 西场", "click" (off every station), "point 西场", "click under pointer",
  // "drawn", "escape", "swap", "start here 西场", "go here 小北", "criterion Interchange",
  // "search 西场".
  void Do(const QString& step) {
    // Takes the text after the last space: "start here 西场" gives 西场. A station name with a space
    // in it could not be written as a step. A step without a space gives itself, which its branch
    // does not use.
    const QString argument = step.section(QLatin1Char(' '), -1);
    if (step == QLatin1String("click")) {
      flow_.ClickOn(StationId());
    } else if (step == QLatin1String("click under pointer")) {
      flow_.Click();
    } else if (step.startsWith(QLatin1String("click "))) {
      flow_.ClickOn(Station(argument));
    } else if (step.startsWith(QLatin1String("point "))) {
      flow_.PointAt(Station(argument));
    } else if (step == QLatin1String("drawn")) {
      flow_.FinishDrawing();
    } else if (step == QLatin1String("escape")) {
      flow_.Command(RiderCommand::Clear);
    } else if (step == QLatin1String("swap")) {
      flow_.Command(RiderCommand::Swap);
    } else if (step.startsWith(QLatin1String("start here "))) {
      flow_.Command(RiderCommand::StartHere, Station(argument));
    } else if (step.startsWith(QLatin1String("go here "))) {
      flow_.Command(RiderCommand::GoHere, Station(argument));
    } else if (step.startsWith(QLatin1String("criterion "))) {
      flow_.ChooseCriterion(Criterion(argument));
    } else if (step.startsWith(QLatin1String("search "))) {
      // Only a search step changes the stored outcome; other steps, such as "drawn", leave the
      // last one standing.
      lastSearch_ = flow_.TakeSearchedStation(Station(argument));
    } else {
      // qFail records the failure but does not leave the test function, so the steps that follow
      // still run.
      QTest::qFail(qPrintable(QStringLiteral("unknown step ") + step), __FILE__, __LINE__);
    }
  }

  [[nodiscard]] QStringList log() const { return log_; }
  // Empties the log alone. The flow keeps its phase, start and criterion, which is how a row's
  // setting is prepared without showing in what is compared.
  void forget() { log_.clear(); }
  [[nodiscard]] QueryFlow& flow() { return flow_; }
  [[nodiscard]] SearchOutcome lastSearch() const { return lastSearch_; }

 private:
  [[nodiscard]] StationId Station(const QString& name) const {
    // A misspelt name fails the test, and the step then goes on with the default StationId, which
    // a click treats as off every station.
    const velquon::Station* station = network_.FindByName(name.toStdString());
    if (station == nullptr) {
      QTest::qFail(qPrintable(QStringLiteral("no station ") + name), __FILE__, __LINE__);
      return StationId();
    }
    return station->id;
  }
  [[nodiscard]] QString Name(StationId station) const {
    return QString::fromStdString(network_.At(station).name);
  }
  [[nodiscard]] QString Trip(const RouteAnswer& answer) const {
    // Gives text such as "西场 to 小北 by Milage". The criterion's name is passed with its length, so
    // it need not end in a null character.
    return Name(answer.start) + QStringLiteral(" to ") + Name(answer.destination) + QStringLiteral(" by ") +
           QString::fromUtf8(FactsOf(answer.criterion).name.data(),
                             static_cast<qsizetype>(FactsOf(answer.criterion).name.size()));
  }
  // Matches the name in kCriteria letter for letter, so steps must use that spelling, "Milage"
  // included. Distance is returned after a failure only because a value is needed.
  static RouteCriterion Criterion(const QString& name) {
    for (const auto& facts : velquon::kCriteria) {
      if (name == QString::fromUtf8(facts.name.data(), static_cast<qsizetype>(facts.name.size())))
        return facts.criterion;
    }
    QTest::qFail(qPrintable(QStringLiteral("no criterion ") + name), __FILE__, __LINE__);
    return RouteCriterion::Distance;
  }

  // Declared before flow_, since members are built in this order and the flow's constructor is
  // given the network.
  NetworkModel network_;
  QueryFlow flow_;
  QStringList log_;
  SearchOutcome lastSearch_ = SearchOutcome::Ignored;
};

// Two settings for the rows below: the first leaves the flow drawing, the second ends that drawing
// and leaves the route shown.
const QStringList kQueryAsked{"click 西场", "click 小北"};
const QStringList kRouteShown{"click 西场", "click 小北", "drawn"};

}  // namespace

class QueryFlowTest : public QObject {
  Q_OBJECT

 private slots:
  // What the steps after the setting announce, in order.
  void announces_data() {
    // The setting runs first and its announcements are thrown away; only those of the steps are
    // compared.
    QTest::addColumn<QStringList>("setting");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("announced");
    // The map is cleared even when nothing was on it, and the state comes last, after the signals
    // that lead to it.
    QTest::newRow("a click on a station selects it")
        << QStringList() << QStringList{"click 西场"}
        << QStringList{"cleared", "start 西场", "state start selected"};
    QTest::newRow("a click off every station clears the map")
        << QStringList() << QStringList{"click"} << QStringList{"cleared", "state idle"};
    QTest::newRow("a click on the start again drops it")
        << QStringList{"click 西场"} << QStringList{"click 西场"}
        << QStringList{"cleared", "start dropped", "state idle"};
    QTest::newRow("a click off every station drops the start")
        << QStringList{"click 西场"} << QStringList{"click"}
        << QStringList{"cleared", "start dropped", "state idle"};
    // The flow stops at "state drawing". Nothing further comes until FinishDrawing() is called,
    // which the next row does.
    QTest::newRow("a second station asks for the route")
        << QStringList{"click 西场"} << QStringList{"click 小北"}
        << QStringList{"cleared", "busy", "chosen 西场 to 小北 by Milage", "state drawing"};
    QTest::newRow("the drawing's end shows the route")
        << kQueryAsked << QStringList{"drawn"}
        << QStringList{"not busy", "drawn 西场 to 小北 by Milage", "state showing route"};
    // Four steps leave one line: the two clicks and the swap are silent, and Escape changes no
    // state, since the drawing has still to end.
    QTest::newRow("while drawing a click does nothing, Escape wants the rest")
        << kQueryAsked << QStringList{"click 坑口", "click", "swap", "escape"} << QStringList{"rest at once"};
    QTest::newRow("a drawing the flow did not ask for finishes nothing")
        << QStringList() << QStringList{"drawn"} << QStringList();
    // Pointing at a station announces the state although the phase stays idle. Pointing at the
    // same one again announces nothing, hence a single "state idle" for two steps.
    QTest::newRow("the click goes to the station pointed at")
        << QStringList() << QStringList{"point 西场", "point 西场", "click under pointer"}
        << QStringList{"state idle", "cleared", "start 西场", "state start selected"};
    QTest::newRow("a click on the shown route's map starts again")
        << kRouteShown << QStringList{"click 坑口"}
        << QStringList{"cleared", "start 坑口", "state start selected"};
    // The new start is announced before the map is cleared, as the trip's ends are exchanged: 西场
    // to 小北 becomes 小北 to 西场.
    QTest::newRow("the return trip") << kRouteShown << QStringList{"swap"}
                                     << QStringList{"start 小北", "cleared", "busy",
                                                    "chosen 小北 to 西场 by Milage", "state drawing"};
    QTest::newRow("no return trip with no route shown")
        << QStringList{"click 西场"} << QStringList{"swap"} << QStringList();
    // The choice itself is announced first, with the old route still shown. Then the same trip is
    // asked for again, its start named before the map is cleared.
    QTest::newRow("another criterion answers the shown trip again")
        << kRouteShown << QStringList{"criterion Interchange"}
        << QStringList{
               "state showing route", "start 西场", "cleared", "busy", "chosen 西场 to 小北 by Interchange",
               "state drawing"};
    // The choice gives only "state idle", but it is kept: the query made by the two later clicks
    // is answered by Station, not Milage.
    QTest::newRow("another criterion with no route only chooses")
        << QStringList() << QStringList{"criterion Station", "click 西场", "click 小北"}
        << QStringList{"state idle",
                       "cleared",
                       "start 西场",
                       "state start selected",
                       "cleared",
                       "busy",
                       "chosen 西场 to 小北 by Station",
                       "state drawing"};
    // Milage is the criterion that answered the setting's route, so nothing changes and no new
    // drawing starts.
    QTest::newRow("the same criterion again does nothing")
        << kRouteShown << QStringList{"criterion Milage"} << QStringList();
    // Go here names the start again before clearing, so "start 坑口" appears twice. A click on a
    // second station does not repeat it.
    QTest::newRow("the menu's start here and go here")
        << kRouteShown << QStringList{"start here 坑口", "go here 西朗"}
        << QStringList{"cleared", "start 坑口", "state start selected",          "start 坑口",
                       "cleared", "busy",       "chosen 坑口 to 西朗 by Milage", "state drawing"};
    QTest::newRow("go here with no start does nothing")
        << QStringList() << QStringList{"go here 西朗"} << QStringList();
  }
  void announces() {
    QFETCH(QStringList, setting);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, announced);
    Recorder recorder;
    for (const QString& step : setting) recorder.Do(step);
    recorder.forget();
    for (const QString& step : steps) recorder.Do(step);
    // The whole list is compared, so an extra or misplaced announcement fails the row as a missing
    // one does.
    QCOMPARE(recorder.log(), announced);
  }

  // A station taken from the search field is a click on it; the outcome says what the field does.
  void searches_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<SearchOutcome>("outcome");
    // The phase is kept as PhaseName()'s text, so a failed row prints a readable word.
    QTest::addColumn<QString>("phase");
    QTest::newRow("the start") << QStringList{"search 西场"} << SearchOutcome::Taken << "start selected";
    QTest::newRow("the start again") << QStringList{"search 西场", "search 西场"}
                                     << SearchOutcome::StartDropped << "idle";
    QTest::newRow("the destination") << QStringList{"search 西场", "search 小北"} << SearchOutcome::RouteAsked
                                     << "drawing";
    // The second search had stored RouteAsked, so Ignored here must come from the third one and
    // not from the initial value of lastSearch_.
    QTest::newRow("while drawing") << QStringList{"search 西场", "search 小北", "search 坑口"}
                                   << SearchOutcome::Ignored << "drawing";
    // Here "drawn" makes the difference from the row above: once the drawing has ended, the same
    // search for 坑口 is taken as a new start.
    QTest::newRow("a new start over the route shown")
        << QStringList{"search 西场", "search 小北", "drawn", "search 坑口"} << SearchOutcome::Taken
        << "start selected";
  }
  void searches() {
    QFETCH(QStringList, steps);
    QFETCH(SearchOutcome, outcome);
    QFETCH(QString, phase);
    Recorder recorder;
    for (const QString& step : steps) recorder.Do(step);
    QCOMPARE(recorder.lastSearch(), outcome);
    // Only the last search's outcome and the final phase are checked; earlier searches in a row
    // just lead up to them.
    QCOMPARE(PhaseName(recorder.flow().State().phase), phase);
  }

  // The clipboard gets the route shown, and nothing while none is shown.
  void copiesTheRouteShown() {
    Recorder recorder;
    QVERIFY(recorder.flow().CopiedRoute().empty());
    for (const QString& step : kQueryAsked) recorder.Do(step);
    // The route has been chosen by now but is still being drawn, so there is nothing to copy yet.
    QVERIFY(recorder.flow().CopiedRoute().empty());
    recorder.Do(QStringLiteral("drawn"));
    const QString copied = QString::fromStdString(recorder.flow().CopiedRoute());
    // Asks only that both station names occur; the order and the rest of the text are left open.
    QVERIFY2(copied.contains(QStringLiteral("西场")) && copied.contains(QStringLiteral("小北")),
             qPrintable(copied));
    // A click off every station clears the route, and the copied text must become empty again with
    // it.
    recorder.Do(QStringLiteral("click"));
    QVERIFY(recorder.flow().CopiedRoute().empty());
  }
};

// A core application without a GUI is enough, since the tests call the flow directly and show no
// widgets.
QTEST_GUILESS_MAIN(QueryFlowTest)
#include "query_flow_test.moc"
