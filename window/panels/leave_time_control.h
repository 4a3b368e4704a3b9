#pragma once
// The leaving time on a network with a timetable: "Leave now / Leave at / Arrive by / Any time"
// (cboWhen), the date and time to leave at or to arrive by (dteWhen, only for those two, within the
// calendar's days; its accessible name says which), the note naming the calendar's dates when
// today lies outside it (lblWhenNote), and the choice among the journeys found, the quickest (or
// the one leaving last) and each with fewer changes (cboJourney, once a journey is shown). Ctrl+T
// takes the keyboard to the leaving time, Ctrl+J to the journeys. The leaving time goes to the
// flow's timed journeys (flow/timed_journeys.h), which hold it; the journey chosen goes through
// the window to the flow, which draws it.

#include <QObject>

class QAction;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QWidget;

namespace velquon {

class MapStage;
class TimedJourneys;

class LeaveTimeControl : public QObject {
  Q_OBJECT

 public:
  // In map pixels, below the option buttons; the result text goes below kBottom.
  static constexpr int kTop = 125;
  static constexpr int kBottom = 240;

  // The journeys and the stage outlive the control; its controls are the stage's children, its
  // keys the window's.
  LeaveTimeControl(TimedJourneys& journeys, MapStage& stage, QWidget& window);

  // The journeys found again (or none): the chooser follows them.
  void FollowJourneys();

  [[nodiscard]] QComboBox* When() const { return when_; }
  [[nodiscard]] QComboBox* Journey() const { return journey_; }

 signals:
  // The leaving time changed: the route shown is to be answered again.
  void LeavingChanged();
  // Another of the journeys found is chosen: the flow takes it to the journeys and draws it
  // (flow/query_flow.h), so the choice shown stays the one drawn until then.
  void JourneyChosen(int alternative);

 private:
  void FollowMode();

  TimedJourneys& journeys_;
  QComboBox* when_ = nullptr;
  QDateTimeEdit* at_ = nullptr;
  QLabel* note_ = nullptr;
  QComboBox* journey_ = nullptr;
  QLabel* journeyLabel_ = nullptr;
  QAction* focusWhen_ = nullptr;
  QAction* focusJourney_ = nullptr;
};

}  // namespace velquon
