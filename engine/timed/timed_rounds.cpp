/*
 * Searches for the earliest arrival by alternating two steps over labels kept per stop and round.
 * Board labels say when a rider is ready at a stop; ScanPatterns turns them into ride labels, and
 * ChangeAndWalk turns those into the board labels of the next round. Each call that leaves the
 * start opens a new pass, seeds round 0 through SetBoard and runs Rounds, which notes the best
 * arrival of each round. Labels and arrivals outlive a pass, so later passes must ask moments no
 * later than earlier ones. JourneyWith follows the labels backwards to rebuild the legs.
 */
#include "engine/timed/timed_rounds.h"

#include <algorithm>

namespace velquon::timed {

namespace {

// The service days whose trips a journey on the query's day can take: the day before (its trips
// past 24:00), the day itself, and the next (a journey running past midnight).
constexpr std::int32_t kDaysBefore = 1;
constexpr std::int32_t kDaysAfter = 1;

TimedLeg WalkLeg(TimedStationId from, TimedStationId to, std::int32_t departs, std::int32_t arrives) {
  TimedLeg leg;
  leg.walk = true;
  leg.walkFrom = from;
  leg.walkTo = to;
  leg.departs = departs;
  leg.arrives = arrives;
  return leg;
}

}  // namespace

TimedRounds::TimedRounds(const Timetable& timetable, const TimedQuery& query,
                         const std::vector<std::int32_t>& leastTimes)
    : tt_(timetable), query_(query), moment_(query.seconds) {
  const std::size_t stops = timetable.Stops().size();
  // Zeros make the bound test in SetBoard and ScanPatterns compare a label's own time alone with
  // the best arrival.
  least_.assign(stops, 0);
  if (!leastTimes.empty()) {
    for (std::size_t s = 0; s < stops; ++s) least_[s] = leastTimes[timetable.Stops()[s].station.index()];
  }
  for (auto& round : rides_) round.assign(stops, RideLabel{});
  for (auto& round : boards_) round.assign(stops, BoardLabel{});
  for (auto& round : rideMarks_) round.assign(stops, 0);
  for (auto& round : boardMarks_) round.assign(stops, 0);
  patternMarks_.assign(timetable.Patterns().size(), PatternMarks{});
  bestRide_.assign(stops * kRounds, kNever);
  bestBoard_.assign(stops * kRounds, kNever);
}

void TimedRounds::LeaveAtQueryTime() {
  // Raised before any label is set: the marks start at 0, so a mark equal to pass_ can only come
  // from this pass.
  ++pass_;
  moment_ = query_.seconds;
  marked_.clear();
  targetBest_ = TargetBound(0);
  for (const TimedStopId stop : tt_.At(query_.from).stops) {
    SetBoard(0, stop, BoardLabel{query_.seconds, Reached::KStart, {}, query_.seconds});
  }
  for (const Walk& walk : tt_.WalksFrom(query_.from)) {
    const std::int32_t at = query_.seconds + walk.seconds;
    // A walk straight to the destination lowers the bound at once, so the stops of this walk and
    // of those after it are already measured against it.
    if (walk.to == query_.to && !query_.ridesOnly) walkAlone_ = std::min(walkAlone_, at);
    targetBest_ = TargetBound(0);
    for (const TimedStopId stop : tt_.At(walk.to).stops) {
      SetBoard(0, stop, BoardLabel{at, Reached::KStartWalk, {}, query_.seconds});
    }
  }
  Rounds();
}

void TimedRounds::LeaveFrom(std::int32_t moment, std::span<const StartStop> stops) {
  // Never turned back on: from here TargetBound counts the arrivals of every round. A journey with
  // no change arriving at 36000 is then not followed if one with two changes already arrives at
  // 35000.
  everyLimit_ = false;
  ++pass_;
  moment_ = moment;
  marked_.clear();
  targetBest_ = TargetBound(0);
  for (const StartStop& start : stops) {
    const Reached how = tt_.At(start.stop).station == query_.from ? Reached::KStart : Reached::KStartWalk;
    SetBoard(0, start.stop, BoardLabel{moment + start.walk, how, {}, moment});
  }
  Rounds();
}

std::int32_t TimedRounds::ArrivalWith(int changes) const {
  std::int32_t best = walkAlone_;
  for (int round = 0; round <= changes; ++round)
    best = std::min(best, arrivals_[static_cast<std::size_t>(round)].time);
  return best;
}

TimedJourney TimedRounds::JourneyWith(int changes) const {
  std::int32_t best = walkAlone_;
  int chosen = -1;
  for (int round = 0; round <= changes; ++round) {
    const Arrival& arrival = arrivals_[static_cast<std::size_t>(round)];
    // Strictly earlier, so on equal arrivals the lower round stays chosen, and a walk alone stays
    // ahead of any ride.
    if (arrival.time < best) {
      best = arrival.time;
      chosen = round;
    }
  }
  // This is also reached when nothing arrives, and the walk then ends at kNever, so callers
  // compare ArrivalWith with kNever first.
  if (chosen < 0)
    return TimedJourney{walkAlone_, 0, {WalkLeg(query_.from, query_.to, query_.seconds, walkAlone_)}};
  const Arrival& arrival = arrivals_[static_cast<std::size_t>(chosen)];
  return Journey(chosen, arrival.stop, arrival.walk);
}

std::int32_t TimedRounds::TargetBound(int round) const {
  std::int32_t bound = walkAlone_;
  // While each limit is kept, round 2 has to beat only the walk alone and the arrivals with 0 or 1
  // changes. A faster journey with more changes must not hide it.
  const int rounds = everyLimit_ ? round : kRounds;
  for (int r = 0; r < rounds; ++r) bound = std::min(bound, arrivals_[static_cast<std::size_t>(r)].time);
  return bound;
}

void TimedRounds::Rounds() {
  for (int round = 0; round < kRounds && !marked_.empty(); ++round) {
    targetBest_ = TargetBound(round);
    const std::vector<TimedStopId> reached = ScanPatterns(round);
    const auto r = static_cast<std::size_t>(round);
    Arrival best;
    for (const TimedStopId stop : reached) {
      const std::int32_t time = rides_[r][stop.index()].time;
      const TimedStationId station = tt_.At(stop).station;
      if (station == query_.to && time < best.time) best = Arrival{time, stop, -1};
      for (const Walk& walk : tt_.WalksFrom(station)) {
        if (walk.to == query_.to && time + walk.seconds < best.time)
          best = Arrival{time + walk.seconds, stop, walk.seconds};
      }
    }
    // An equal arrival from a later pass does not replace the one held.
    if (best.time < arrivals_[r].time) arrivals_[r] = best;
    // ScanPatterns has used up these marks; ChangeAndWalk fills the list again for the next round,
    // and an empty list ends the loop. The bound is taken anew after arrivals_[r] is written, so
    // that this round's arrival counts in it.
    marked_.clear();
    if (round + 1 < kRounds) {
      targetBest_ = TargetBound(round + 1);
      ChangeAndWalk(round, reached);
    }
  }
}

void TimedRounds::SetBoard(int round, TimedStopId stop, const BoardLabel& label) {
  // Refuses a label no earlier than one with as many rides or fewer, from this pass or one before,
  // and one that cannot beat the bound even with the least time added. As kNever is half the int32
  // maximum, two such values still add up without overflow.
  if (label.time >= bestBoard_[UpTo(stop, round)] || label.time + least_[stop.index()] >= targetBest_) return;
  const auto r = static_cast<std::size_t>(round);
  if (boardMarks_[r][stop.index()] != pass_) {
    boardMarks_[r][stop.index()] = pass_;
    marked_.push_back(stop);
  }
  boards_[r][stop.index()] = label;
  // Fewer rides serve every higher limit too: a label of 30000 in round 1 lowers slots 1 to 5, so
  // round 3 later refuses 30000 at this stop, while slot 0 keeps its value.
  for (int up = round; up < kRounds; ++up) {
    std::int32_t& best = bestBoard_[UpTo(stop, up)];
    best = std::min(best, label.time);
  }
}

// The first trip of the pattern leaving its stop at position at or after time, on any day.
TimedRounds::TripOnDay TimedRounds::FirstTrip(const Pattern& pattern, std::int32_t position,
                                              std::int32_t time) const {
  TripOnDay best;
  for (std::int32_t offset = -kDaysBefore; offset <= kDaysAfter; ++offset) {
    const std::int32_t day = query_.day + offset;
    const std::int32_t shift = offset * kDaySeconds;
    // The same moment on the clock of that service day. For the day before, shift is -86400, so
    // 1800 (00:30) becomes 88200 (24:30), and a trip found leaving at 88200 is moved back to 1800.
    const std::int32_t local = time - shift;
    std::int32_t low = pattern.firstTrip;
    std::int32_t high = pattern.firstTrip + pattern.tripCount;
    if (low == high || tt_.Departure(TripId(high - 1), position) < local) continue;  // all gone
    if (tt_.Departure(TripId(low), position) >= local) high = low;                   // none gone yet
    // Relies on the pattern's trips being in order of departure at this position. Trips before low
    // leave before local, those from high on leave at or after it, and the search ends where the
    // two meet.
    while (low < high) {
      const std::int32_t middle = low + (high - low) / 2;
      if (tt_.Departure(TripId(middle), position) < local) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    // Steps over trips that do not run on this day. It stops once a departure is no earlier than
    // the best from a day already tried, since later trips cannot better it.
    for (std::int32_t t = low; t < pattern.firstTrip + pattern.tripCount; ++t) {
      const std::int32_t departs = tt_.Departure(TripId(t), position) + shift;
      if (departs >= best.departs) break;
      if (tt_.Runs(TripId(t), day)) {
        best = TripOnDay{TripId(t), day, shift, departs};
        break;
      }
    }
  }
  return best;
}

std::vector<TimedStopId> TimedRounds::ScanPatterns(int round) {
  const auto r = static_cast<std::size_t>(round);
  // The patterns calling at a marked stop, each with its first and last marked position.
  ++scan_;
  std::vector<PatternId> patterns;
  for (const TimedStopId stop : marked_) {
    for (const PatternCall& call : tt_.CallsAt(stop)) {
      PatternMarks& marks = patternMarks_[call.pattern.index()];
      // A mark from an older scan counts as unset, which saves clearing every pattern each round.
      if (marks.scan != scan_) {
        marks = PatternMarks{scan_, call.position, call.position};
        patterns.push_back(call.pattern);
      } else {
        marks.first = std::min(marks.first, call.position);
        marks.last = std::max(marks.last, call.position);
      }
    }
  }
  // A fixed order settles ties: of two patterns arriving at a stop at the same time, the lower id
  // sets the label and the other is not strictly earlier.
  std::sort(patterns.begin(), patterns.end());
  std::vector<TimedStopId> reached;
  for (const PatternId id : patterns) {
    const std::int32_t first = patternMarks_[id.index()].first;
    const std::int32_t last = patternMarks_[id.index()].last;
    const Pattern& pattern = tt_.At(id);
    const std::span<const TimedStopId> stops = tt_.StopsOf(id);
    TripOnDay current;
    std::int32_t boardPosition = 0;
    for (std::int32_t position = first; position < pattern.stopCount; ++position) {
      // Only a stop this round marked boards: a label of an earlier moment boards no trip that
      // arrives anywhere sooner than it did then.
      if (!current.trip.valid() && position > last) break;
      const TimedStopId stop = stops[static_cast<std::size_t>(position)];
      if (current.trip.valid()) {
        const std::int32_t arrives = tt_.Arrival(current.trip, position) + current.shift;
        if (arrives >= targetBest_) {
          current = TripOnDay{};  // nor will it further on
        } else if (arrives < bestRide_[UpTo(stop, round)] && arrives + least_[stop.index()] < targetBest_) {
          // Nothing reached as late as the destination already is leads to it sooner.
          if (rideMarks_[r][stop.index()] != pass_) {
            rideMarks_[r][stop.index()] = pass_;
            reached.push_back(stop);
          }
          rides_[r][stop.index()] =
              RideLabel{arrives, current.trip, current.serviceDay, boardPosition, position};
          for (int up = round; up < kRounds; ++up) {
            std::int32_t& best = bestRide_[UpTo(stop, up)];
            best = std::min(best, arrives);
          }
        }
      }
      // Boarding comes after alighting, so the arrival just recorded belongs to the trip that
      // brought the rider here, not to one boarded at this stop.
      if (boardMarks_[r][stop.index()] != pass_) continue;
      const std::int32_t ready = boards_[r][stop.index()].time;
      const std::int32_t departs =
          current.trip.valid() ? tt_.Departure(current.trip, position) + current.shift : kNever;
      // Only a rider ready before the current trip leaves can find an earlier one. With the trip
      // leaving at 36000, ready at 36060 is skipped, while ready at 35000 may catch one at 35400.
      // An equal departure keeps the trip and its boarding position.
      if (ready > departs) continue;
      const TripOnDay earlier = FirstTrip(pattern, position, ready);
      if (earlier.trip.valid() && earlier.departs < departs) {
        current = earlier;
        boardPosition = position;
      }
    }
  }
  return reached;
}

void TimedRounds::ChangeAndWalk(int round, const std::vector<TimedStopId>& reached) {
  const auto r = static_cast<std::size_t>(round);
  for (const TimedStopId stop : reached) {
    const std::int32_t time = rides_[r][stop.index()].time;
    const TimedStationId station = tt_.At(stop).station;
    for (const TimedStopId other : tt_.At(station).stops) {
      const std::int32_t change = tt_.ChangeSeconds(stop, other);
      // A negative time means no change between these two stops.
      if (change < 0) continue;
      SetBoard(round + 1, other, BoardLabel{time + change, Reached::KChange, stop, 0});
    }
    for (const Walk& walk : tt_.WalksFrom(station)) {
      for (const TimedStopId other : tt_.At(walk.to).stops) {
        SetBoard(round + 1, other, BoardLabel{time + walk.seconds, Reached::KWalk, stop, 0});
      }
    }
  }
}

TimedJourney TimedRounds::Journey(int round, TimedStopId stop, std::int32_t walk) const {
  TimedJourney journey;
  journey.changes = round;
  std::vector<TimedLeg> legs;  // last first
  const std::int32_t atStop = rides_[static_cast<std::size_t>(round)][stop.index()].time;
  if (walk >= 0) legs.push_back(WalkLeg(tt_.At(stop).station, query_.to, atStop, atStop + walk));
  journey.arrival = walk >= 0 ? atStop + walk : atStop;
  for (int r = round; r >= 0; --r) {
    const RideLabel& ride = rides_[static_cast<std::size_t>(r)][stop.index()];
    const PatternId pattern = tt_.PatternOf(ride.trip);
    const TimedStopId board = tt_.StopsOf(pattern)[static_cast<std::size_t>(ride.boardPosition)];
    // A trip of the day before gets -86400, the same shift FirstTrip gave it.
    const std::int32_t shift = (ride.serviceDay - query_.day) * kDaySeconds;
    TimedLeg leg;
    leg.trip = ride.trip;
    leg.serviceDay = ride.serviceDay;
    leg.boardPosition = ride.boardPosition;
    leg.alightPosition = ride.alightPosition;
    leg.board = board;
    leg.alight = stop;
    leg.departs = tt_.Departure(ride.trip, ride.boardPosition) + shift;
    leg.arrives = ride.time;
    const BoardLabel& came = boards_[static_cast<std::size_t>(r)][board.index()];
    switch (came.how) {
      case Reached::KStart:
        leg.wait = leg.departs - moment_;
        legs.push_back(leg);
        break;
      case Reached::KStartWalk:
        leg.wait = leg.departs - came.time;
        legs.push_back(leg);
        legs.push_back(WalkLeg(query_.from, tt_.At(board).station, came.leaves, came.time));
        break;
      case Reached::KChange:
        // Counted from the arrival, not from came.time: arriving at 30000 with 120 to change and
        // leaving at 30300 is a wait of 300, not 180.
        leg.wait = leg.departs - rides_[static_cast<std::size_t>(r - 1)][came.from.index()].time;
        legs.push_back(leg);
        break;
      case Reached::KWalk: {
        // The walk is a leg of its own, so the wait starts at its end: arriving at 30000, walking
        // 240 and leaving at 30300 is a wait of 60.
        leg.wait = leg.departs - came.time;
        legs.push_back(leg);
        const std::int32_t left = rides_[static_cast<std::size_t>(r - 1)][came.from.index()].time;
        legs.push_back(WalkLeg(tt_.At(came.from).station, tt_.At(board).station, left, came.time));
        break;
      }
    }
    // Labels of the start are set only in round 0, where the loop ends, so their empty from is
    // never looked up.
    stop = came.from;
  }
  journey.legs.assign(legs.rbegin(), legs.rend());
  return journey;
}

}  // namespace velquon::timed
