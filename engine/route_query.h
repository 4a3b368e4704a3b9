#pragma once
// One question a rider asks: between which two stations, under which criteria, with which
// options, and, for a timed query, when the rider leaves or must arrive. Every front end builds
// one from what the rider typed or clicked (service/query_resolution.h) and hands it to the service
// (service/route_service.h); the engine answers its stations and criteria (route_engine.h), a
// timetable its time (engine/timed/).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/criteria.h"
#include "network/strong_id.h"

namespace velquon {

// When a timed query is asked for: a day as the timetable numbers them (network/timetable.h) and
// the seconds from its midnight.
struct QueryTime {
  enum class Anchor : std::uint8_t {
    LeaveAt,   // the journeys leaving at or after the time
    ArriveBy,  // the journey leaving last that arrives by the time
  };
  Anchor anchor = Anchor::LeaveAt;
  std::int32_t day = 0;
  std::int32_t seconds = 0;
  friend bool operator==(const QueryTime&, const QueryTime&) = default;
};

struct QueryOptions {
  // The best routes listed under the first criterion, the answer among them; 0: the answer alone.
  std::size_t routes = 0;
  // A timed query leaving at its time: the last journey of the time's service day instead.
  bool lastOfDay = false;
  // A timed query leaving at its time: the next departures, up to this many, each the best
  // journey leaving within the hour; 0: the best journeys leaving then.
  std::size_t departures = 0;
  friend bool operator==(const QueryOptions&, const QueryOptions&) = default;
};

struct RouteQuery {
  StationId start;
  StationId destination;
  // The criteria the routes are chosen under, each once, in the order they are to be told; none
  // stands for the first of kCriteria where one is answered.
  std::vector<RouteCriterion> criteria{kCriteria[0].criterion};
  QueryOptions options;
  std::optional<QueryTime> time;  // none: the timetable is not asked
  friend bool operator==(const RouteQuery&, const RouteQuery&) = default;
};

// Every criterion, in the order of kCriteria: what a comparison asks.
[[nodiscard]] inline std::vector<RouteCriterion> EveryCriterion() {
  return {kAllCriteria.begin(), kAllCriteria.end()};
}

}  // namespace velquon
