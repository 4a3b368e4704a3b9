#include "window/panels/leave_time_control.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QLabel>
#include <QSignalBlocker>

#include "window/canvas/map_stage.h"
#include "window/flow/timed_journeys.h"

namespace velquon {

namespace {

QAction* FocusAction(QWidget& window, QWidget* control, const char* name, const QKeySequence& key) {
  auto* action = new QAction(&window);
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcut(key);
  action->setShortcutContext(Qt::WindowShortcut);
  window.addAction(action);
  QObject::connect(action, &QAction::triggered, control, [control] {
    if (control->isVisible() && control->isEnabled()) control->setFocus(Qt::ShortcutFocusReason);
  });
  return action;
}

// The choices right of their labels.
constexpr int kFieldLeft = 95;

// A whole day and time, as the edit shows it, in no zone: the feed's own clock.
QDateTime Shown(TimedMoment at) {
  return {DateOfDay(at.day), QTime(0, 0).addSecs(at.seconds), Qt::UTC};
}

}  // namespace

LeaveTimeControl::LeaveTimeControl(TimedJourneys& journeys, MapStage& stage, QWidget& window)
    : QObject(&window), journeys_(journeys) {
  when_ = new QComboBox(&stage);
  when_->setObjectName(QStringLiteral("cboWhen"));
  if (journeys_.CanLeaveNow())
    when_->addItem(QCoreApplication::translate("velquon::LeaveTimeControl", "现在出发"),
                   static_cast<int>(LeaveMode::LeaveNow));
  when_->addItem(QCoreApplication::translate("velquon::LeaveTimeControl", "指定时间出发"),
                 static_cast<int>(LeaveMode::LeaveAt));
  //: The leaving time's choice of the journey leaving last that arrives by the time chosen.
  when_->addItem(QCoreApplication::translate("velquon::LeaveTimeControl", "指定时间到达"),
                 static_cast<int>(LeaveMode::ArriveBy));
  when_->addItem(QCoreApplication::translate("velquon::LeaveTimeControl", "不限时刻"),
                 static_cast<int>(LeaveMode::AnyTime));
  when_->setCurrentIndex(when_->findData(static_cast<int>(journeys_.Mode())));
  //: The accessible name of the leaving time's choice.
  when_->setAccessibleName(QCoreApplication::translate("velquon::LeaveTimeControl", "出发时间"));
  //: What a screen reader says of the leaving time's choice.
  when_->setAccessibleDescription(QCoreApplication::translate(
      "velquon::LeaveTimeControl",
      "按时刻表查询现在或指定时间出发、或在指定时间之前到达的车次，或不限时刻按选项查询；Ctrl+T 到此处"));
  stage.PlaceControl(when_, QPointF(kFieldLeft, kTop), QSize(160, 22));
  // The label a screen reader names the choice by (on Linux a combo box's own name is its text).
  auto* whenLabel = new QLabel(when_->accessibleName(), &stage);
  whenLabel->setObjectName(QStringLiteral("lblWhen"));
  whenLabel->setBuddy(when_);
  stage.PlaceControl(whenLabel, QPointF(15, kTop + 3));

  at_ = new QDateTimeEdit(Shown(journeys_.Moment()), &stage);
  at_->setObjectName(QStringLiteral("dteWhen"));
  at_->setTimeSpec(Qt::UTC);
  at_->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm"));
  // Digits typed count once the rider is done (Return, Tab away, or a step by the arrow keys): a
  // date half typed is no time to answer, and each answer draws the route anew.
  at_->setKeyboardTracking(false);
  at_->setDateRange(DateOfDay(journeys_.Schedule().FirstDay()), DateOfDay(journeys_.Schedule().LastDay()));
  stage.PlaceControl(at_, QPointF(kFieldLeft, kTop + 26), QSize(160, 22));

  note_ = new QLabel(&stage);
  note_->setObjectName(QStringLiteral("lblWhenNote"));
  note_->setWordWrap(true);
  note_->setTextFormat(Qt::PlainText);
  note_->setText(QString::fromStdString(journeys_.CalendarNote()));
  note_->setAccessibleName(note_->text());
  note_->setVisible(!note_->text().isEmpty());
  stage.PlaceControl(note_, QPointF(15, kTop + 52), QSize(250, 32));

  journey_ = new QComboBox(&stage);
  journey_->setObjectName(QStringLiteral("cboJourney"));
  //: The accessible name of the choice among the journeys found.
  journey_->setAccessibleName(QCoreApplication::translate("velquon::LeaveTimeControl", "车次选择"));
  // Wide enough for a caption with its arrival and changes.
  stage.PlaceControl(journey_, QPointF(kFieldLeft, kTop + 88), QSize(260, 22));
  journeyLabel_ = new QLabel(journey_->accessibleName(), &stage);
  journeyLabel_->setObjectName(QStringLiteral("lblJourney"));
  journeyLabel_->setBuddy(journey_);
  stage.PlaceControl(journeyLabel_, QPointF(15, kTop + 91));
  journey_->hide();
  journeyLabel_->hide();

  for (QWidget* control :
       {static_cast<QWidget*>(when_), static_cast<QWidget*>(at_), static_cast<QWidget*>(journey_)}) {
    control->setAttribute(Qt::WA_NoMousePropagation);  // the map's hover must not see them
  }
  // Made after the window shows where the timetable comes late: shown here, as children made
  // before it showed would be with it.
  for (QWidget* control :
       {static_cast<QWidget*>(when_), static_cast<QWidget*>(whenLabel), static_cast<QWidget*>(at_)}) {
    control->show();
  }
  focusWhen_ = FocusAction(window, when_, "actWhen", QKeySequence(Qt::CTRL | Qt::Key_T));
  focusJourney_ = FocusAction(window, journey_, "actJourney", QKeySequence(Qt::CTRL | Qt::Key_J));

  connect(when_, &QComboBox::currentIndexChanged, this, [this] {
    journeys_.ChooseMode(static_cast<LeaveMode>(when_->currentData().toInt()));
    FollowMode();
    emit LeavingChanged();
  });
  connect(at_, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& chosen) {
    const QTime time = chosen.time();
    journeys_.ChooseMoment({DayOfQDate(chosen.date()), time.hour() * 3600 + time.minute() * 60});
    if (journeys_.Mode() == LeaveMode::LeaveAt || journeys_.Mode() == LeaveMode::ArriveBy)
      emit LeavingChanged();
  });
  connect(journey_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0) emit JourneyChosen(index);
  });
  FollowMode();
}

