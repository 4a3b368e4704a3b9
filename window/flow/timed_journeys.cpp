/*
 * Maps a network's stations onto those of a timetable, asks the timed search for journeys between
 * two of them, and turns the answers into rows and chooser captions. Mode and moment are plain
 * settings: changing them leaves the journeys already found as they are until Ask runs again. Ask
 * stores the query and fills a list ordered by falling number of changes. Rows, the captions and
 * the choice then all read that one list, so an index stays meaningful only until the next Ask or
 * Forget.
 */
#include "window/flow/timed_journeys.h"

#include <algorithm>
#include <array>

#include <QCoreApplication>
#include <QTimeZone>

namespace velquon {

namespace {

// The words velquon-route --at writes, one translation for both programs.
QString CliWord(const char* source) {
  return QCoreApplication::translate("velquon::cli::TimedWords", source);
}

// 89 seconds give 1 and 90 give 2.
QString Minutes(std::int32_t seconds) {
  return QString::number((seconds + 30) / 60);  // whole minutes, a half rounded up
}

std::string RouteName(const TimedRoute& route) {
  if (!route.shortName.empty()) return route.shortName;
  if (!route.longName.empty()) return route.longName;
  return route.id;
}

QString Utf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr std::int64_t kEpochJulianDay = 2440588;  // 1970-01-01

}  // namespace

QDate DateOfDay(std::int32_t day) {
  return QDate::fromJulianDay(kEpochJulianDay + day);
}

// Inverse of DateOfDay: both count from 1970-01-01 as day 0, so a date survives the trip there and
// back.
std::int32_t DayOfQDate(QDate date) {
  return static_cast<std::int32_t>(date.toJulianDay() - kEpochJulianDay);
}

// Date and time are both read after the conversion, so they belong to the same zone even where it
// is already tomorrow there. Seconds are dropped: 08:15:42 becomes 8 * 3600 + 15 * 60 = 29700.
TimedMoment MomentIn(const QDateTime& moment, const std::string& timeZone) {
  const QTimeZone zone(QByteArray::fromStdString(timeZone));
  const QDateTime local = zone.isValid() ? moment.toTimeZone(zone) : moment.toLocalTime();
  const QTime time = local.time();
  return {DayOfQDate(local.date()), time.hour() * 3600 + time.minute() * 60};
}

TimedJourneys::TimedJourneys(const Timetable& timetable, const std::vector<std::string>& stationIds,
                             Clock clock)
    : timetable_(timetable),
      clock_(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTimeUtc(); })) {
  stationOf_.reserve(stationIds.size());
  // Starts with no network station anywhere; entries the loop below does not match stay that way.
  networkOf_.assign(timetable_.Stations().size(), StationId());
  for (std::size_t n = 0; n < stationIds.size(); ++n) {
    std::optional<TimedStationId> found;
    for (std::size_t s = 0; s < timetable_.Stations().size(); ++s) {
      // The scan runs on after a match: were an id to occur twice in the timetable, the later
      // station would be the one searched from, while both would lead back to the network station.
      if (timetable_.Stations()[s].id != stationIds[n]) continue;
      found = TimedStationId(static_cast<std::int32_t>(s));
      networkOf_[s] = StationId(static_cast<StationId::Value>(n));
    }
    // Pushed even when nothing matched, since stationOf_ is indexed by the network's station
    // number and a gap would shift the stations after it.
    stationOf_.push_back(found);
  }
  const TimedMoment now = Now();
  mode_ = Covers(now.day) ? LeaveMode::LeaveNow : LeaveMode::AnyTime;
  // Outside the calendar the time of day is kept but moved to the first day, so the moment offered
  // is one the timetable covers.
  moment_ = Covers(now.day) ? now : TimedMoment{timetable_.FirstDay(), now.seconds};
}

// Reads the clock on every call, so two calls may differ; code that needs one consistent moment
// keeps the result.
TimedMoment TimedJourneys::Now() const {
  return MomentIn(clock_(), timetable_.TimeZone());
}

// Both end days count as covered.
bool TimedJourneys::Covers(std::int32_t day) const {
  return day >= timetable_.FirstDay() && day <= timetable_.LastDay();
}

void TimedJourneys::ChooseMode(LeaveMode mode) {
  // Tested against the clock at this call, not against what the constructor found.
  mode_ = mode == LeaveMode::LeaveNow && !CanLeaveNow() ? LeaveMode::AnyTime : mode;
}

void TimedJourneys::ChooseMoment(TimedMoment at) {
  // std::clamp requires its upper bound not to be below the lower one; the max keeps that true
  // even if the last day came before the first.
  at.day = std::clamp(at.day, timetable_.FirstDay(), std::max(timetable_.FirstDay(), timetable_.LastDay()));
  // A time past the day's end is cut to its last second, not carried into the next day.
  at.seconds = std::clamp(at.seconds, 0, kDaySeconds - 1);
  moment_ = at;
}

