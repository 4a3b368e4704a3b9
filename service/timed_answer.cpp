/*
 * Reads the moment a journey leaves, typed or taken from a time zone's clock, and prints timed
 * journeys as text. Both readers give a day and the seconds from its midnight; the writers count
 * times from the query day's midnight, so a time may run past 24 hours. WriteTimedAnswer picks
 * journeys with ShownJourneys and passes them to WriteTimedJourney, which fills the numbered marks
 * of TimedWords, while WriteTimedRows prints a table of journeys its caller has picked. NowIn
 * switches the process's TZ and puts it back.
 */
#include "service/timed_answer.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <ostream>
#include <vector>

namespace velquon::service {

namespace {

// Digits only, exactly count of them.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count) {
  if (text.size() < at + count) return std::nullopt;
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// %1, %2 ... replaced in turn.
std::string Filled(std::string format, const std::vector<std::string>& values) {
  // Counting down fills "%10" before "%1", which would otherwise match its front. Marks are found
  // by number, so a translation may put them in another order or leave one out.
  for (std::size_t i = values.size(); i-- > 0;) {
    const std::string mark = "%" + std::to_string(i + 1);
    const std::size_t at = format.find(mark);
    if (at != std::string::npos) format.replace(at, mark.size(), values[i]);
  }
  return format;
}

// "08:13", "08:13:30" where the feed gives seconds, and the next day's mark past midnight.
std::string ClockText(std::int32_t seconds, const TimedWords& words) {
  // A time before midnight counts as day -1: -600 leaves 85800, shown as 23:50 with no mark. 90000
  // is day 1 with 3600 left, shown as 01:00 with the mark.
  const std::int32_t days = seconds >= 0 ? seconds / kDaySeconds : -1;
  const std::int32_t inDay = seconds - days * kDaySeconds;
  std::array<char, 16> text{};
  if (inDay % 60 == 0) {
    std::snprintf(text.data(), text.size(), "%02d:%02d", inDay / 3600, inDay / 60 % 60);
  } else {
    std::snprintf(text.data(), text.size(), "%02d:%02d:%02d", inDay / 3600, inDay / 60 % 60, inDay % 60);
  }
  std::string shown = text.data();
  for (std::int32_t d = 0; d < days; ++d) shown += words.nextDay;
  return shown;
}

// Whole minutes, a half rounded up.
std::string Minutes(std::int32_t seconds) {
  return std::to_string((seconds + 30) / 60);
}

std::string RouteName(const TimedRoute& route) {
  if (!route.shortName.empty()) return route.shortName;
  if (!route.longName.empty()) return route.longName;
  return route.id;
}

}  // namespace

void WriteTimedJourney(std::ostream& out, const Timetable& timetable, const timed::TimedQuery& query,
                       const timed::TimedJourney& journey, const TimedWords& words) {
  // The minutes run from the moment asked, so the first wait counts: asked at 08:00, riding from
  // 08:10 and arriving at 08:40 is 40 minutes.
  out << Filled(words.journey, {DateText(query.day) + " " + ClockText(query.seconds, words),
                                ClockText(journey.arrival, words), Minutes(journey.arrival - query.seconds),
                                std::to_string(journey.changes)})
      << '\n';
  for (const timed::TimedLeg& leg : journey.legs) {
    if (leg.walk) {
      out << Filled(words.walk, {ClockText(leg.departs, words), timetable.At(leg.walkTo).name,
                                 Minutes(leg.arrives - leg.departs)})
          << '\n';
      continue;
    }
    const TimedRoute& route = timetable.At(timetable.At(timetable.PatternOf(leg.trip)).route);
    const std::string& headsign = timetable.HeadsignOf(leg.trip);
    const auto stops = timetable.StopsOf(timetable.PatternOf(leg.trip));
    // A trip without a headsign is named by the station of its pattern's last stop, so the pattern
    // must have a stop.
    const std::string towards =
        headsign.empty() ? timetable.At(timetable.At(stops.back()).station).name : headsign;
    out << Filled(words.board,
                  {ClockText(leg.departs, words), timetable.At(timetable.At(leg.board).station).name,
                   RouteName(route), towards, Minutes(leg.wait)})
        << '\n';
    out << Filled(words.alight,
                  {ClockText(leg.arrives, words), timetable.At(timetable.At(leg.alight).station).name})
        << '\n';
  }
}

// The length is tested first, which keeps the fixed positions and the Digits calls inside the
// text. A space at either end is refused too.
std::optional<LeaveAt> ParseLeaveAt(std::string_view typed) {
  // YYYY-MM-DD HH:MM
  if (typed.size() != 16 || typed[4] != '-' || typed[7] != '-' || typed[10] != ' ' || typed[13] != ':') {
    return std::nullopt;
  }
  const auto year = Digits(typed, 0, 4);
  const auto month = Digits(typed, 5, 2);
  const auto dayOfMonth = Digits(typed, 8, 2);
  const auto hours = Digits(typed, 11, 2);
  const auto minutes = Digits(typed, 14, 2);
  if (!year || !month || !dayOfMonth || !hours || !minutes || *hours > 23 || *minutes > 59)
    return std::nullopt;
  LeaveAt at;
  if (!DayOfDate(*year, *month, *dayOfMonth, at.day)) return std::nullopt;
  at.seconds = *hours * 3600 + *minutes * 60;
  return at;
}

// The zone name becomes part of a path: an absolute name would replace the directory it is joined
// to and ".." would climb out of it, so both are refused.
std::optional<LeaveAt> NowIn(const std::string& timeZone) {
  // The system's zone files, as the C library reads them through TZ (the standard library of this
  // compiler has no time zone database of its own).
  if (timeZone.empty() || timeZone.find("..") != std::string::npos || timeZone.front() == '/')
    return std::nullopt;
  std::error_code ec;
  // The C library takes an unknown TZ as UTC without complaint, so the file is looked for first. A
  // directory such as "Europe" is refused too.
  if (!std::filesystem::is_regular_file(std::filesystem::path("/usr/share/zoneinfo") / timeZone, ec)) {
    return std::nullopt;
  }
  const char* previous = std::getenv("TZ");
  // A copy, because setenv may invalidate the pointer that getenv gave.
  const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
  setenv("TZ", timeZone.c_str(), 1);
  tzset();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // The result is held until TZ is back, so a failure also leaves the process in the zone it had.
  // localtime_r need not read TZ itself, hence the tzset before it.
  const bool converted = localtime_r(&now, &local) != nullptr;
  if (saved) {
    setenv("TZ", saved->c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
  if (!converted) return std::nullopt;
  LeaveAt at;
  if (!DayOfDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, at.day)) return std::nullopt;
  // Seconds are dropped, so 08:13:45 gives 29580, the same as a typed 08:13.
  at.seconds = local.tm_hour * 3600 + local.tm_min * 60;
  return at;
}

TimedWords TimedWordsIn(const Translation& translation) {
  TimedWords words;
  //: The first line of a timed journey: %1 the date and time it leaves, %2 the time it arrives, %3 its
  //: minutes, %4 its changes.
  words.journey =
      translation.translate("velquon::cli::TimedWords", "%1 出发，%2 到达，用时 %3 分钟，换乘 %4 次")
          .toStdString();
  //: A ride of a timed journey: %1 the time it leaves, %2 the station, %3 the route, %4 where it goes, %5 the
  //: minutes waited.
  words.board = translation.translate("velquon::cli::TimedWords", "  %1  %2 上车：%3 往%4（候车 %5 分钟）")
                    .toStdString();
  //: The end of a ride of a timed journey: %1 the time, %2 the station.
  words.alight = translation.translate("velquon::cli::TimedWords", "  %1  %2 下车").toStdString();
  //: A walk of a timed journey: %1 the time it starts, %2 the station walked to, %3 its minutes.
  words.walk = translation.translate("velquon::cli::TimedWords", "  %1  步行至 %2，%3 分钟").toStdString();
  //: After a time on the day after the journey's date.
  words.nextDay = translation.translate("velquon::cli::TimedWords", "（次日）").toStdString();
  return words;
}

std::vector<timed::TimedJourney> ShownJourneys(const timed::TimedAnswer& answer) {
  std::vector<timed::TimedJourney> shown;
  int shownChanges = timed::kMostChanges + 1;
  // Goes from the most changes allowed down to none. An empty slot is skipped, and so is a journey
  // with no fewer changes than the last one shown: slots holding 2, 2, none and 0 changes show the
  // first and the last.
  for (int c = timed::kMostChanges; c >= 0; --c) {
    const auto& journey = answer.byChanges[static_cast<std::size_t>(c)];
    if (!journey || journey->changes >= shownChanges) continue;
    shown.push_back(*journey);
    shownChanges = journey->changes;
  }
  return shown;
}

void WriteTimedRows(std::ostream& out, const Timetable& timetable, const timed::TimedQuery& leaves,
                    const std::vector<timed::TimedJourney>& journeys, const TimedWords& words,
                    const std::string& walkWord) {
  const std::string asked = "leaving " + DateText(leaves.day) + " " + ClockText(leaves.seconds, words);
  // "leaving 2027-01-04 08:13" has 24 characters, so the first column is 26 wide and the row
  // labels are padded to that.
  const std::size_t width = asked.size() + 2;
  const auto left = [](std::string text, std::size_t size) {
    if (text.size() < size) text.append(size - text.size(), ' ');
    return text;
  };
  const auto right = [](const std::string& text, std::size_t size) {
    return text.size() < size ? std::string(size - text.size(), ' ') + text : text;
  };
  out << left(asked, width) << "first  arrive  minutes  changes  ride\n";
  for (std::size_t j = 0; j < journeys.size(); ++j) {
    const timed::TimedJourney& journey = journeys[j];
    std::string ride;
    for (std::size_t l = 0; l < journey.legs.size(); ++l) {
      const timed::TimedLeg& leg = journey.legs[l];
      if (l > 0) {
        // The station between two legs is where the earlier one ended: a walk names it directly, a
        // ride through the stop it alights at.
        const timed::TimedLeg& before = journey.legs[l - 1];
        const TimedStationId at = before.walk ? before.walkTo : timetable.At(before.alight).station;
        ride += " → " + timetable.At(at).name + " → ";
      }
      ride +=
          leg.walk ? walkWord : RouteName(timetable.At(timetable.At(timetable.PatternOf(leg.trip)).route));
    }
    const std::int32_t first = journey.legs.empty() ? leaves.seconds : journey.legs.front().departs;
    // The first row is called quickest by its place alone, so the caller must pass the journeys in
    // the order ShownJourneys gives. The widths 5, 6, 7 and 7 are the lengths of the header's
    // words.
    out << left(j == 0 ? "quickest" : "fewer changes", width) << right(ClockText(first, words), 5) << "  "
        << right(ClockText(journey.arrival, words), 6) << "  "
        << right(Minutes(journey.arrival - leaves.seconds), 7) << "  "
        << right(std::to_string(journey.changes), 7) << "  " << ride << '\n';
  }
}

void WriteTimedAnswer(std::ostream& out, const Timetable& timetable, const timed::TimedQuery& query,
                      const timed::TimedAnswer& answer, const TimedWords& words) {
  bool first = true;
  for (const timed::TimedJourney& journey : ShownJourneys(answer)) {
    // A blank line goes between blocks, none before the first; an answer without journeys writes
    // nothing.
    if (!first) out << '\n';
    first = false;
    WriteTimedJourney(out, timetable, query, journey, words);
  }
}

}  // namespace velquon::service
