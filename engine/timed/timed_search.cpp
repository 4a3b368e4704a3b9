#include "engine/timed/timed_search.h"

#include <algorithm>
#include <limits>
#include <span>

namespace velquon::timed {

namespace {

constexpr std::int32_t kNever = std::numeric_limits<std::int32_t>::max() / 2;
constexpr int kRounds = kMostChanges + 1;

// The service days whose trips a journey on the query's day can take: the day before (its trips
// past 24:00), the day itself, and the next (a journey running past midnight).
constexpr std::int32_t kDaysBefore = 1;
constexpr std::int32_t kDaysAfter = 1;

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
  TimedStopId from;  // the stop the ride before was left at, for a change or a walk
};

// A trip on one service day, with its times moved onto the query day's clock.
struct TripOnDay {
  TripId trip;
  std::int32_t serviceDay = 0;
  std::int32_t shift = 0;
  std::int32_t departs = kNever;
};

class Search {
 public:
  Search(const Timetable& timetable, const TimedQuery& query)
      : tt_(timetable), query_(query), stops_(timetable.Stops().size()) {
    for (auto& round : rides_) round.assign(stops_, RideLabel{});
    for (auto& round : boards_) round.assign(stops_, BoardLabel{});
    bestRide_.assign(stops_, kNever);
    bestBoard_.assign(stops_, kNever);
  }

  TimedAnswer Run() {
    TimedAnswer answer;
    if (query_.from == query_.to) {
      for (auto& journey : answer.byChanges) journey = TimedJourney{query_.seconds, 0, {}};
      return answer;
    }
    std::int32_t walkAlone = kNever;
    std::vector<TimedStopId> marked;
    for (const TimedStopId stop : tt_.At(query_.from).stops) {
      SetBoard(0, stop, BoardLabel{query_.seconds, Reached::KStart, {}}, marked);
    }
    for (const Walk& walk : tt_.WalksFrom(query_.from)) {
      const std::int32_t at = query_.seconds + walk.seconds;
      if (walk.to == query_.to && !query_.ridesOnly) walkAlone = std::min(walkAlone, at);
      targetBest_ = walkAlone;
      for (const TimedStopId stop : tt_.At(walk.to).stops) {
        SetBoard(0, stop, BoardLabel{at, Reached::KStartWalk, {}}, marked);
      }
    }
    struct Arrival {
      std::int32_t time = kNever;
      TimedStopId stop;
      std::int32_t walk = -1;  // the walk's seconds from the stop's station, or -1
    };
    std::array<Arrival, kRounds> arrivals{};
    for (int round = 0; round < kRounds && !marked.empty(); ++round) {
      const std::vector<TimedStopId> reached = ScanPatterns(round, marked);
      Arrival& best = arrivals[static_cast<std::size_t>(round)];
      for (const TimedStopId stop : reached) {
        const std::int32_t time = rides_[static_cast<std::size_t>(round)][stop.index()].time;
        const TimedStationId station = tt_.At(stop).station;
        if (station == query_.to && time < best.time) best = Arrival{time, stop, -1};
        for (const Walk& walk : tt_.WalksFrom(station)) {
          if (walk.to == query_.to && time + walk.seconds < best.time)
            best = Arrival{time + walk.seconds, stop, walk.seconds};
        }
      }
      targetBest_ = std::min(targetBest_, best.time);
      marked.clear();
      if (round + 1 < kRounds) ChangeAndWalk(round, reached, marked);
    }
    std::optional<TimedJourney> sofar;
    if (walkAlone < kNever) {
      sofar = TimedJourney{walkAlone, 0, {WalkLeg(query_.from, query_.to, query_.seconds, walkAlone)}};
    }
    for (int round = 0; round < kRounds; ++round) {
      const Arrival& arrival = arrivals[static_cast<std::size_t>(round)];
      if (arrival.time < kNever && (!sofar || arrival.time < sofar->arrival)) {
        sofar = Journey(round, arrival.stop, arrival.walk);
      }
      answer.byChanges[static_cast<std::size_t>(round)] = sofar;
    }
    return answer;
  }

 private:
  void SetBoard(int round, TimedStopId stop, const BoardLabel& label, std::vector<TimedStopId>& marked) {
    if (label.time >= bestBoard_[stop.index()] || label.time >= targetBest_) return;
    BoardLabel& here = boards_[static_cast<std::size_t>(round)][stop.index()];
    if (here.time == kNever) marked.push_back(stop);
    here = label;
    bestBoard_[stop.index()] = label.time;
  }