std::string TimedJourneys::CalendarNote() const {
  if (CanLeaveNow()) return {};
  //: Under the leaving time on a feed whose calendar does not hold today: %1 and %2 its first and
  //: last dates.
  return QCoreApplication::translate("velquon::TimedJourneys", "时刻表只适用于 %1 至 %2，今天不在其中")
      .arg(QString::fromStdString(DateText(timetable_.FirstDay())),
           QString::fromStdString(DateText(timetable_.LastDay())))
      .toStdString();
}

void TimedJourneys::Ask(StationId start, StationId destination) {
  // Comes before the early returns, so a question that cannot be asked leaves no journeys from the
  // previous one behind.
  Forget();
  if (mode_ == LeaveMode::AnyTime) return;
  const auto from = stationOf_.at(start.index());
  const auto to = stationOf_.at(destination.index());
  // A network station without a counterpart in the timetable leaves Asked() false, which is
  // different from a search that found nothing.
  if (!from || !to) return;
  const TimedMoment at = mode_ == LeaveMode::LeaveNow ? Now() : moment_;
  asked_ = timed::TimedQuery{*from, *to, at.day, at.seconds};
  // Kept apart from mode_, so rows and captions still describe the question asked if the rider
  // switches mode afterwards.
  askedToArrive_ = mode_ == LeaveMode::ArriveBy;
  std::array<std::optional<timed::TimedDeparture>, timed::kMostChanges + 1> byChanges;
  if (askedToArrive_) {
    byChanges = timed::LatestDepartures(timetable_, *from, *to, at.day, at.seconds).byChanges;
  } else {
    timed::TimedAnswer answer = timed::EarliestArrivals(timetable_, *asked_);
    for (std::size_t c = 0; c < byChanges.size(); ++c) {
      // The forward search yields bare journeys; pairing them with the query gives both searches
      // one shape. The leaving moment is then the time asked, so the duration shown includes the
      // wait for the first ride.
      if (answer.byChanges[c]) byChanges[c] = timed::TimedDeparture{*asked_, std::move(*answer.byChanges[c])};
    }
  }
  // As velquon-route --at lists them: the most changes allowed first, then each with fewer.
  int shownChanges = timed::kMostChanges + 1;
  // A slot allowing c changes may hold a journey that needs fewer, so a journey is listed only if
  // it has fewer changes than the last one listed. If slots 3, 2 and 1 hold a one-change journey
  // and slot 0 a direct one, slot 3's is taken, 2 and 1 are skipped, and the direct one follows.
  for (int c = timed::kMostChanges; c >= 0; --c) {
    auto& departure = byChanges[static_cast<std::size_t>(c)];
    if (!departure || departure->journey.changes >= shownChanges) continue;
    shownChanges = departure->journey.changes;
    alternatives_.push_back(std::move(*departure));
  }
}

// askedToArrive_ may stay stale, as it is read only once a query or an alternative is known to
// exist.
void TimedJourneys::Forget() {
  asked_.reset();
  alternatives_.clear();
  chosen_ = 0;
}

void TimedJourneys::Choose(std::size_t alternative) {
  // An index past the list is ignored and the earlier choice stands.
  if (alternative < alternatives_.size()) chosen_ = alternative;
}

std::string TimedJourneys::ClockText(std::int32_t seconds) {
  // Times may run past midnight: with 86400 seconds to a day, 90000 is one day and 3600 seconds,
  // shown as 01:00 with the next-day mark once. The mark is repeated for each further day.
  const std::int32_t days = seconds / kDaySeconds;
  const std::int32_t inDay = seconds % kDaySeconds;
  QString shown = inDay % 60 == 0 ? QTime(0, 0).addSecs(inDay).toString(QStringLiteral("HH:mm"))
                                  : QTime(0, 0).addSecs(inDay).toString(QStringLiteral("HH:mm:ss"));
  for (std::int32_t d = 0; d < days; ++d) shown += CliWord("（次日）");
  return shown.toStdString();
}

