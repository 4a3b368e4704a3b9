#pragma once
// A network's timetable: its stops and stations, the trips of each pattern (one route's trips that
// call at the same stops in the same order and never overtake one another), the days each trip's
// service runs, and the changes and walks transfers.txt allows. Built once by its reader, then
// read-only. The rules a journey follows over it are in docs/route-choice.md.
//
// Compact form: a trip holds its first departure, its service, its headsign and a time profile;
// a profile holds, per stop of its pattern, the arrival as 16-bit seconds after the trip's first
// departure and the dwell there as 8-bit seconds (a dwell of 255 s or more is looked up aside),
// and the trips of a pattern share their profiles. Trips that run to the same seconds (a
// frequency block, or a timetable of equal running times) share one profile, so a stop_time costs
// 3 bytes where no two trips are alike, plus its trip's share, and far less in most feeds.

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "network/strong_id.h"

namespace velquon {

// Ids of the timetable's tables; each numbers its table from 0.
using TimedStopId = StrongId<struct TimedStopIdTag, std::int32_t>;
using TimedStationId = StrongId<struct TimedStationIdTag, std::int32_t>;
using TimedRouteId = StrongId<struct TimedRouteIdTag, std::int32_t>;
using PatternId = StrongId<struct PatternIdTag, std::int32_t>;
using TripId = StrongId<struct TripIdTag, std::int32_t>;
using ServiceId = StrongId<struct ServiceIdTag, std::int32_t>;
using ProfileId = StrongId<struct ProfileIdTag, std::int32_t>;

// Days are counted from 1970-01-01 (day 0, a Thursday); seconds from the start of a service day.
constexpr std::int32_t kDaySeconds = 86400;
// The dwell byte that sends its reader to TimetableParts::longDwells.
constexpr std::uint8_t kLongDwell = 255;

struct TimedStop {
  std::string id;
  std::string name;
  TimedStationId station;  // its top parent station's complex, or the stop itself as a station
  // Its station as the feed gives it, before complexes are joined: the stop that is its top
  // parent, or itself. A change rule between two parents of a complex holds between their stops.
  TimedStopId parent;
};

struct TimedStation {
  std::string id;
  std::string name;
  std::vector<TimedStopId> stops;  // the stops of it that the timetable holds, itself included
};

struct TimedRoute {
  std::string id;
  std::string shortName;
  std::string longName;
};

// The days a service runs: the calendar's weekdays between its first and last day (both
// included), then the added days, less the removed ones.
struct Service {
  std::string id;
  std::uint8_t weekdays = 0;  // bit 0 Monday ... bit 6 Sunday
  std::int32_t firstDay = 0;  // the calendar's range; empty (first > last) without a calendar row
  std::int32_t lastDay = -1;
  std::vector<std::int32_t> added;    // sorted
  std::vector<std::int32_t> removed;  // sorted

  [[nodiscard]] bool RunsOn(std::int32_t day) const;
  // The first and last day it runs, or first > last when it runs on none.
  [[nodiscard]] std::int32_t FirstDay() const;
  [[nodiscard]] std::int32_t LastDay() const;
};

// Monday 0 ... Sunday 6.
[[nodiscard]] int WeekdayOf(std::int32_t day);
// The day of a civil date, or nothing for a date that does not exist.
[[nodiscard]] bool DayOfDate(int year, int month, int dayOfMonth, std::int32_t& day);
// "YYYY-MM-DD".
[[nodiscard]] std::string DateText(std::int32_t day);

struct Trip {
  std::int32_t firstDeparture = 0;  // seconds of its service day, at its pattern's first stop
  ProfileId profile;
  ServiceId service;
  std::int32_t headsign = -1;  // in Timetable::Headsigns(), or -1 for none
};

struct Pattern {
  TimedRouteId route;
  std::int32_t firstStop = 0;  // its stops in Timetable's stop sequence list
  std::int32_t stopCount = 0;
  std::int32_t firstTrip = 0;  // its trips, in order of first departure
  std::int32_t tripCount = 0;
};

// A transfers.txt rule between two stops, or between two parent stations (by their stops).
struct TransferRule {
  std::int32_t from = 0;
  std::int32_t to = 0;
  std::int32_t seconds = 0;  // -1: forbidden (type 3)
};

struct Walk {
  TimedStationId to;
  std::int32_t seconds = 0;
};

// Where a pattern calls at a stop.
struct PatternCall {
  PatternId pattern;
  std::int32_t position = 0;
};

// What the reader hands over to be frozen into a timetable.
struct TimetableParts {
  std::string timeZone;
  std::vector<TimedStop> stops;
  std::vector<TimedStation> stations;
  std::vector<TimedRoute> routes;
  std::vector<Service> services;
  std::vector<std::string> headsigns;
  std::vector<Pattern> patterns;
  std::vector<TimedStopId> patternStops;
  std::vector<Trip> trips;
  std::vector<std::uint16_t> arrivals;  // per profile, per stop: seconds after the first departure
  std::vector<std::uint8_t> dwells;     // beside them: seconds to the departure; 255: see longDwells
  std::vector<std::pair<std::int32_t, std::int32_t>> longDwells;  // by index in dwells, sorted
  std::vector<std::int32_t> profileStart;                         // per profile, its first stop in arrivals
  std::vector<TransferRule> stopRules;                            // sorted by from, to
  // Between two parents (TimedStop::parent) of one station: a complex's two parents, or a parent
  // and itself. Sorted by from, to.
  std::vector<TransferRule> parentRules;
  std::vector<std::vector<Walk>> walks;  // per station, the quickest walk to each other one
  std::int64_t stopTimes = 0;            // the calls read, frequencies expanded
};

class Timetable {
 public:
  explicit Timetable(TimetableParts parts);

