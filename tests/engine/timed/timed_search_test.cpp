// The timed search: one small feed per rule of a journey, and generated timetables on which
// every change limit's answer matches a plain connection scan, with legs that hold together.
#include "engine/timed/timed_search.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/timed/latest_departures.h"
#include "engine/timed/timed_range.h"
#include "tests/support/timed_fixture.h"

namespace velquon::timed_test {
namespace {

using timed::EarliestArrivals;
using timed::kMostChanges;
using timed::TimedAnswer;
using timed::TimedJourney;
using timed::TimedQuery;

// Stands for "no journey". It is far later than the arrivals these tests handle, so a missing
// journey simply compares as too late in std::min and EXPECT_GT, and halving the maximum leaves
// room to add seconds to it without overflow.
constexpr std::int32_t kNever = std::numeric_limits<std::int32_t>::max() / 2;

TimedAnswer Ask(const Timetable& timetable, std::string_view from, std::string_view to, std::int32_t day,
                std::int32_t seconds) {
  return EarliestArrivals(
      timetable, TimedQuery{StationCalled(timetable, from), StationCalled(timetable, to), day, seconds});
}

// The index is a limit, not an exact count: entry 2 holds the best journey of at most two changes.
// It must lie between 0 and kMostChanges, as the array is read without a bounds check.
std::int32_t ArrivalWith(const TimedAnswer& answer, int changes) {
  const auto& journey = answer.byChanges[static_cast<std::size_t>(changes)];
  return journey ? journey->arrival : kNever;
}

// Checks every rule a journey's legs must keep, against the timetable itself.
void ExpectHoldsTogether(const Timetable& timetable, const TimedQuery& query, const TimedJourney& journey,
                         int changeLimit) {
  SCOPED_TRACE("journey arriving " + std::to_string(journey.arrival));
  // A fatal assertion returns from this helper alone, so the calling test goes on with its next
  // check. The trace above tells which journey failed.
  ASSERT_FALSE(journey.legs.empty());
  int rides = 0;
  // From here on, time and at say when and where the leg before ended. Each leg has to start from
  // them, which is what ties the legs into one journey.
  std::int32_t time = query.seconds;
  TimedStationId at = query.from;
  // Empty before the first ride and after a walk. In both cases no change time is asked before
  // boarding, since none was ridden to or the walk's own seconds took its place.
  std::optional<TimedStopId> alighted;  // the stop the ride before was left at
  bool lastWasWalk = false;
  for (const timed::TimedLeg& leg : journey.legs) {
    ASSERT_GE(leg.departs, time);
    if (leg.walk) {
      ASSERT_FALSE(lastWasWalk) << "two walks in a row";
      ASSERT_EQ(leg.walkFrom, at);
      const auto walks = timetable.WalksFrom(at);
      const auto walk =
          std::find_if(walks.begin(), walks.end(), [&](const Walk& w) { return w.to == leg.walkTo; });
      ASSERT_NE(walk, walks.end()) << "a walk transfers.txt does not give";
      // A walk sets off the moment the rider is free. Idle time is thus never hidden in a walk and
      // shows up as the wait of the ride after it.
      ASSERT_EQ(leg.departs, time);
      ASSERT_EQ(leg.arrives, leg.departs + walk->seconds);
      at = leg.walkTo;
      alighted.reset();
      lastWasWalk = true;
    } else {
      ++rides;
      // Timetable times count from midnight of the trip's service day, leg times from midnight of
      // the query day. A trip of the day before that departs at 24:30 (88200 s) has a shift of
      // -86400 and so departs at 00:30 (1800 s).
      const std::int32_t shift = (leg.serviceDay - query.day) * kDaySeconds;
      ASSERT_GE(leg.serviceDay, query.day - 1);
      ASSERT_TRUE(timetable.Runs(leg.trip, leg.serviceDay)) << "the trip does not run that day";
      const auto stops = timetable.StopsOf(timetable.PatternOf(leg.trip));
      // Positions, not stops, are compared, so the ride must go forwards along the pattern and
      // cover at least one hop.
      ASSERT_LT(leg.boardPosition, leg.alightPosition);
      ASSERT_EQ(stops[static_cast<std::size_t>(leg.boardPosition)], leg.board);
      ASSERT_EQ(stops[static_cast<std::size_t>(leg.alightPosition)], leg.alight);
      ASSERT_EQ(timetable.At(leg.board).station, at);
      ASSERT_EQ(leg.departs, timetable.Departure(leg.trip, leg.boardPosition) + shift);
      ASSERT_EQ(leg.arrives, timetable.Arrival(leg.trip, leg.alightPosition) + shift);
      std::int32_t ready = time;
      if (alighted) {
        const std::int32_t change = timetable.ChangeSeconds(*alighted, leg.board);
        // A negative number of seconds marks a forbidden change. It has to be caught before the
        // addition, where it would make the rider ready earlier than the arrival.
        ASSERT_GE(change, 0) << "a forbidden change";
        ready += change;
      }
      ASSERT_GE(leg.departs, ready);
      // The wait runs from the end of the leg before and includes the change time. Alighting at
      // 08:10 with a change of 180 s and leaving at 08:13 gives a wait of 180 s, not 0.
      ASSERT_EQ(leg.wait, leg.departs - time);
      alighted = leg.alight;
      at = timetable.At(leg.alight).station;
      lastWasWalk = false;
    }
    time = leg.arrives;
  }
  EXPECT_EQ(at, query.to);
  EXPECT_EQ(time, journey.arrival);
  // A journey that is a single walk has no rides, and without the maximum it would be expected to
  // have -1 changes.
  EXPECT_EQ(journey.changes, std::max(rides - 1, 0));
  EXPECT_LE(journey.changes, changeLimit);
}

// --- one feed per rule

TEST(TimedSearch, TripsPastMidnightRunOnTheNextDayToo) {
  FeedText text;
  text.trips = "R1,mon,late,\n";
  text.stopTimes = "late,24:30:00,24:30:00,A1,1\nlate,24:40:00,24:40:00,B1,2\n";
  const Timetable timetable = ReadGood(text);
  // Monday's trip at 00:30 on Tuesday.
  const TimedAnswer tuesday = Ask(timetable, "A", "B", Day(2027, 1, 5), Clock(0, 10));
  ASSERT_TRUE(tuesday.byChanges[0]);
  EXPECT_EQ(tuesday.byChanges[0]->arrival, Clock(0, 40));
  // The leg keeps the day its trip belongs to, Monday, although the ride itself takes place on
  // Tuesday. ExpectHoldsTogether and the lookups by trip depend on that day.
  EXPECT_EQ(tuesday.byChanges[0]->legs[0].serviceDay, Day(2027, 1, 4));
  EXPECT_EQ(tuesday.byChanges[0]->legs[0].wait, Clock(0, 20));
  // From Monday evening it arrives after midnight.
  EXPECT_EQ(ArrivalWith(Ask(timetable, "A", "B", Day(2027, 1, 4), Clock(23, 50)), 0), Clock(24, 40));
  // Tuesday's trip, were there one, would be on Wednesday: none runs.
  EXPECT_EQ(ArrivalWith(Ask(timetable, "A", "B", Day(2027, 1, 6), Clock(0, 10)), 5), kNever);
}

TEST(TimedSearch, AJourneyPastMidnightGoesOnWithTheNextDaysTrips) {
  FeedText text;
  text.trips = "R1,all,t1,\nR2,all,t2,\n";
  text.stopTimes =
      "t1,23:50:00,23:50:00,A1,1\nt1,23:58:00,23:58:00,B1,2\n"
      "t2,00:05:00,00:05:00,B2,1\nt2,00:15:00,00:15:00,C1,2\n";
  const Timetable timetable = ReadGood(text);
  const TimedAnswer answer = Ask(timetable, "A", "C", Day(2027, 3, 1), Clock(23, 45));
  // No single trip joins A and C here, so with no change allowed there is no answer, on this day
  // or the next.
  EXPECT_EQ(ArrivalWith(answer, 0), kNever);
  ASSERT_TRUE(answer.byChanges[1]);
  // Arrivals stay on the query day's clock and do not wrap at midnight: 00:15 on the next day is
  // 86400 + 900 = 87300 s.
  EXPECT_EQ(answer.byChanges[1]->arrival, kDaySeconds + Clock(0, 15));
  EXPECT_EQ(answer.byChanges[1]->legs[1].serviceDay, Day(2027, 3, 2));
}

TEST(TimedSearch, ADayRemovedByCalendarDatesRunsNoTrip) {
  FeedText text;
  text.trips = "R1,all,t1,\n";
  text.stopTimes = "t1,08:00:00,08:00:00,A1,1\nt1,08:10:00,08:10:00,B1,2\n";
  // Exception type 2 takes a service off on one date. The calendar itself still covers the 5th, so
  // this row alone is what makes the second question below skip to the next day.
  text.calendarDates = "service_id,date,exception_type\nall,20270105,2\n";
  const Timetable timetable = ReadGood(text);
  EXPECT_EQ(ArrivalWith(Ask(timetable, "A", "B", Day(2027, 1, 4), Clock(7, 0)), 0), Clock(8, 10));
  // On the 5th the next train is the 6th's.
  EXPECT_EQ(ArrivalWith(Ask(timetable, "A", "B", Day(2027, 1, 5), Clock(7, 0)), 0),
            kDaySeconds + Clock(8, 10));
}

TEST(TimedSearch, AFrequencyBlockDepartsEveryHeadwayUpToItsEnd) {
  FeedText text;
  text.trips = "R1,all,t1,North\n";
  // With a frequency block the stop times act as offsets from each departure: the 00:07 at B1
  // means seven minutes after leaving A1, so the departure at 08:10 arrives at 08:17.
  text.stopTimes = "t1,00:00:00,00:00:00,A1,1\nt1,00:07:00,00:07:00,B1,2\n";
  // A headway of 600 s from 08:00 gives departures at 08:00, 08:10 ... 08:50. Asked at 08:50 the
  // last one is still caught; a minute later the answer is 08:00 of the next day.
  text.frequencies = "trip_id,start_time,end_time,headway_secs\nt1,08:00:00,09:00:00,600\n";
  const Timetable timetable = ReadGood(text);
  const TimedAnswer answer = Ask(timetable, "A", "B", Day(2027, 1, 4), Clock(8, 5));
  ASSERT_TRUE(answer.byChanges[0]);
  EXPECT_EQ(answer.byChanges[0]->legs[0].departs, Clock(8, 10));
  EXPECT_EQ(answer.byChanges[0]->legs[0].wait, Clock(0, 5));
  EXPECT_EQ(timetable.HeadsignOf(answer.byChanges[0]->legs[0].trip), "North");
  EXPECT_EQ(ArrivalWith(Ask(timetable, "A", "B", Day(2027, 1, 4), Clock(8, 50)), 0), Clock(8, 57));
  // 09:00 is the block's end, not a departure.
  EXPECT_EQ(ArrivalWith(Ask(timetable, "A", "B", Day(2027, 1, 4), Clock(8, 51)), 0),
            kDaySeconds + Clock(8, 7));
}

// A to B on line 1 (at B1), on from B to C on line 2 (from B2) at 08:13 or 08:20, and line 3
// straight from A to C, arriving late.
FeedText ChangeAtBravo(std::string transfers) {
  FeedText text;
  text.trips = "R1,all,a,\nR2,all,b1,\nR2,all,b2,\nR3,all,slow,\n";
  // The rider is at B1 at 08:10, three minutes before the first train on and ten before the
  // second. The change time decides between arriving at C at 08:20, at 08:27 or, when the change
  // is not allowed, at 08:50 with the slow train.
  text.stopTimes =
      "a,08:00:00,08:00:00,A1,1\na,08:10:00,08:10:00,B1,2\n"
      "b1,08:13:00,08:13:00,B2,1\nb1,08:20:00,08:20:00,C1,2\n"
      "b2,08:20:00,08:20:00,B2,1\nb2,08:27:00,08:27:00,C1,2\n"
      "slow,08:00:00,08:00:00,A1,1\nslow,08:50:00,08:50:00,C1,2\n";
  text.transfers = std::move(transfers);
  return text;
}

struct ChangeCase {
  const char* name;
  std::string transfers;
  // The expected arrival with at most one change. The test expects the same with five, as no third
  // ride in this feed gets to C sooner.
  std::int32_t withOneChange;
};

class ChangeWithinAStation : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ChangeWithinAStation, TakesItsTransferTime) {
  const Timetable timetable = ReadGood(ChangeAtBravo(GetParam().transfers));
  const TimedAnswer answer = Ask(timetable, "A", "C", Day(2027, 1, 4), Clock(7, 55));
  // The slow train needs no change, so this arrival is the same whatever the transfer rows say.
  EXPECT_EQ(ArrivalWith(answer, 0), Clock(8, 50));
  EXPECT_EQ(ArrivalWith(answer, 1), GetParam().withOneChange);
  EXPECT_EQ(ArrivalWith(answer, 5), GetParam().withOneChange);
}

constexpr const char* kTransfersHeader = "from_stop_id,to_stop_id,transfer_type,min_transfer_time\n";

// Ready at B2 is 08:10 plus the change: 180 s gives 08:13, which still catches the 08:13 because
// equality counts, and 300 s gives 08:15, which leaves the 08:20. In the case with two rows the
// stop row's 60 s must win; the station row's 600 s would give 08:27. Case names become part of
// the test names, where GoogleTest takes letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rules, ChangeWithinAStation,
    ::testing::Values(
        ChangeCase{"no_row", "", Clock(8, 20)},
        ChangeCase{"type_0", std::string(kTransfersHeader) + "B1,B2,0,\n", Clock(8, 20)},
        ChangeCase{"type_2_caught", std::string(kTransfersHeader) + "B1,B2,2,180\n", Clock(8, 20)},
        ChangeCase{"type_2_missed", std::string(kTransfersHeader) + "B1,B2,2,300\n", Clock(8, 27)},
        ChangeCase{"station_row_missed", std::string(kTransfersHeader) + "B,B,2,300\n", Clock(8, 27)},
        ChangeCase{"stop_row_before_station_row", std::string(kTransfersHeader) + "B,B,2,600\nB1,B2,2,60\n",
                   Clock(8, 20)},
        ChangeCase{"type_3_forbidden", std::string(kTransfersHeader) + "B1,B2,3,\n", Clock(8, 50)},
        ChangeCase{"type_3_other_way", std::string(kTransfersHeader) + "B2,B1,3,\n", Clock(8, 20)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TimedSearch, AWalkMayBeginAJourneyOrBeAllOfIt) {
  FeedText text;
  text.trips = "R1,all,e,\nR2,all,a,\n";
  text.stopTimes =
      "e,08:05:00,08:05:00,E1,1\ne,08:20:00,08:20:00,C1,2\n"
      "a,08:00:00,08:00:00,A1,1\na,08:40:00,08:40:00,C1,2\n";
  // The row names two stops, yet the walk it gives leads from station A to station E. Setting off
  // at 08:00 the rider is at E at 08:02 and waits three minutes for the 08:05, which beats the
  // direct train by twenty minutes.
  text.transfers = std::string(kTransfersHeader) + "A1,E1,2,120\n";
  const Timetable timetable = ReadGood(text);
  const TimedAnswer answer = Ask(timetable, "A", "C", Day(2027, 1, 4), Clock(8, 0));
  ASSERT_TRUE(answer.byChanges[0]);
  const TimedJourney& journey = *answer.byChanges[0];
  EXPECT_EQ(journey.arrival, Clock(8, 20));
  // A walk is not a ride, so walking and then taking one train counts as no change and is found
  // under limit 0.
  EXPECT_EQ(journey.changes, 0);
  ASSERT_EQ(journey.legs.size(), 2U);
  EXPECT_TRUE(journey.legs[0].walk);
  EXPECT_EQ(journey.legs[0].arrives, Clock(8, 2));
  EXPECT_EQ(journey.legs[1].wait, Clock(0, 3));
  const TimedAnswer walkOnly = Ask(timetable, "A", "E", Day(2027, 1, 4), Clock(8, 0));
  ASSERT_TRUE(walkOnly.byChanges[0]);
  EXPECT_EQ(walkOnly.byChanges[0]->arrival, Clock(8, 2));
  EXPECT_EQ(walkOnly.byChanges[0]->legs.size(), 1U);
  // The row leads from A to E only.
  EXPECT_EQ(ArrivalWith(Ask(timetable, "E", "A", Day(2027, 1, 4), Clock(8, 0)), 5), kNever);
}

TEST(TimedSearch, StayingOnOneTripIsNoChangeAndEqualArrivalsTakeTheFewestChanges) {
  FeedText text;
  text.trips = "R1,all,through,\nR1,all,short,\nR2,all,on,\n";
  // Two ways reach C at 08:30: staying on the through trip, or the short trip to B at 07:58 and
  // the 08:05 from B2. The tie must go to the through trip under each limit, and passing B on
  // board must not count as a change.
  text.stopTimes =
      "through,08:00:00,08:00:00,A1,1\nthrough,08:10:00,08:11:00,B1,2\nthrough,08:30:00,08:30:00,C1,3\n"
      "short,07:50:00,07:50:00,A1,1\nshort,07:58:00,07:58:00,B1,2\n"
      "on,08:05:00,08:05:00,B2,1\non,08:30:00,08:30:00,C1,2\n";
  const Timetable timetable = ReadGood(text);
  const TimedAnswer answer = Ask(timetable, "A", "C", Day(2027, 1, 4), Clock(7, 45));
  for (int changes = 0; changes <= kMostChanges; ++changes) {
    ASSERT_TRUE(answer.byChanges[static_cast<std::size_t>(changes)]);
    EXPECT_EQ(answer.byChanges[static_cast<std::size_t>(changes)]->arrival, Clock(8, 30));
    EXPECT_EQ(answer.byChanges[static_cast<std::size_t>(changes)]->changes, 0);
    EXPECT_EQ(answer.byChanges[static_cast<std::size_t>(changes)]->legs.size(), 1U);
  }
}

TEST(TimedRange, AJourneyOfFewerChangesIsKeptWhereALaterOneReachedItsStopsFirst) {
  // Leaving at 08:10, five rides reach S at 08:20, too many to go on to T; leaving at 08:00, one
  // ride reaches S at 08:25 and two more reach T: what the later moment reached S with must not
  // hide the earlier one's way on.
  FeedText text;
  text.stops = "stop_id,stop_name,stop_lat,stop_lon\n";
  for (const char* stop : {"A", "P1", "P2", "P3", "P4", "S", "U", "T"})
    text.stops += Row({stop, stop, "0", "0"});
  text.trips =
      "R1,all,c1,\nR2,all,c2,\nR3,all,c3,\nR1,all,c4,\nR2,all,c5,\nR3,all,d,\nR1,all,o1,\nR2,all,o2,\n";
  // The late chain takes five rides to S, and the two on to T would make seven, one more than the
  // six that five changes allow. The ride at 08:00 needs three in all: S at 08:25, U at 08:40, T
  // at 08:55.
  text.stopTimes =
      "c1,08:10:00,08:10:00,A,1\nc1,08:11:00,08:11:00,P1,2\n"
      "c2,08:12:00,08:12:00,P1,1\nc2,08:13:00,08:13:00,P2,2\n"
      "c3,08:14:00,08:14:00,P2,1\nc3,08:15:00,08:15:00,P3,2\n"
      "c4,08:16:00,08:16:00,P3,1\nc4,08:17:00,08:17:00,P4,2\n"
      "c5,08:18:00,08:18:00,P4,1\nc5,08:20:00,08:20:00,S,2\n"
      "d,08:00:00,08:00:00,A,1\nd,08:25:00,08:25:00,S,2\n"
      "o1,08:30:00,08:30:00,S,1\no1,08:40:00,08:40:00,U,2\n"
      "o2,08:45:00,08:45:00,U,1\no2,08:55:00,08:55:00,T,2\n";
  const Timetable timetable = ReadGood(text);
  const TimedQuery query{StationCalled(timetable, "A"), StationCalled(timetable, "T"), Day(2027, 1, 4),
                         Clock(7, 55)};
  // Up to six departures may be listed and the window runs to 08:55, so the single result is not
  // due to either limit. It is the one moment of leaving that gets to T that day.
  const auto found = timed::NextDepartures(timetable, query, 6, Clock(8, 55));
  ASSERT_EQ(found.size(), 1U);
  EXPECT_EQ(found[0].leaves.seconds, Clock(8, 0));
  EXPECT_EQ(found[0].journey.arrival, Clock(8, 55));
  EXPECT_EQ(found[0].journey.changes, 2);
  ExpectHoldsTogether(timetable, found[0].leaves, found[0].journey, kMostChanges);
  // Leaving later, the next day's trips are the first to get there.
  EXPECT_GT(ArrivalWith(EarliestArrivals(timetable, TimedQuery{query.from, query.to, query.day, Clock(8, 1)}),
                        kMostChanges),
            kDaySeconds);
}

// --- generated timetables against a connection scan

// The earliest arrival with at most c changes, for each c, by one scan over every connection of
// the days the journey may use, in order of departure.
std::array<std::int32_t, kMostChanges + 1> ScanConnections(const Timetable& timetable,
                                                           const TimedQuery& query) {
  // With ridesOnly set, a walk straight to the destination is no answer. Walks before, between and
  // after rides still count.
  const bool walkAlone = !query.ridesOnly;
  constexpr int kRides = kMostChanges + 1;
  // One hop of a trip between two neighbouring stops on one service day, with its times already on
  // the query day's clock. The instance ties the hops of that run together, so a rider who boarded
  // once can stay on.
  struct Connection {
    std::int32_t departs;
    std::int32_t arrives;
    TimedStopId from;
    TimedStopId to;
    std::size_t instance;
  };
  std::vector<Connection> connections;
  std::size_t instances = 0;
  for (std::size_t t = 0; t < timetable.Trips().size(); ++t) {
    const TripId trip(static_cast<std::int32_t>(t));
    const auto stops = timetable.StopsOf(timetable.PatternOf(trip));
    // The day before is needed for its trips that run past midnight, the day after for journeys
    // that go on after midnight.
    for (std::int32_t day = query.day - 1; day <= query.day + 1; ++day) {
      if (!timetable.Runs(trip, day)) continue;
      const std::int32_t shift = (day - query.day) * kDaySeconds;
      for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
        connections.push_back(Connection{timetable.Departure(trip, static_cast<std::int32_t>(i)) + shift,
                                         timetable.Arrival(trip, static_cast<std::int32_t>(i + 1)) + shift,
                                         stops[i], stops[i + 1], instances});
      }
      // Numbers are given per trip and day that runs, so the same trip on two days is boarded
      // separately.
      ++instances;
    }
  }
  // The scan relies on this order: what a connection can be reached with comes from connections
  // handled before it. Keeping ties in place leaves the hops of one run in travel order even when
  // two of them depart in the same second.
  std::stable_sort(connections.begin(), connections.end(),
                   [](const Connection& a, const Connection& b) { return a.departs < b.departs; });
  const std::size_t stopCount = timetable.Stops().size();
  // ready[j][s]: the earliest the rider stands at stop s, free to board, after at most j rides.
  std::vector<std::vector<std::int32_t>> ready(kRides, std::vector<std::int32_t>(stopCount, kNever));
  // The start value kRides + 1 is one more than is allowed and means that nobody has boarded this
  // run yet.
  std::vector<int> onTrip(instances, kRides + 1);  // the fewest rides so far, this one counted
  std::array<std::int32_t, kRides + 1> best{};     // by rides 0 ... 6
  best.fill(kNever);
  // Lowers the entry for this number of rides and for each larger one, because an arrival with two
  // rides also holds under a limit of three. That makes best an "at most" table.
  const auto reachWithRides = [&](int rides, std::int32_t time) {
    for (int k = rides; k <= kRides; ++k)
      best[static_cast<std::size_t>(k)] = std::min(best[static_cast<std::size_t>(k)], time);
  };
  const auto readyAt = [&](int rides, TimedStopId stop, std::int32_t time) {
    // Stops before kRides: a rider who has used up the rides cannot board again, so being ready
    // after the last one is of no use.
    for (int j = rides; j < kRides; ++j) {
      ready[static_cast<std::size_t>(j)][stop.index()] =
          std::min(ready[static_cast<std::size_t>(j)][stop.index()], time);
    }
  };
  // The first boarding needs no change time: at the start the rider is ready at each platform of
  // the station at once.
  for (const TimedStopId stop : timetable.At(query.from).stops) readyAt(0, stop, query.seconds);
  for (const Walk& walk : timetable.WalksFrom(query.from)) {
    // A walk that is the whole journey uses no rides. It lands in best[0] and, through the loop in
    // reachWithRides, in the entries for one ride and more that are returned.
    if (walk.to == query.to && walkAlone) reachWithRides(0, query.seconds + walk.seconds);
    for (const TimedStopId stop : timetable.At(walk.to).stops) readyAt(0, stop, query.seconds + walk.seconds);
  }
  for (const Connection& c : connections) {
    // Looks for the fewest rides with which the rider is at the stop in time, so the first hit
    // ends the loop. The minimum keeps a rider already on this run from being counted as boarding
    // anew: boarded as ride 1, the run stays ride 1 on its later hops.
    for (int j = 0; j < kRides; ++j) {
      if (ready[static_cast<std::size_t>(j)][c.from.index()] <= c.departs) {
        onTrip[c.instance] = std::min(onTrip[c.instance], j + 1);
        break;
      }
    }
    const int rides = onTrip[c.instance];
    // Still the start value: this run could not be boarded here or at an earlier stop.
    if (rides > kRides) continue;
    const TimedStationId station = timetable.At(c.to).station;
    if (station == query.to) reachWithRides(rides, c.arrives);
    // After the last permitted ride nothing more can be boarded, but a closing walk to the
    // destination is still allowed.
    if (rides == kRides) {
      for (const Walk& walk : timetable.WalksFrom(station)) {
        if (walk.to == query.to) reachWithRides(rides, c.arrives + walk.seconds);
      }
      continue;
    }
    // Goes over the station's stops including the one just reached, so changing to another trip at
    // the same platform also takes its ChangeSeconds and may be forbidden.
    for (const TimedStopId other : timetable.At(station).stops) {
      const std::int32_t change = timetable.ChangeSeconds(c.to, other);
      if (change >= 0) readyAt(rides, other, c.arrives + change);
    }
    for (const Walk& walk : timetable.WalksFrom(station)) {
      if (walk.to == query.to) reachWithRides(rides, c.arrives + walk.seconds);
      // The walk's seconds replace the change time, and the rider is then ready at each platform
      // of the station walked to. Walks are followed from a ride's end or the start alone, so two
      // never come in a row.
      for (const TimedStopId other : timetable.At(walk.to).stops)
        readyAt(rides, other, c.arrives + walk.seconds);
    }
  }
  std::array<std::int32_t, kMostChanges + 1> byChanges{};
  // At most c changes means at most c + 1 rides, hence the offset by one; best[0] is left out.
  for (std::size_t c = 0; c < byChanges.size(); ++c) byChanges[c] = best[c + 1];
  return byChanges;
}

std::string TimeText(std::int32_t seconds) {
  // Pads to two digits. Hours are not wrapped at 24, so 91800 s becomes 25:30:00, the form a feed
  // uses for trips past midnight.
  const auto two = [](std::int32_t value) { return (value < 10 ? "0" : "") + std::to_string(value); };
  return two(seconds / 3600) + ":" + two(seconds / 60 % 60) + ":" + two(seconds % 60);
}

// Stations of one or two platforms, lines over random stations with random running times, trips
// from 04:00 to past 25:00 by timetable or by frequency, three services, and random change times,
// forbidden changes and walks.
FeedText GeneratedFeed(std::mt19937& random) {
  // Both ends are included. The standard fixes the numbers mt19937 gives but not how a
  // distribution uses them, so one seed can make different feeds with different standard
  // libraries.
  const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  FeedText text;
  const int stations = pick(5, 12);
  std::vector<std::vector<std::string>> platforms(static_cast<std::size_t>(stations));
  text.stops = "stop_id,stop_name,stop_lat,stop_lon,location_type,parent_station\n";
  for (int s = 0; s < stations; ++s) {
    const std::string id = "S" + std::to_string(s);
    const std::string name = "Station " + std::to_string(s);
    const std::string lat = std::to_string(s * 0.003);
    const std::string lon = std::to_string(pick(0, 9) * 0.002);
    text.stops += Row({id, name, lat, lon, "1", ""});
    for (int p = 0, count = pick(1, 2); p < count; ++p) {
      const std::string platform = id + "p" + std::to_string(p);
      platforms[static_cast<std::size_t>(s)].push_back(platform);
      text.stops += Row({platform, name, lat, lon, "0", id});
    }
  }
  text.routes = "route_id,route_short_name,route_long_name,route_type\n";
  text.calendar =
      "service_id,monday,tuesday,wednesday,thursday,friday,saturday,sunday,start_date,end_date\n"
      "wk,1,1,1,1,1,0,0,20270101,20271231\nwe,0,0,0,0,0,1,1,20270101,20271231\nall,1,1,1,1,1,1,1,20270101,"
      "20271231\n";
  // 5 January 2027 is a Tuesday: the weekday service is taken off and the weekend service put on,
  // so both kinds of exception fall within the days the queries use.
  text.calendarDates = "service_id,date,exception_type\nwk,20270105,2\nwe,20270105,1\n";
  text.frequencies = "trip_id,start_time,end_time,headway_secs\n";
  const std::array<std::string, 3> services{"wk", "we", "all"};
  int trip = 0;
  for (int line = 0, lines = pick(2, 5); line < lines; ++line) {
    const std::string route = "L" + std::to_string(line);
    text.routes += Row({route, route, "Line " + std::to_string(line), "1"});
    std::vector<int> order(static_cast<std::size_t>(stations));
    for (int s = 0; s < stations; ++s) order[static_cast<std::size_t>(s)] = s;
    std::shuffle(order.begin(), order.end(), random);
    // Cutting a shuffled list gives two to six different stations, so no line calls at a station
    // twice. With at least five stations the upper end is never below the lower.
    order.resize(static_cast<std::size_t>(pick(2, std::min(stations, 6))));
    std::vector<std::string> stops;
    for (const int s : order) {
      const auto& own = platforms[static_cast<std::size_t>(s)];
      stops.push_back(own[static_cast<std::size_t>(pick(0, static_cast<int>(own.size()) - 1))]);
    }
    for (int direction = 0; direction < 2; ++direction) {
      // Turns the list round once, for the second direction, so the way back uses the same
      // platforms.
      if (direction == 1) std::reverse(stops.begin(), stops.end());
      for (int t = 0, trips = pick(2, 12); t < trips; ++t) {
        const std::string id = "t" + std::to_string(trip++);
        text.trips += Row({route, services[static_cast<std::size_t>(pick(0, 2))], id, "To " + stops.back()});
        const bool frequent = pick(0, 3) == 0;
        // About one trip in four runs by frequency. Its stop times start at 0, as they are offsets
        // from the block's departures; other trips start between 04:00 and 25:30.
        std::int32_t time = frequent ? 0 : pick(4 * 3600, 25 * 3600 + 1800);
        for (std::size_t i = 0; i < stops.size(); ++i) {
          const std::int32_t arrives = time;
          // Only stops in the middle get a dwell of up to a minute. At the first and the last stop
          // arrival and departure are equal.
          if (i > 0 && i + 1 < stops.size()) time += pick(0, 60);
          text.stopTimes += Row({id, TimeText(arrives), TimeText(time), stops[i], std::to_string(i + 1)});
          time += pick(60, 900);
        }
        if (frequent) {
          // Blocks last from 30 minutes to four hours, longer than the largest headway of 20
          // minutes, so each has several departures or at least two. One that starts at 24:00 may
          // run to 28:00.
          const std::int32_t start = pick(5 * 3600, 24 * 3600);
          text.frequencies += Row(
              {id, TimeText(start), TimeText(start + pick(1800, 4 * 3600)), std::to_string(pick(120, 1200))});
        }
      }
    }
  }
  text.transfers = std::string(kTransfersHeader);
  for (int s = 0; s < stations; ++s) {
    for (const std::string& a : platforms[static_cast<std::size_t>(s)]) {
      for (const std::string& b : platforms[static_cast<std::size_t>(s)]) {
        // About one ordered pair in six becomes a forbidden change and one in six a timed one; the
        // rest get no row. Each direction is drawn on its own, and a platform paired with itself
        // is included.
        const int kind = pick(0, 5);
        if (kind == 3) text.transfers += Row({a, b, "3", ""});
        if (kind == 2) text.transfers += Row({a, b, "2", std::to_string(pick(0, 600))});
      }
    }
    const std::string station = "S" + std::to_string(s);
    // A station row meets the platform rows above for the same station, so the feeds also try
    // which of the two applies.
    if (pick(0, 2) == 0) text.transfers += Row({station, station, "2", std::to_string(pick(0, 300))});
  }
  for (int w = 0, walks = pick(0, stations); w < walks; ++w) {
    const int a = pick(0, stations - 1);
    const int b = pick(0, stations - 1);
    // A draw of the same station twice is dropped, so there may be fewer walks than drawn. The
    // others lead one way, may repeat a pair, and half of them state no time.
    if (a == b) continue;
    const std::string from = platforms[static_cast<std::size_t>(a)][0];
    const std::string to = platforms[static_cast<std::size_t>(b)][0];
    const bool timed = pick(0, 1) == 0;
    text.transfers += Row({from, to, timed ? "2" : "0", timed ? std::to_string(pick(60, 900)) : ""});
  }
  return text;
}

TEST(TimedSearchProperty, EveryChangeLimitMatchesAConnectionScan) {
  std::mt19937 random(20270104);
  int answered = 0;
  for (int feed = 0; feed < 120; ++feed) {
    const FeedText text = GeneratedFeed(random);
    auto read = Read(text);
    // The error text is built only when the assertion fails. Otherwise std::get<LoadError> would
    // throw, as the variant then holds a Timetable.
    ASSERT_TRUE(std::holds_alternative<Timetable>(read)) << ErrorLine(std::get<LoadError>(read));
    const Timetable& timetable = std::get<Timetable>(read);
    const auto stations = static_cast<int>(timetable.Stations().size());
    for (int q = 0; q < 25; ++q) {
      TimedQuery query;
      query.from = TimedStationId(std::uniform_int_distribution<int>(0, stations - 1)(random));
      query.to = TimedStationId(std::uniform_int_distribution<int>(0, stations - 1)(random));
      if (query.from == query.to) continue;
      // The ten days from 1 January take in a weekend, the exceptions of the 5th and the
      // calendar's first day, before which no service runs.
      query.day = Day(2027, 1, 1) + std::uniform_int_distribution<int>(0, 9)(random);
      query.seconds = std::uniform_int_distribution<int>(0, kDaySeconds - 1)(random);
      SCOPED_TRACE("feed " + std::to_string(feed) + " query " + std::to_string(q));
      const TimedAnswer answer = EarliestArrivals(timetable, query);
      const auto expected = ScanConnections(timetable, query);
      for (int c = 0; c <= kMostChanges; ++c) {
        const auto& journey = answer.byChanges[static_cast<std::size_t>(c)];
        // Missing journeys are compared too: the search has to find none exactly where the scan
        // finds none.
        ASSERT_EQ(journey ? journey->arrival : kNever, expected[static_cast<std::size_t>(c)])
            << "changes " << c;
        if (!journey) continue;
        ++answered;
        ExpectHoldsTogether(timetable, query, *journey, c);
        // The fewest changes among equal arrivals: one fewer would arrive later.
        if (journey->changes > 0) {
          EXPECT_GT(expected[static_cast<std::size_t>(journey->changes - 1)], journey->arrival);
        }
      }
    }
  }
  EXPECT_GT(answered, 1000);  // the generator makes mostly answerable queries
}

// The scan's earliest arrival with at most five changes when leaving at a moment counted from the
// day's midnight (past a day, or before it), on that day's clock.
std::int32_t ScannedArrival(const Timetable& timetable, TimedStationId from, TimedStationId to,
                            std::int32_t day, std::int32_t moment, bool ridesOnly,
                            int changes = kMostChanges) {
  std::int32_t days = moment / kDaySeconds;
  // Division rounds towards zero, and a moment before midnight needs the day below. For -3600 it
  // gives 0, corrected to -1, so the query becomes 23:00 of the day before; -86400 divides evenly
  // and stays at -1 with 0 seconds.
  if (moment < 0 && moment % kDaySeconds != 0) --days;
  const auto scanned =
      ScanConnections(timetable, TimedQuery{from, to, day + days, moment - days * kDaySeconds, ridesOnly});
  const std::int32_t best = scanned[static_cast<std::size_t>(changes)];
  // The sentinel must not be moved by whole days, or callers comparing with kNever would take it
  // for an arrival.
  return best == kNever ? kNever : best + days * kDaySeconds;
}

// A departure's moment and arrival on the query day's clock.
std::int32_t LeavesOn(const timed::TimedDeparture& departure, std::int32_t day) {
  return departure.leaves.seconds + (departure.leaves.day - day) * kDaySeconds;
}
std::int32_t ArrivesOn(const timed::TimedDeparture& departure, std::int32_t day) {
  // The journey's arrival counts from midnight of the day it leaves on, not of the query day, so
  // it needs the same shift as the departure.
  return departure.journey.arrival + (departure.leaves.day - day) * kDaySeconds;
}

// Generated timetables and random queries, each a pair of distinct stations and a moment.
template <typename Check>
void ForRandomQueries(std::uint32_t seed, int feeds, int queries, Check check) {
  std::mt19937 random(seed);
  for (int feed = 0; feed < feeds; ++feed) {
    const FeedText text = GeneratedFeed(random);
    auto read = Read(text);
    ASSERT_TRUE(std::holds_alternative<Timetable>(read)) << ErrorLine(std::get<LoadError>(read));
    const Timetable& timetable = std::get<Timetable>(read);
    const auto stations = static_cast<int>(timetable.Stations().size());
    for (int q = 0; q < queries; ++q) {
      TimedQuery query;
      query.from = TimedStationId(std::uniform_int_distribution<int>(0, stations - 1)(random));
      query.to = TimedStationId(std::uniform_int_distribution<int>(0, stations - 1)(random));
      if (query.from == query.to) continue;
      query.day = Day(2027, 1, 1) + std::uniform_int_distribution<int>(0, 9)(random);
      query.seconds = std::uniform_int_distribution<int>(0, kDaySeconds - 1)(random);
      SCOPED_TRACE("feed " + std::to_string(feed) + " query " + std::to_string(q));
      // A fatal assertion inside the check returns from the check alone; the remaining queries and
      // feeds still run.
      check(timetable, query);
    }
  }
}

TEST(TimedSearchProperty, ArriveByLeavesAtTheLatestMomentTheScanArrivesInTime) {
  int answered = 0;
  ForRandomQueries(20270105, 60, 12, [&](const Timetable& timetable, const TimedQuery& query) {
    const std::int32_t by = query.seconds;
    const auto latest = timed::LatestDeparture(timetable, query.from, query.to, query.day, by);
    if (!latest) {
      // One scan from a day earlier covers the whole day before the deadline. Whoever leaves
      // earlier can wait for any later train, so if this start is too late, a later one is as
      // well.
      EXPECT_GT(ScannedArrival(timetable, query.from, query.to, query.day, by - kDaySeconds, false), by);
      return;
    }
    ++answered;
    const std::int32_t leaves = LeavesOn(*latest, query.day);
    EXPECT_LE(ArrivesOn(*latest, query.day), by);
    // These two scans pin the moment from both sides: leaving then arrives in time and exactly as
    // reported, leaving one second later does not.
    EXPECT_EQ(ScannedArrival(timetable, query.from, query.to, query.day, leaves, false),
              ArrivesOn(*latest, query.day));
    EXPECT_GT(ScannedArrival(timetable, query.from, query.to, query.day, leaves + 1, false), by);
    ExpectHoldsTogether(timetable, latest->leaves, latest->journey, kMostChanges);
  });
  // Keeps the test from passing on empty answers. At most 60 feeds times 12 queries, 720, could be
  // answered.
  EXPECT_GT(answered, 100);
}

// Each change limit on its own: the latest moment from which the scan arrives in time with at
// most that many changes, a moment later too late; no later than with one change more.
TEST(TimedSearchProperty, ArriveByEachChangeLimitLeavesAtTheLatestMomentTheScanArrivesInTime) {
  int answered = 0;
  ForRandomQueries(20270107, 40, 10, [&](const Timetable& timetable, const TimedQuery& query) {
    const std::int32_t by = query.seconds;
    const timed::LatestDepartureAnswer answer =
        timed::LatestDepartures(timetable, query.from, query.to, query.day, by);
    const auto scanned = [&](std::int32_t moment, int changes) {
      std::int32_t days = moment / kDaySeconds;
      if (moment < 0 && moment % kDaySeconds != 0) --days;
      const std::int32_t best = ScanConnections(
          timetable, TimedQuery{query.from, query.to, query.day + days,
                                moment - days * kDaySeconds})[static_cast<std::size_t>(changes)];
      return best == kNever ? kNever : best + days * kDaySeconds;
    };
    // The single answer and the list by limit come from two calls, and under the largest limit
    // they have to name the same moment and number of changes.
    const auto most = timed::LatestDeparture(timetable, query.from, query.to, query.day, by);
    ASSERT_EQ(answer.byChanges[kMostChanges].has_value(), most.has_value());
    if (most) {
      EXPECT_EQ(LeavesOn(*answer.byChanges[kMostChanges], query.day), LeavesOn(*most, query.day));
      EXPECT_EQ(answer.byChanges[kMostChanges]->journey.changes, most->journey.changes);
    }
    std::optional<std::int32_t> moreChangesLeave;
    // Goes from the most changes down, so each limit can be held against the one above: with fewer
    // changes allowed the rider can never leave later.
    for (int c = kMostChanges; c >= 0; --c) {
      SCOPED_TRACE("changes " + std::to_string(c));
      const auto& latest = answer.byChanges[static_cast<std::size_t>(c)];
      if (!latest) {
        EXPECT_GT(scanned(by - kDaySeconds, c), by);
        // Without an answer there is no moment to hold the next limit against, so that one is
        // judged by the scan alone.
        moreChangesLeave.reset();
        continue;
      }
      ++answered;
      const std::int32_t leaves = LeavesOn(*latest, query.day);
      EXPECT_LE(latest->journey.changes, c);
      EXPECT_LE(ArrivesOn(*latest, query.day), by);
      EXPECT_EQ(scanned(leaves, c), ArrivesOn(*latest, query.day));
      EXPECT_GT(scanned(leaves + 1, c), by);
      if (moreChangesLeave) {
        EXPECT_LE(leaves, *moreChangesLeave);
      }
      moreChangesLeave = leaves;
      ExpectHoldsTogether(timetable, latest->leaves, latest->journey, c);
    }
  });
  EXPECT_GT(answered, 300);
}

TEST(TimedSearchProperty, TheNextDeparturesAreEachDistinctBestJourneyOfTheScan) {
  int listed = 0;
  ForRandomQueries(20270106, 60, 8, [&](const Timetable& timetable, const TimedQuery& query) {
    const std::int32_t until = query.seconds + 3600;
    const auto found = timed::NextDepartures(timetable, query, 6, until);
    const auto scanned = [&](std::int32_t moment) {
      // Asks for rides only, as NextDepartures does not list a journey that is nothing but a walk;
      // one could start at any second and would have no last moment.
      return ScannedArrival(timetable, query.from, query.to, query.day, moment, true);
    };
    std::int32_t from = query.seconds;  // each journey is the first best one leaving from here
    for (const timed::TimedDeparture& departure : found) {
      ++listed;
      const std::int32_t leaves = LeavesOn(departure, query.day);
      const std::int32_t arrives = ArrivesOn(departure, query.day);
      EXPECT_GE(leaves, from);
      EXPECT_LE(leaves, until);
      // Scanning from just after the journey before shows that none was skipped: the best arrival
      // from there is the very one listed next.
      EXPECT_EQ(scanned(from), arrives) << "a best journey left out before it";
      EXPECT_EQ(scanned(leaves), arrives);
      EXPECT_GT(scanned(leaves + 1), arrives) << "not the last moment of its arrival";
      if (departure.journey.changes > 0) {
        EXPECT_GT(ScannedArrival(timetable, query.from, query.to, query.day, leaves, true,
                                 departure.journey.changes - 1),
                  arrives)
            << "a journey of fewer changes arrives as early";
      }
      ExpectHoldsTogether(timetable, departure.leaves, departure.journey, kMostChanges);
      EXPECT_FALSE(departure.journey.legs.front().walk && departure.journey.legs.size() == 1);
      // The scan one second after leaving arrives later than this journey, so the arrivals in the
      // list rise strictly and no journey can come twice.
      from = leaves + 1;
    }
    // Fewer asked for: the first of them.
    const auto fewer = timed::NextDepartures(timetable, query, 2, until);
    // The smaller limit must cut the list short and not change it: the same departures from the
    // front, or the whole list when it has fewer than two.
    ASSERT_EQ(fewer.size(), std::min<std::size_t>(found.size(), 2));
    for (std::size_t i = 0; i < fewer.size(); ++i)
      EXPECT_EQ(LeavesOn(fewer[i], query.day), LeavesOn(found[i], query.day));
    // With fewer than six found it was the hour, not the count, that ended the list. The scan may
    // still find an arrival from here by waiting, so the moment that counts is the latest one that
    // makes that arrival.
    if (found.size() < 6 && scanned(from) < kNever) {
      // What the scan finds next leaves after the hour: the latest moment of its arrival does.
      const auto after =
          timed::LatestDeparture(timetable, query.from, query.to, query.day, scanned(from), true);
      ASSERT_TRUE(after);
      EXPECT_GT(LeavesOn(*after, query.day), until);
    }
  });
  EXPECT_GT(listed, 200);
}

}  // namespace
}  // namespace velquon::timed_test