  // The first trip of the pattern leaving its stop at position at or after time, on any day.
  [[nodiscard]] TripOnDay FirstTrip(const Pattern& pattern, std::int32_t position, std::int32_t time) const {
    TripOnDay best;
    for (std::int32_t offset = -kDaysBefore; offset <= kDaysAfter; ++offset) {
      const std::int32_t day = query_.day + offset;
      const std::int32_t shift = offset * kDaySeconds;
      const std::int32_t local = time - shift;
      std::int32_t low = pattern.firstTrip;
      std::int32_t high = pattern.firstTrip + pattern.tripCount;
      while (low < high) {
        const std::int32_t middle = low + (high - low) / 2;
        if (tt_.Departure(TripId(middle), position) < local) {
          low = middle + 1;
        } else {
          high = middle;
        }
      }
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

  std::vector<TimedStopId> ScanPatterns(int round, const std::vector<TimedStopId>& marked) {
    const auto r = static_cast<std::size_t>(round);
    std::vector<std::pair<PatternId, std::int32_t>> patterns;  // each with its first marked position
    for (const TimedStopId stop : marked) {
      for (const PatternCall& call : tt_.CallsAt(stop)) patterns.emplace_back(call.pattern, call.position);
    }
    std::sort(patterns.begin(), patterns.end());
    std::vector<TimedStopId> reached;
    for (std::size_t i = 0; i < patterns.size(); ++i) {
      if (i > 0 && patterns[i].first == patterns[i - 1].first) continue;
      const Pattern& pattern = tt_.At(patterns[i].first);
      const std::span<const TimedStopId> stops = tt_.StopsOf(patterns[i].first);
      TripOnDay current;
      std::int32_t boardPosition = 0;
      for (std::int32_t position = patterns[i].second; position < pattern.stopCount; ++position) {
        const TimedStopId stop = stops[static_cast<std::size_t>(position)];
        if (current.trip.valid()) {
          const std::int32_t arrives = tt_.Arrival(current.trip, position) + current.shift;
          // Nothing reached as late as the destination already is leads to it sooner.
          if (arrives < bestRide_[stop.index()] && arrives < targetBest_) {
            RideLabel& label = rides_[r][stop.index()];
            if (label.time == kNever) reached.push_back(stop);
            label = RideLabel{arrives, current.trip, current.serviceDay, boardPosition, position};
            bestRide_[stop.index()] = arrives;
          }
        }
        const std::int32_t ready = boards_[r][stop.index()].time;
        if (ready == kNever) continue;
        if (current.trip.valid() && ready > tt_.Departure(current.trip, position) + current.shift) continue;
        const TripOnDay earlier = FirstTrip(pattern, position, ready);
        if (earlier.trip.valid() &&
            (!current.trip.valid() ||
             earlier.departs < tt_.Departure(current.trip, position) + current.shift)) {
          current = earlier;
          boardPosition = position;
        }
      }
    }
    return reached;
  }

  void ChangeAndWalk(int round, const std::vector<TimedStopId>& reached, std::vector<TimedStopId>& marked) {
    const auto r = static_cast<std::size_t>(round);
    for (const TimedStopId stop : reached) {
      const std::int32_t time = rides_[r][stop.index()].time;
      const TimedStationId station = tt_.At(stop).station;
      for (const TimedStopId other : tt_.At(station).stops) {
        const std::int32_t change = tt_.ChangeSeconds(stop, other);
        if (change < 0) continue;
        SetBoard(round + 1, other, BoardLabel{time + change, Reached::KChange, stop}, marked);
      }
      for (const Walk& walk : tt_.WalksFrom(station)) {
        for (const TimedStopId other : tt_.At(walk.to).stops) {
          SetBoard(round + 1, other, BoardLabel{time + walk.seconds, Reached::KWalk, stop}, marked);
        }
      }
    }
  }

  static TimedLeg WalkLeg(TimedStationId from, TimedStationId to, std::int32_t departs,
                          std::int32_t arrives) {
    TimedLeg leg;
    leg.walk = true;
    leg.walkFrom = from;
    leg.walkTo = to;
    leg.departs = departs;
    leg.arrives = arrives;
    return leg;
  }

  [[nodiscard]] TimedJourney Journey(int round, TimedStopId stop, std::int32_t walk) const {
    TimedJourney journey;
    journey.changes = round;
    std::vector<TimedLeg> legs;  // last first
    const std::int32_t atStop = rides_[static_cast<std::size_t>(round)][stop.index()].time;
    if (walk >= 0) {
      legs.push_back(WalkLeg(tt_.At(stop).station, query_.to, atStop, atStop + walk));
    }
    journey.arrival = walk >= 0 ? atStop + walk : atStop;
    for (int r = round; r >= 0; --r) {
      const RideLabel& ride = rides_[static_cast<std::size_t>(r)][stop.index()];
      const PatternId pattern = tt_.PatternOf(ride.trip);
      const TimedStopId board = tt_.StopsOf(pattern)[static_cast<std::size_t>(ride.boardPosition)];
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
          leg.wait = leg.departs - query_.seconds;
          legs.push_back(leg);
          break;
        case Reached::KStartWalk:
          leg.wait = leg.departs - came.time;
          legs.push_back(leg);
          legs.push_back(WalkLeg(query_.from, tt_.At(board).station, query_.seconds, came.time));
          break;
        case Reached::KChange:
          leg.wait = leg.departs - rides_[static_cast<std::size_t>(r - 1)][came.from.index()].time;
          legs.push_back(leg);
          break;
        case Reached::KWalk: {
          leg.wait = leg.departs - came.time;
          legs.push_back(leg);
          const std::int32_t left = rides_[static_cast<std::size_t>(r - 1)][came.from.index()].time;
          legs.push_back(WalkLeg(tt_.At(came.from).station, tt_.At(board).station, left, came.time));
          break;
        }
      }
      stop = came.from;
    }
    journey.legs.assign(legs.rbegin(), legs.rend());
    return journey;
  }

  const Timetable& tt_;
  TimedQuery query_;
  std::size_t stops_;
  std::array<std::vector<RideLabel>, kRounds> rides_;
  std::array<std::vector<BoardLabel>, kRounds> boards_;
  std::vector<std::int32_t> bestRide_;
  std::vector<std::int32_t> bestBoard_;
  std::int32_t targetBest_ = kNever;  // the earliest arrival at the destination of the rounds so far
};

}  // namespace

TimedAnswer EarliestArrivals(const Timetable& timetable, const TimedQuery& query) {
  return Search(timetable, query).Run();
}

}  // namespace velquon::timed
