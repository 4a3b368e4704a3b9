#pragma once
// The service every front end answers through: a network read once, its model and an engine over
// it, and, when asked for, its timetable; a RouteQuery checked and answered as text or as JSON.
// What a front end does itself is read its own request (a command line, a form, an address) into
// a query with query_resolution.h and show what comes back, the answer or the one line of a
// BadInput.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/route_engine.h"
#include "engine/route_query.h"
#include "language/program_language.h"
#include "network/network_description.h"
#include "network/network_model.h"
#include "network/timetable.h"
#include "service/network_loading.h"

namespace velquon::service {

enum class AnswerForm : std::uint8_t {
  Text,  // the plain answer, the comparison, the best routes, the timed journeys (output_formats.h,
         // timed_answer.h)
  Json,  // one JSON object (json_answer.h, timed_json.h)
};

class RouteService {
 public:
  // The network read from source, kept for the timetable's stations and its language.
  RouteService(NetworkDescription description, NetworkSource source);
  RouteService(const RouteService&) = delete;
  RouteService& operator=(const RouteService&) = delete;
  RouteService(RouteService&&) = delete;
  RouteService& operator=(RouteService&&) = delete;
  ~RouteService() = default;

  [[nodiscard]] const NetworkDescription& Description() const { return description_; }
  // Where its timetable comes from, for the words that name the timetable's calendar and zone.
  [[nodiscard]] TimetableOrigin Origin() const { return TimetableOriginOf(source_, description_); }
  [[nodiscard]] const NetworkModel& Network() const { return network_; }
  [[nodiscard]] const RouteEngine& Engine() const { return engine_; }

  // The language of the answers: the one asked for, else the network's.
  [[nodiscard]] Language AnswerLanguage(std::optional<Language> asked) const;

  // A query between two of the network's stations, refused when they are one station.
  [[nodiscard]] RouteQuery QueryBetween(const Station& start, const Station& destination) const;
  // Refuses an untimed query no route answers: its stations in parts of the network no ride joins,
  // or no route within the changes the engine follows.
  void CheckJoined(const RouteQuery& query) const;

  // An untimed query's answer: with several criteria the comparison of every criterion (and, with a
  // time, the journeys leaving then below it); with options.routes the best routes under the first
  // criterion; else the answer under it, as text or JSON.
  void WriteAnswer(std::ostream& out, const RouteQuery& query, AnswerForm form, Language language) const;

  // Reads the timetable beside the network (LoadTimetable, with `needs`), for the timed queries.
  const Timetable& ReadTimetable(std::string_view needs);
  // The timetable read, or nullptr before ReadTimetable.
  [[nodiscard]] const Timetable* TimetableRead() const { return timetable_ ? &*timetable_ : nullptr; }

  // A timed query's journeys, by the timetable read: leaving at its time (the best ones, the last
  // of the day, or the next departures, as its options say), or arriving by it. `typedTime` is the
  // time as the rider gave it, quoted where no journey fits; refused as BadInput.
  void WriteTimedAnswer(std::ostream& out, const RouteQuery& query, AnswerForm form, Language language,
                        const std::string& typedTime) const;

 private:
  // The journeys leaving at the query's time, as rows to follow the comparison; made before
  // anything is written, so that a bad time writes nothing.
  [[nodiscard]] std::string ComparisonRowsAt(const RouteQuery& query, Language language,
                                             const std::string& walkWord) const;
  [[nodiscard]] const Timetable& TimetableAsked() const;

  NetworkDescription description_;
  NetworkSource source_;
  NetworkModel network_;
  RouteEngine engine_;
  std::optional<Timetable> timetable_;
};

}  // namespace velquon::service
