#pragma once
// velquon-route --at: the time a journey leaves, read from the command line, and the timed
// answer written as text, one block for the quickest journey and one for each alternative with
// fewer changes that arrives later.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/timed/timed_search.h"
#include "language/translation.h"
#include "network/timetable.h"

namespace velquon::service {

struct LeaveAt {
  std::int32_t day = 0;
  std::int32_t seconds = 0;
};

// "YYYY-MM-DD HH:MM" as a day and a time of day, or nothing for any other text or a date or time
// that does not exist.
[[nodiscard]] std::optional<LeaveAt> ParseLeaveAt(std::string_view typed);

// The present moment's date and time in the time zone (an IANA name, "Europe/Paris"), or nothing
// for a zone the system does not know.
[[nodiscard]] std::optional<LeaveAt> NowIn(const std::string& timeZone);

// The words of the timed answer in the run's language.
struct TimedWords {
  std::string journey = "%1 出发，%2 到达，用时 %3 分钟，换乘 %4 次";
  std::string board = "  %1  %2 上车：%3 往%4（候车 %5 分钟）";
  std::string alight = "  %1  %2 下车";
  std::string walk = "  %1  步行至 %2，%3 分钟";
  std::string nextDay = "（次日）";
};

[[nodiscard]] TimedWords TimedWordsIn(const Translation& translation);

// One journey as a block of lines: when it leaves (the query's moment) and arrives, then each ride
// and walk.
void WriteTimedJourney(std::ostream& out, const Timetable& timetable, const timed::TimedQuery& query,
                       const timed::TimedJourney& journey, const TimedWords& words);

// The journeys an answer shows: the quickest, then each that changes less and arrives later.
[[nodiscard]] std::vector<timed::TimedJourney> ShownJourneys(const timed::TimedAnswer& answer);

// --compare's timed rows: a header naming the moment left, then one row for each journey shown,
// with its first step's time, its arrival, minutes, changes and what it rides (routes and the
// stations between them, walkWord for a walk).
void WriteTimedRows(std::ostream& out, const Timetable& timetable, const timed::TimedQuery& leaves,
                    const std::vector<timed::TimedJourney>& journeys, const TimedWords& words,
                    const std::string& walkWord);

// The journeys of the answer, quickest first, then each that changes less and arrives later.
void WriteTimedAnswer(std::ostream& out, const Timetable& timetable, const timed::TimedQuery& query,
                      const timed::TimedAnswer& answer, const TimedWords& words);

}  // namespace velquon::service