// The date and time edit says what its moment is for: to leave at, or to arrive by.
void LeaveTimeControl::FollowMode() {
  const bool arriving = journeys_.Mode() == LeaveMode::ArriveBy;
  at_->setEnabled(arriving || journeys_.Mode() == LeaveMode::LeaveAt);
  if (arriving) {
    //: The accessible name of the date and time to arrive by.
    at_->setAccessibleName(QCoreApplication::translate("velquon::LeaveTimeControl", "到达日期和时刻"));
    //: What a screen reader says of the date and time to arrive by.
    at_->setAccessibleDescription(QCoreApplication::translate(
        "velquon::LeaveTimeControl", "在时刻表的日期之内，所选时刻之前到达、出发最晚的车次"));
    //: What a screen reader says of the choice among the journeys arriving by a time.
    journey_->setAccessibleDescription(QCoreApplication::translate(
        "velquon::LeaveTimeControl", "出发最晚的车次，或换乘较少、出发在前的车次；Ctrl+J 到此处"));
    return;
  }
  //: The accessible name of the date and time to leave at.
  at_->setAccessibleName(QCoreApplication::translate("velquon::LeaveTimeControl", "出发日期和时刻"));
  //: What a screen reader says of the date and time to leave at.
  at_->setAccessibleDescription(
      QCoreApplication::translate("velquon::LeaveTimeControl", "在时刻表的日期之内，所选时刻之后出发"));
  //: What a screen reader says of the choice among the journeys found.
  journey_->setAccessibleDescription(QCoreApplication::translate(
      "velquon::LeaveTimeControl", "最快的车次，或换乘较少、到达较晚的车次；Ctrl+J 到此处"));
}

void LeaveTimeControl::FollowJourneys() {
  const QSignalBlocker quiet(journey_);
  journey_->clear();
  for (std::size_t i = 0; i < journeys_.Alternatives().size(); ++i)
    journey_->addItem(QString::fromStdString(journeys_.AlternativeCaption(i)));
  journey_->setCurrentIndex(static_cast<int>(journeys_.Chosen()));
  journey_->setVisible(journey_->count() > 0);
  journeyLabel_->setVisible(journey_->count() > 0);
  journey_->setEnabled(journey_->count() > 1);
}

}  // namespace velquon