std::vector<std::string> TimedJourneys::Rows() const {
  if (!asked_) return {};
  if (alternatives_.empty()) {
    const QString asked = QString::fromStdString(DateText(asked_->day) + " " + ClockText(asked_->seconds));
    //: An arrive-by query no journey answers: %1 the date and time to arrive by.
    if (askedToArrive_)
      return {QCoreApplication::translate("velquon::TimedJourneys",
                                          "%1 之前一天内出发，没有换乘五次以内可在此前到达的车次")
                  .arg(asked)
                  .toStdString()};
    //: A timed query no journey answers: %1 the date and time asked.
    return {QCoreApplication::translate("velquon::TimedJourneys", "%1 之后没有换乘五次以内可到达的车次")
                .arg(asked)
                .toStdString()};
  }
  // The alternative's own leaving moment, not asked_, which in an arrive-by query is the deadline.
  const timed::TimedQuery& query = alternatives_.at(chosen_).leaves;
  const timed::TimedJourney& journey = alternatives_.at(chosen_).journey;
  const QString leaves = QString::fromStdString(DateText(query.day) + " " + ClockText(query.seconds));
  std::vector<std::string> rows;
  // Leaving at 08:10 (29400) and arriving at 08:47:30 (31650) is 2250 seconds, shown as 38
  // minutes.
  rows.push_back(CliWord("%1 出发，%2 到达，用时 %3 分钟，换乘 %4 次")
                     .arg(leaves, QString::fromStdString(ClockText(journey.arrival)),
                          Minutes(journey.arrival - query.seconds), QString::number(journey.changes))
                     .toStdString());
  for (const timed::TimedLeg& leg : journey.legs) {
    if (leg.walk) {
      // The words carry the command line's indentation, which trimmed() takes off. Passing the
      // texts to one arg() call fills them in together, so a percent sign in a station name is not
      // taken for a placeholder.
      rows.push_back(CliWord("  %1  步行至 %2，%3 分钟")
                         .arg(QString::fromStdString(ClockText(leg.departs)),
                              Utf8(timetable_.At(leg.walkTo).name), Minutes(leg.arrives - leg.departs))
                         .trimmed()
                         .toStdString());
      continue;
    }
    const TimedRoute& route = timetable_.At(timetable_.At(timetable_.PatternOf(leg.trip)).route);
    const std::string& headsign = timetable_.HeadsignOf(leg.trip);
    const auto stops = timetable_.StopsOf(timetable_.PatternOf(leg.trip));
    // Without a headsign, the station of the last stop in the trip's pattern names the direction,
    // even if the rider alights earlier.
    const std::string towards =
        headsign.empty() ? timetable_.At(timetable_.At(stops.back()).station).name : headsign;
    rows.push_back(CliWord("  %1  %2 上车：%3 往%4（候车 %5 分钟）")
                       .arg(QString::fromStdString(ClockText(leg.departs)),
                            Utf8(timetable_.At(timetable_.At(leg.board).station).name),
                            Utf8(RouteName(route)), Utf8(towards), Minutes(leg.wait))
                       .trimmed()
                       .toStdString());
    rows.push_back(CliWord("  %1  %2 下车")
                       .arg(QString::fromStdString(ClockText(leg.arrives)),
                            Utf8(timetable_.At(timetable_.At(leg.alight).station).name))
                       .trimmed()
                       .toStdString());
  }
  return rows;
}

// Relies on the order Ask builds: index 0 is the quickest or last-leaving journey, later ones
// change less. An index outside the list throws.
std::string TimedJourneys::AlternativeCaption(std::size_t alternative) const {
  const timed::TimedDeparture& departure = alternatives_.at(alternative);
  const timed::TimedJourney& journey = departure.journey;
  const QString changes = QString::number(journey.changes);
  // asked_ can be read here because alternatives exist only after a query. With a deadline of
  // 00:20, a journey leaving at 23:50 falls on the day before and is marked so.
  if (askedToArrive_) {
    // The date it leaves is the result's; the chooser says only when it is the day before the
    // time to arrive by.
    QString leaves = QString::fromStdString(ClockText(departure.leaves.seconds));
    //: After the time an arrive-by journey leaves, where it leaves on the day before the time to
    //: arrive by.
    if (departure.leaves.day < asked_->day)
      leaves += QCoreApplication::translate("velquon::TimedJourneys", "（前一天）");
    //: The arrive-by chooser's first journey, the one leaving last: %1 the time it leaves, %2 its changes.
    if (alternative == 0)
      return QCoreApplication::translate("velquon::TimedJourneys", "最晚出发：%1，换乘 %2 次")
          .arg(leaves, changes)
          .toStdString();
    //: A journey of the arrive-by chooser that changes less and leaves earlier: %1 the time it
    //: leaves, %2 its changes.
    return QCoreApplication::translate("velquon::TimedJourneys", "换乘较少：%1 出发，换乘 %2 次")
        .arg(leaves, changes)
        .toStdString();
  }
  const QString arrives = QString::fromStdString(ClockText(journey.arrival));
  //: The timed chooser's first journey: %1 the time it arrives, %2 its changes.
  if (alternative == 0)
    return QCoreApplication::translate("velquon::TimedJourneys", "最快：%1 到达，换乘 %2 次")
        .arg(arrives, changes)
        .toStdString();
  //: A journey of the timed chooser that changes less and arrives later: %1 its arrival, %2 its changes.
  return QCoreApplication::translate("velquon::TimedJourneys", "换乘较少：%1 到达，换乘 %2 次")
      .arg(arrives, changes)
      .toStdString();
}

}  // namespace velquon
