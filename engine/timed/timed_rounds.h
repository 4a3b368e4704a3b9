#pragma once
// The rounds of the timed search and their labels: round r holds the earliest arrival at every stop
// with r + 1 rides (r changes), where that is sooner than with fewer. A rider who leaves earlier may
// wait for anything one who leaves later takes, so the labels stay true when the same search is
// asked again from an earlier moment: the next departures ask it from each departure at the start,
// latest first, and each moment's rounds only follow what that moment improves. The rules it
// follows are in docs/route-choice.md ("Journeys at a time of day").

#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "engine/timed/timed_search.h"
#include "network/timetable.h"

namespace velquon::timed {

// A stop to board at when leaving the start, and the walk to it from the start (0 for the start's
// own stops).
struct StartStop {
  TimedStopId stop;
  std::int32_t walk = 0;
};

class TimedRounds {
 public:
  static constexpr std::int32_t kNever = std::numeric_limits<std::int32_t>::max() / 2;
  static constexpr int kRounds = kMostChanges + 1;

  // Trips of the query's day, the day before and the day after, on the query day's clock.
  // leastTimes, where given, holds each station's least time to the destination
  // (timed_least_times.h): what cannot arrive sooner than the journeys found is not followed.
  TimedRounds(const Timetable& timetable, const TimedQuery& query,
              const std::vector<std::int32_t>& leastTimes = {});

  // Leaves at the query's moment from every stop of the start and each stop a walk reaches, then
  // runs the rounds: an earliest-arrival search of its own.
  void LeaveAtQueryTime();
  // Leaves at the moment (on the query day's clock, not later than any moment asked before) from
  // the stops given, keeping every label of the moments before, then runs the rounds. It follows
  // only what may arrive sooner than the earliest arrival so far with any number of changes: from
  // then on only ArrivalWith(kMostChanges) and JourneyWith(kMostChanges) hold.
  void LeaveFrom(std::int32_t moment, std::span<const StartStop> stops);

  // The earliest arrival at the destination with at most changes changes, over every moment asked
  // so far; a walk alone from the start counts where the query allows it. kNever where none.
  [[nodiscard]] std::int32_t ArrivalWith(int changes) const;
  // The journey arriving at ArrivalWith(changes) with the fewest changes among those arriving
  // then. It leaves at the last moment asked (or at the query's, for a walk alone) where that
  // moment bettered the arrival.
  [[nodiscard]] TimedJourney JourneyWith(int changes) const;

 private:
  struct RideLabel {
    std::int32_t time = kNever;
    TripId trip;
    std::int32_t serviceDay = 0;
    std::int32_t boardPosition = 0;
    std::int32_t alightPosition = 0;
  };
  enum class Reached : std::uint8_t { KStart, KStartWalk, KChange, KWalk };
  struct BoardLabel {
    std::int32_t time = kNever;
    Reached how = Reached::KStart;
    TimedStopId from;         // the stop the ride before was left at, for a change or a walk
    std::int32_t leaves = 0;  // for a walk from the start: the moment it sets off
  };
  // A trip on one service day, with its times moved onto the query day's clock.
  struct TripOnDay {
    TripId trip;
    std::int32_t serviceDay = 0;
    std::int32_t shift = 0;
    std::int32_t departs = kNever;
  };
  // The earliest arrival at the destination of a round, and from which stop.
  struct Arrival {
    std::int32_t time = kNever;
    TimedStopId stop;
    std::int32_t walk = -1;  // the walk's seconds from the stop's station, or -1
  };

  void Rounds();
  [[nodiscard]] std::int32_t TargetBound(int round) const;
  void SetBoard(int round, TimedStopId stop, const BoardLabel& label);
  [[nodiscard]] TripOnDay FirstTrip(const Pattern& pattern, std::int32_t position, std::int32_t time) const;
  std::vector<TimedStopId> ScanPatterns(int round);
  void ChangeAndWalk(int round, const std::vector<TimedStopId>& reached);
  [[nodiscard]] TimedJourney Journey(int round, TimedStopId stop, std::int32_t walk) const;
  // The slot of a stop's best label over rounds 0 ... round.
  [[nodiscard]] std::size_t UpTo(TimedStopId stop, int round) const {
    return stop.index() * kRounds + static_cast<std::size_t>(round);
  }

  const Timetable& tt_;
  TimedQuery query_;
  std::int32_t moment_ = 0;  // the moment asked last
  std::int32_t pass_ = 0;    // counts the moments asked, to know what each one marked
  std::array<std::vector<RideLabel>, kRounds> rides_;
  std::array<std::vector<BoardLabel>, kRounds> boards_;
  std::array<std::vector<std::int32_t>, kRounds> rideMarks_;   // the pass a ride label was last set in
  std::array<std::vector<std::int32_t>, kRounds> boardMarks_;  // alike for a board label
  std::vector<std::int32_t> bestRide_;                         // per stop, per round: over rounds up to it
  std::vector<std::int32_t> bestBoard_;
  struct PatternMarks {
    std::int32_t scan = 0;  // the scan that marked it last
    std::int32_t first = 0;
    std::int32_t last = 0;
  };
  std::int32_t scan_ = 0;  // counts the rounds scanned
  std::vector<PatternMarks> patternMarks_;
  std::vector<std::int32_t> least_;  // per stop, the least time from it to the destination
  std::vector<TimedStopId> marked_;  // the board labels of the round to come that this moment set
  std::array<Arrival, kRounds> arrivals_{};
  std::int32_t walkAlone_ = kNever;
  bool everyLimit_ = true;            // each change limit's arrival is kept, not only the earliest of all
  std::int32_t targetBest_ = kNever;  // what a label must beat to lead to the destination sooner
};

}  // namespace velquon::timed
