#pragma once
// The window's journeys at a time of day, with no widget: on a network whose feed has a timetable,
// when the rider leaves (now, at a chosen time, by a time to arrive, or at any time: the option
// buttons' untimed answer), the journeys the timed search finds for the start and destination of
// the route shown (engine/timed/timed_search.h, latest_departures.h), which of them the rider has
// chosen, and their rows with clock times and each ride's wait, in the words velquon-route --at
// writes them.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QDateTime>

#include "engine/timed/latest_departures.h"
#include "engine/timed/timed_search.h"
#include "network/strong_id.h"
#include "network/timetable.h"

namespace velquon {

enum class LeaveMode {
  AnyTime,   // the option buttons' answer, as on a network without a timetable
  LeaveNow,  // the clock's present moment in the feed's time zone
  LeaveAt,   // the date and time the rider chose
  ArriveBy,  // the latest leaving that arrives by the date and time the rider chose
};

struct TimedMoment {
  std::int32_t day = 0;      // network/timetable.h's day numbers
  std::int32_t seconds = 0;  // from that day's midnight
  friend bool operator==(const TimedMoment&, const TimedMoment&) = default;
};

// The moment in the time zone (an IANA name); the system's zone where Qt does not know it.
[[nodiscard]] TimedMoment MomentIn(const QDateTime& moment, const std::string& timeZone);
[[nodiscard]] QDate DateOfDay(std::int32_t day);
[[nodiscard]] std::int32_t DayOfQDate(QDate date);

class TimedJourneys {
 public:
  using Clock = std::function<QDateTime()>;

  // The timetable outlives this. The network's station ids, in its order (the model's StationId),
  // find its stations in the timetable. The clock tells the present moment (the system's by
  // default); leaving now is the first choice when today is within the calendar, otherwise any
  // time, with a note naming the calendar's dates.
  TimedJourneys(const Timetable& timetable, const std::vector<std::string>& stationIds, Clock clock = {});

  [[nodiscard]] const Timetable& Schedule() const { return timetable_; }
  // The network's station of a station of the timetable; no id where the network has none of
  // that id.
  [[nodiscard]] StationId NetworkStation(TimedStationId station) const {
    return networkOf_.at(station.index());
  }
  [[nodiscard]] TimedMoment Now() const;
  [[nodiscard]] bool Covers(std::int32_t day) const;
  // Whether leaving now can be asked, by today's date.
  [[nodiscard]] bool CanLeaveNow() const { return Covers(Now().day); }

  [[nodiscard]] LeaveMode Mode() const { return mode_; }
  // The moment chosen: to leave at, or to arrive by.
  [[nodiscard]] TimedMoment Moment() const { return moment_; }
  // Leaving now outside the calendar is any time.
  void ChooseMode(LeaveMode mode);
  // Kept within the calendar's days.
  void ChooseMoment(TimedMoment at);
  // "The timetable runs from ... to ...": shown while leaving now cannot be asked, else empty.
  [[nodiscard]] std::string CalendarNote() const;

  // The journeys from start to destination at the mode's moment, the first chosen: leaving then,
  // the quickest first, then each with fewer changes that arrives later; arriving by then, the one
  // leaving last first, then each with fewer changes that leaves earlier. Nothing asked in
  // AnyTime mode.
  void Ask(StationId start, StationId destination);
  void Forget();
  [[nodiscard]] bool Asked() const { return asked_.has_value(); }
  // Each with the moment it leaves; its times count from that day's midnight.
  [[nodiscard]] const std::vector<timed::TimedDeparture>& Alternatives() const { return alternatives_; }
  [[nodiscard]] std::size_t Chosen() const { return chosen_; }
  // The chosen journey, or nullptr when none was found or none asked.
  [[nodiscard]] const timed::TimedDeparture* ChosenJourney() const {
    return chosen_ < alternatives_.size() ? &alternatives_[chosen_] : nullptr;
  }
  void Choose(std::size_t alternative);

  // The chosen journey as rows: its first line, then its rides and walks; one line saying none
  // arrives when the search found none.
  [[nodiscard]] std::vector<std::string> Rows() const;
  // An alternative's line in the chooser: quickest (or leaving last) or fewer changes, its arrival
  // (or its leaving) and changes.
  [[nodiscard]] std::string AlternativeCaption(std::size_t alternative) const;

 private:
  [[nodiscard]] static std::string ClockText(std::int32_t seconds);

  const Timetable& timetable_;
  std::vector<std::optional<TimedStationId>> stationOf_;  // per network station
  std::vector<StationId> networkOf_;                      // per station of the timetable
  std::function<QDateTime()> clock_;
  LeaveMode mode_ = LeaveMode::AnyTime;
  TimedMoment moment_;
  std::optional<timed::TimedQuery> asked_;  // to arrive by its moment in ArriveBy mode
  bool askedToArrive_ = false;
  std::vector<timed::TimedDeparture> alternatives_;
  std::size_t chosen_ = 0;
};

}  // namespace velquon
