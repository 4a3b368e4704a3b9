/*
 * Answers route queries over one loaded network, untimed ones through the engine and timed ones
 * through the timetable searches. A front end gets a query from QueryBetween, fills in criteria,
 * time and options, and passes it to CheckJoined and WriteAnswer, or to WriteTimedAnswer. The
 * timetable is the one part loaded later: ReadTimetable must have run before a query that uses a
 * time, because the writing methods are const and refuse to go on without it. Refusals are thrown
 * as BadInput for the front end to show.
 */
#include "service/route_service.h"

#include <ostream>
#include <sstream>
#include <utility>

#include "engine/rounds/route_rounds.h"
#include "engine/timed/timed_range.h"
#include "engine/timed/timed_search.h"
#include "language/translation.h"
#include "network/shown_text.h"
#include "service/answer_language.h"
#include "service/bad_input.h"
#include "service/json_answer.h"
#include "service/output_formats.h"
#include "service/query_resolution.h"
#include "service/timed_answer.h"
#include "service/timed_json.h"

namespace velquon::service {

namespace {

// The next departures listed lie within the hour from the time asked.
constexpr std::int32_t kRangeSeconds = 3600;

// "08:05" for seconds of a day.
std::string ClockOf(std::int32_t seconds) {
  // For 29100 seconds the hour is 29100 / 3600 = 8 and the minute 485 % 60 = 5, giving "08:05";
  // odd seconds are dropped. Hours are not wrapped, so 90000 gives "25:00".
  const auto two = [](std::int32_t value) { return (value < 10 ? "0" : "") + std::to_string(value); };
  return two(seconds / 3600) + ":" + two(seconds / 60 % 60);
}

void WriteDepartures(std::ostream& out, const Timetable& timetable,
                     const std::vector<timed::TimedDeparture>& found, Language language) {
  const TimedWords words = TimedWordsIn(Translation(language));
  for (std::size_t i = 0; i < found.size(); ++i) {
    if (i > 0) out << '\n';
    WriteTimedJourney(out, timetable, found[i].leaves, found[i].journey, words);
  }
}

// The criterion a query with one is answered under: the first of the table where it names none.
RouteCriterion FirstCriterion(const RouteQuery& query) {
  // The empty case must be tested first, since front() on an empty vector is undefined.
  // CheckJoined and WriteAnswer both choose through here, so the check and the answer use the same
  // criterion.
  return query.criteria.empty() ? kCriteria[0].criterion : query.criteria.front();
}

}  // namespace

// Members are initialised in the order the class declares them, whatever is written here. network_
// is built from description_ and engine_ from network_, so moving those fields around would read
// members not yet constructed. network_ must also take the member, as the parameter has been moved
// from.
RouteService::RouteService(NetworkDescription description, NetworkSource source)
    : description_(std::move(description)),
      source_(std::move(source)),
      network_(description_),
      engine_(network_) {}

Language RouteService::AnswerLanguage(std::optional<Language> asked) const {
  return ChosenLanguage(asked, description_.language);
}

// Only the two stations are filled in; the caller adds criteria, time and options. Left without
// criteria, the query falls back to the first of the table.
RouteQuery RouteService::QueryBetween(const Station& start, const Station& destination) const {
  if (start.id == destination.id) {
    throw BadInput{"start and destination are the same station: " + start.name + " " + start.key};
  }
  RouteQuery query;
  query.start = start.id;
  query.destination = destination.id;
  return query;
}

void RouteService::CheckJoined(const RouteQuery& query) const {
  const Station& start = network_.At(query.start);
  const Station& destination = network_.At(query.destination);
  // Testing the parts first gives the rider the more exact reason and spares a search; the engine
  // is asked only when both stations lie in the same part.
  if (network_.PartOf(start.id) != network_.PartOf(destination.id)) {
    throw BadInput{"no route joins " + start.name + " " + start.key + " and " + destination.name + " " +
                   destination.key + ": no ride joins the parts of the network they are in"};
  }
  if (engine_.Answer(start.id, destination.id, FirstCriterion(query)).routeCount == 0) {
    throw BadInput{"no route of at most " + std::to_string(kMostChanges) + " changes of line joins " +
                   start.name + " " + start.key + " and " + destination.name + " " + destination.key};
  }
}

void RouteService::WriteAnswer(std::ostream& out, const RouteQuery& query, AnswerForm form,
                               Language language) const {
  const AnswerWords words = AnswerWordsIn(Translation(language));
  const Station& start = network_.At(query.start);
  const Station& destination = network_.At(query.destination);
  const RouteCriterion criterion = FirstCriterion(query);
  // Several criteria take precedence over options.routes. The form is looked at only in the last
  // branch, so the comparison and the best routes are written the same way for either form.
  if (query.criteria.size() > 1) {
    const std::string timedRows = query.time ? ComparisonRowsAt(query, language, words.walkWord) : "";
    WriteComparison(out, engine_, start, destination, words);
    out << timedRows;
  } else if (query.options.routes > 0) {
    WriteBestRoutes(out, engine_, start, destination, criterion, query.options.routes, words);
  } else {
    RouteQuery asked = query;
    // The copy pins the query to one criterion, so the answer taken out below is for the very
    // criterion that was asked, even when the query named none.
    asked.criteria = {criterion};
    QueryAnswers answers = engine_.Answer(asked);
    const RouteAnswer answer = TakeAnswer(answers, start.id, destination.id, criterion);
    if (form == AnswerForm::Json) {
      WriteJsonAnswer(out, network_, answer, words);
    } else {
      WritePlainAnswer(out, network_, answer, words);
    }
  }
}

const Timetable& RouteService::ReadTimetable(std::string_view needs) {
  // The first successful load is kept, and later calls return it and ignore their needs. If
  // loading throws, timetable_ stays empty and the next call tries again.
  if (!timetable_) timetable_ = LoadTimetable(source_, description_, needs);
  return *timetable_;
}

const Timetable& RouteService::TimetableAsked() const {
  if (!timetable_) throw BadInput{"a timed query needs the network's timetable, and none is read"};
  return *timetable_;
}

std::string RouteService::ComparisonRowsAt(const RouteQuery& query, Language language,
                                           const std::string& walkWord) const {
  const Timetable& timetable = TimetableAsked();
  // The time is read without a test: WriteAnswer calls this only when the query has one.
  const QueryTime& at = *query.time;
  const timed::TimedQuery asked{TimedStationOf(timetable, network_.At(query.start)),
                                TimedStationOf(timetable, network_.At(query.destination)), at.day,
                                at.seconds};
  const std::vector<timed::TimedJourney> shown = ShownJourneys(timed::EarliestArrivals(timetable, asked));
  std::ostringstream out;
  out << '\n';
  // Finding no journey is not refused here, unlike in WriteTimedAnswer, because the untimed
  // comparison still stands; a line of text takes the place of the rows.
  if (shown.empty()) {
    out << "no journey leaves at or after " << DateText(at.day) << ' ' << ClockOf(at.seconds)
        << " before the next day's service ends\n";
  } else {
    WriteTimedRows(out, timetable, asked, shown, TimedWordsIn(Translation(language)), walkWord);
  }
  return out.str();
}

// Each branch below runs its own search and leaves its journeys in found, or throws if there are
// none, and a single write at the end shows them. An arrival time outranks the options, and the
// last of the day outranks the next departures.
void RouteService::WriteTimedAnswer(std::ostream& out, const RouteQuery& query, AnswerForm form,
                                    Language language, const std::string& typedTime) const {
  const Timetable& timetable = TimetableAsked();
  const QueryTime at = query.time.value_or(QueryTime{});
  const bool json = form == AnswerForm::Json;
  // JSON needs times with the zone applied, so the conversion is tried once before any search; its
  // result is not used. Text output skips this test.
  if (json && !IsoTimeIn(timetable.TimeZone(), at.day, at.seconds)) {
    throw BadInput{UnknownTimeZoneLine("--json writes times in", timetable.TimeZone(), Origin())};
  }
  const Station& start = network_.At(query.start);
  const Station& destination = network_.At(query.destination);
  const TimedStationId from = TimedStationOf(timetable, start);
  const TimedStationId to = TimedStationOf(timetable, destination);
  const std::string between =
      " from " + start.name + " " + start.key + " to " + destination.name + " " + destination.key;
  const std::string noJourney = "no journey of at most " + std::to_string(timed::kMostChanges) + " changes";
  // For an arrive-by query these seconds are the time to arrive by, not a departure.
  const timed::TimedQuery asked{from, to, at.day, at.seconds};
  std::vector<timed::TimedDeparture> found;
  std::string_view kind = "leaveAt";
  if (at.anchor == QueryTime::Anchor::ArriveBy) {
    kind = "arriveBy";
    auto latest = timed::LatestDeparture(timetable, from, to, at.day, at.seconds);
    if (!latest) {
      throw BadInput{noJourney + between + " leaving in the day before " + ShownInput(typedTime) +
                     " arrives by then"};
    }
    found.push_back(std::move(*latest));
  } else if (query.options.lastOfDay) {
    kind = "last";
    // Only the day is passed on, so the time of day in the query has no effect on this search.
    auto last = timed::LastJourney(timetable, from, to, at.day);
    if (!last) throw BadInput{noJourney + between + " runs on " + DateText(at.day)};
    found.push_back(std::move(*last));
  } else if (query.options.departures > 0) {
    kind = "next";
    // The limit is counted in seconds from the day asked and runs on past midnight: 23:30 is
    // 84600, so the hour ends at 88200 rather than wrapping round.
    found = timed::NextDepartures(timetable, asked, static_cast<int>(query.options.departures),
                                  at.seconds + kRangeSeconds);
    if (found.empty()) {
      // No ride leaves within the hour, but a walk alone may still get there.
      timed::TimedAnswer answer = timed::EarliestArrivals(timetable, asked);
      // This slot allows the most changes. It is bound by reference so that the journey can be
      // moved out of the answer.
      auto& best = answer.byChanges[timed::kMostChanges];
      // Only a journey that is a single walking leg qualifies. One with a ride in it was not found
      // within the hour, so it is left out and the refusal below follows.
      if (best && best->legs.size() == 1 && best->legs.front().walk)
        found.push_back({asked, std::move(*best)});
    }
    if (found.empty()) {
      throw BadInput{noJourney + between + " leaves within the hour from " + DateText(at.day) + " " +
                     ClockOf(at.seconds)};
    }
  } else {
    const timed::TimedAnswer answer = timed::EarliestArrivals(timetable, asked);
    // An empty slot for the most changes is taken to mean that no journey exists at all.
    if (!answer.byChanges[timed::kMostChanges]) {
      throw BadInput{noJourney + " leaves " + start.name + " " + start.key + " at or after " +
                     ShownInput(typedTime) + " for " + destination.name + " " + destination.key +
                     " before the next day's service ends"};
    }
    // ShownJourneys returns a list of its own, which lives for the whole loop, so journeys can be
    // moved from it although answer is const. They all share the one departure query.
    for (timed::TimedJourney& journey : ShownJourneys(answer)) found.push_back({asked, std::move(journey)});
  }
  // Nothing has gone to out before this point, so a refusal above leaves no half-written answer.
  if (json) {
    WriteTimedJson(out, timetable, start, destination, kind, asked, found);
  } else {
    WriteDepartures(out, timetable, found, language);
  }
}

}  // namespace velquon::service