  // What it was made of, as the converted form writes it.
  [[nodiscard]] const TimetableParts& Parts() const { return parts_; }
  [[nodiscard]] const std::string& TimeZone() const { return parts_.timeZone; }
  [[nodiscard]] std::span<const TimedStop> Stops() const { return parts_.stops; }
  [[nodiscard]] const TimedStop& At(TimedStopId id) const { return parts_.stops[id.index()]; }
  [[nodiscard]] std::span<const TimedStation> Stations() const { return parts_.stations; }
  [[nodiscard]] const TimedStation& At(TimedStationId id) const { return parts_.stations[id.index()]; }
  [[nodiscard]] const TimedRoute& At(TimedRouteId id) const { return parts_.routes[id.index()]; }
  [[nodiscard]] std::span<const Service> Services() const { return parts_.services; }
  [[nodiscard]] std::span<const Pattern> Patterns() const { return parts_.patterns; }
  [[nodiscard]] const Pattern& At(PatternId id) const { return parts_.patterns[id.index()]; }
  [[nodiscard]] std::span<const Trip> Trips() const { return parts_.trips; }
  [[nodiscard]] const Trip& At(TripId id) const { return parts_.trips[id.index()]; }
  [[nodiscard]] const std::string& HeadsignOf(TripId trip) const;

  [[nodiscard]] std::span<const TimedStopId> StopsOf(PatternId pattern) const;
  // The patterns calling at the stop, with where.
  [[nodiscard]] std::span<const PatternCall> CallsAt(TimedStopId stop) const;
  [[nodiscard]] PatternId PatternOf(TripId trip) const;

  // Seconds of the trip's service day at the stop at position of its pattern.
  [[nodiscard]] std::int32_t Arrival(TripId trip, std::int32_t position) const;
  [[nodiscard]] std::int32_t Departure(TripId trip, std::int32_t position) const;
  [[nodiscard]] bool Runs(TripId trip, std::int32_t day) const {
    return parts_.services[At(trip).service.index()].RunsOn(day);
  }

  // The time a change from stop a to stop b of one station takes, or -1 when it is forbidden: the
  // rule of the two stops, else that of their parents, else none.
  [[nodiscard]] std::int32_t ChangeSeconds(TimedStopId from, TimedStopId to) const;
  [[nodiscard]] std::span<const Walk> WalksFrom(TimedStationId station) const;

  // The first and last day any service runs; first > last for a timetable that runs on none.
  [[nodiscard]] std::int32_t FirstDay() const { return firstDay_; }
  [[nodiscard]] std::int32_t LastDay() const { return lastDay_; }

  // The size of the compact form: stop_times read, and the bytes of trips, profiles and patterns.
  [[nodiscard]] std::int64_t StopTimeCount() const { return parts_.stopTimes; }
  [[nodiscard]] std::int64_t StopTimeBytes() const;

 private:
  TimetableParts parts_;
  std::vector<std::int32_t> callStart_;  // per stop, its calls in calls_
  std::vector<PatternCall> calls_;
  std::int32_t firstDay_ = 0;
  std::int32_t lastDay_ = -1;
};

}  // namespace velquon
