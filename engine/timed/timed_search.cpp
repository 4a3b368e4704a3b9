/*
 * Answers a query with one run of the rounds, then reads the journey for each change limit from
 * the same labels.
 */
#include "engine/timed/timed_search.h"

#include "engine/timed/timed_rounds.h"

namespace velquon::timed {

TimedAnswer EarliestArrivals(const Timetable& timetable, const TimedQuery& query) {
  TimedAnswer answer;
  if (query.from == query.to) {
    for (auto& journey : answer.byChanges) journey = TimedJourney{query.seconds, 0, {}};
    return answer;
  }
  TimedRounds rounds(timetable, query);
  rounds.LeaveAtQueryTime();
  for (int changes = 0; changes <= kMostChanges; ++changes) {
    // Without an arrival JourneyWith would give a walk ending at kNever, so the entry stays empty.
    if (rounds.ArrivalWith(changes) < TimedRounds::kNever)
      answer.byChanges[static_cast<std::size_t>(changes)] = rounds.JourneyWith(changes);
  }
  return answer;
}

}  // namespace velquon::timed
