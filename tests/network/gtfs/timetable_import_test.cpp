// The timetable read from a feed: services and their days, frequencies as departures, patterns
// that never overtake, the compact form's size, transfers.txt's rules, and bad rows.
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "tests/support/timed_fixture.h"

namespace velquon::timed_test {
namespace {

TEST(TimetableImport, ServiceDaysFollowCalendarAndItsExceptions) {
  FeedText text;
  // Three trips with equal running times, differing in their service, so that each service is in
  // use.
  text.trips = "R1,all,t1,\nR1,mon,t2,\nR1,extra,t3,\n";
  text.stopTimes =
      "t1,08:00:00,08:00:00,A1,1\nt1,08:05:00,08:05:00,B1,2\n"
      "t2,09:00:00,09:00:00,A1,1\nt2,09:05:00,09:05:00,B1,2\n"
      "t3,10:00:00,10:00:00,A1,1\nt3,10:05:00,10:05:00,B1,2\n";
  // 5 January 2027 is a Tuesday. One row takes it from the service that runs daily and another
  // gives it to the Monday service, so both exception types are tried on the same date.
  text.calendarDates = "service_id,date,exception_type\nall,20270105,2\nmon,20270105,1\nextra,20270301,1\n";
  const Timetable timetable = ReadGood(text);
  ASSERT_EQ(timetable.Services().size(), 3U);
  // Services are taken by position here, in the order all, mon, extra.
  const Service& all = timetable.Services()[0];
  const Service& mon = timetable.Services()[1];
  const Service& extra = timetable.Services()[2];
  EXPECT_TRUE(all.RunsOn(Day(2027, 1, 4)));
  EXPECT_FALSE(all.RunsOn(Day(2027, 1, 5)));  // removed
  EXPECT_FALSE(all.RunsOn(Day(2028, 1, 1)));  // past end_date
  EXPECT_TRUE(mon.RunsOn(Day(2027, 1, 4)));   // a Monday
  EXPECT_TRUE(mon.RunsOn(Day(2027, 1, 5)));   // added on a Tuesday
  // A Wednesday without a row of its own: the day added before it does not spill over.
  EXPECT_FALSE(mon.RunsOn(Day(2027, 1, 6)));
  EXPECT_TRUE(extra.RunsOn(Day(2027, 3, 1)));
  EXPECT_FALSE(extra.RunsOn(Day(2027, 3, 2)));
  // The span of the whole timetable. The added day of 1 March lies inside it and does not move
  // either end.
  EXPECT_EQ(DateText(timetable.FirstDay()), "2027-01-01");
  EXPECT_EQ(DateText(timetable.LastDay()), "2027-12-31");
  // Weekdays count from Monday as 0 to Sunday as 6.
  EXPECT_EQ(WeekdayOf(Day(2027, 1, 4)), 0);
  EXPECT_EQ(WeekdayOf(Day(2027, 1, 10)), 6);
}

TEST(TimetableImport, FrequenciesGiveEachHeadwayADepartureSharingOneProfile) {
  FeedText text;
  text.trips = "R1,all,t1,North\n";
  // With frequencies these times serve only as distances from the first departure: B is reached
  // after 4 minutes and left after 5, C is reached after 9.
  text.stopTimes = "t1,00:00:00,00:00:00,A1,1\nt1,00:04:00,00:05:00,B1,2\nt1,00:09:00,00:09:00,C1,3\n";
  text.frequencies =
      "trip_id,start_time,end_time,headway_secs\nt1,08:00:00,09:00:00,600\nt1,09:00:00,09:30:00,900\n";
  const Timetable timetable = ReadGood(text);
  // The end of a block is not a departure. The first gives six, 08:00 to 08:50, and the second
  // two, 09:00 and 09:15, so 09:00 is counted once although both blocks name it.
  ASSERT_EQ(timetable.Trips().size(), 8U);  // 08:00 ... 08:50 and 09:00, 09:15
  ASSERT_EQ(timetable.Patterns().size(), 1U);
  // Eight departures of three stops each: the count is of the trips as run, not of the three rows
  // in the file.
  EXPECT_EQ(timetable.StopTimeCount(), 24);
  // The last trip by index is also the last to leave, 09:15, and its other times are that plus 4,
  // 5 and 9 minutes.
  const TripId last(7);
  EXPECT_EQ(timetable.Departure(last, 0), Clock(9, 15));
  EXPECT_EQ(timetable.Arrival(last, 1), Clock(9, 19));
  EXPECT_EQ(timetable.Departure(last, 1), Clock(9, 20));
  EXPECT_EQ(timetable.Arrival(last, 2), Clock(9, 24));
  EXPECT_EQ(timetable.HeadsignOf(last), "North");
  EXPECT_EQ(timetable.At(timetable.Patterns()[0].route).shortName, "1");
}

TEST(TimetableImport, ALongDwellKeepsItsSeconds) {
  FeedText text;
  text.trips = "R1,all,t1,\nR1,all,t2,\n";
  // The dwells at B are 605 seconds for t1 and 254 for t2. Neither is a whole number of minutes,
  // so a dwell that was rounded or capped would show.
  text.stopTimes =
      "t1,08:00:00,08:00:00,A1,1\nt1,08:04:00,08:14:05,B1,2\nt1,08:20:00,08:20:00,C1,3\n"
      "t2,09:00:00,09:00:00,A1,1\nt2,09:04:00,09:08:14,B1,2\nt2,09:20:00,09:20:00,C1,3\n";
  const Timetable timetable = ReadGood(text);
  ASSERT_EQ(timetable.Trips().size(), 2U);
  // Clock gives seconds, so the 5 added here is the odd seconds of 08:14:05.
  EXPECT_EQ(timetable.Departure(TripId(0), 1), Clock(8, 14) + 5);
  EXPECT_EQ(timetable.Departure(TripId(1), 1), Clock(9, 8) + 14);
  // The arrival after the dwell is checked too, as it must not shift with the way the dwell is
  // kept.
  EXPECT_EQ(timetable.Arrival(TripId(1), 2), Clock(9, 20));
}

TEST(TimetableImport, ATripThatWouldOvertakeAnotherRunsInAPatternOfItsOwn) {
  FeedText text;
  text.trips = "R1,all,slow,\nR1,all,fast,\nR1,all,next,\n";
  // All three trips call at A1 and B1, so only their times can part them. The fast one leaves five
  // minutes after the slow one and arrives twenty minutes before it, 08:10 against 08:30.
  text.stopTimes =
      "slow,08:00:00,08:00:00,A1,1\nslow,08:30:00,08:30:00,B1,2\n"
      "fast,08:05:00,08:05:00,A1,1\nfast,08:10:00,08:10:00,B1,2\n"
      "next,08:40:00,08:40:00,A1,1\nnext,09:10:00,09:10:00,B1,2\n";
  const Timetable timetable = ReadGood(text);
  ASSERT_EQ(timetable.Patterns().size(), 2U);
  // The third trip, 08:40 to 09:10, could follow either of the others without overtaking; it is
  // expected in the first pattern, behind the slow one.
  EXPECT_EQ(timetable.Patterns()[0].tripCount, 2);  // slow, next
  EXPECT_EQ(timetable.Patterns()[1].tripCount, 1);  // fast
}

TEST(TimetableImport, TripsOfEqualRunningTimesShareOneProfile) {
  FeedText text;
  for (int t = 0; t < 200; ++t) {
    const std::string id = "t" + std::to_string(t);
    text.trips += Row({"R1", "all", id, ""});
    // A trip every three minutes, from 05:00 to 14:57 for the last.
    const int minute = 300 + t * 3;
    // Minutes are padded to two digits and hours are not: 307 becomes 5:07:00. The reader
    // therefore has to take hours of one digit.
    const auto at = [](int m) {
      return std::to_string(m / 60) + ":" + (m % 60 < 10 ? "0" : "") + std::to_string(m % 60) + ":00";
    };
    text.stopTimes += Row({id, at(minute), at(minute), "A1", "1"});
    // The running times are 4 and 9 minutes for every trip, whatever its start, which is what lets
    // them share a profile.
    text.stopTimes += Row({id, at(minute + 4), at(minute + 4), "B1", "2"});
    text.stopTimes += Row({id, at(minute + 9), at(minute + 9), "C1", "3"});
  }
  const Timetable timetable = ReadGood(text);
  // 200 trips of three stops. At 16 bytes a trip they take 3200 of the 3600 bytes allowed below,
  // which leaves 400 for the shared profile.
  EXPECT_EQ(timetable.StopTimeCount(), 600);
  // Per trip its departure, profile, service and headsign (16 bytes): under 6 bytes a stop_time
  // for trips of three stops, the one shared profile aside.
  EXPECT_LT(timetable.StopTimeBytes(), 600 * 6);
}

TEST(TimetableImport, PlatformsOfOneNameAreOneStationWhereTheFeedGivesNoParentStations) {
  // A2 stands 111 m from A1, the first Alpha; A3 11 km away and A4 without coordinates stay
  // stations of their own, as in the network the feed's import gives.
  FeedText text;
  text.stops =
      "stop_id,stop_name,stop_lat,stop_lon,location_type,parent_station\n"
      "A1,Alpha,0,0,0,\nB1,Bravo,0,0.01,0,\nA2,Alpha,0,0.001,0,\nA3,Alpha,0,0.1,0,\nA4,Alpha,,,0,\n";
  text.trips = "R1,all,t1,\n";
  // The trip calls at both A1 and A2, so one station is visited twice by the same trip.
  text.stopTimes = "t1,08:00:00,08:00:00,A1,1\nt1,08:05:00,08:05:00,B1,2\nt1,08:10:00,08:10:00,A2,3\n";
  const Timetable timetable = ReadGood(text);
  // Five stops give four stations, as only A2 joins another.
  ASSERT_EQ(timetable.Stations().size(), 4U);
  // In the order of the rows in stops.txt. A station made from several stops goes by the id of the
  // first, so A2 expects A1.
  const std::string stationsOfStops[] = {"A1", "B1", "A1", "A3", "A4"};
  for (std::size_t s = 0; s < timetable.Stops().size(); ++s)
    EXPECT_EQ(timetable.At(timetable.Stops()[s].station).id, stationsOfStops[s]) << timetable.Stops()[s].id;
}

TEST(TimetableImport, TransfersGiveChangeTimesForbiddenChangesAndWalks) {
  FeedText text;
  text.trips = "R1,all,t1,\n";
  text.stopTimes = "t1,08:00:00,08:00:00,A1,1\nt1,08:05:00,08:05:00,B1,2\n";
  // Rows for platforms and rows for stations are mixed on purpose. B1 to B2 has its own row of 240
  // seconds beside the station's 60, and the way back is forbidden although the station's row
  // would allow it. A to E is given twice, once by station and once by platform.
  text.transfers =
      "from_stop_id,to_stop_id,transfer_type,min_transfer_time\n"
      "B1,B2,2,240\nB2,B1,3,\nB,B,2,60\nA,E,2,150\nE1,A1,0,\nA1,E1,2,120\n";
  const Timetable timetable = ReadGood(text);
  // A stop's id in the timetable is its position in the list, so the position found becomes the
  // id. An unknown name gives a default id, which the calls below do not rely on.
  const auto stop = [&](std::string_view id) {
    for (std::size_t s = 0; s < timetable.Stops().size(); ++s) {
      if (timetable.Stops()[s].id == id) return TimedStopId(static_cast<std::int32_t>(s));
    }
    return TimedStopId();
  };
  // The platform's own row wins over the station's 60 seconds.
  EXPECT_EQ(timetable.ChangeSeconds(stop("B1"), stop("B2")), 240);
  // Minus one stands for a forbidden change, which keeps it apart from the 0 seconds of a change
  // without a rule, as at A1 below.
  EXPECT_EQ(timetable.ChangeSeconds(stop("B2"), stop("B1")), -1);
  EXPECT_EQ(timetable.ChangeSeconds(stop("B1"), stop("B1")), 60);  // the station's row
  EXPECT_EQ(timetable.ChangeSeconds(stop("A1"), stop("A1")), 0);
  const auto fromA = timetable.WalksFrom(StationCalled(timetable, "A"));
  // Both rows from A lead to E and become one walk. The row from E to A does not count in this
  // direction: its 84 seconds would otherwise be the quickest.
  ASSERT_EQ(fromA.size(), 1U);
  EXPECT_EQ(fromA[0].seconds, 120);  // the quicker of two rows
  const auto fromE = timetable.WalksFrom(StationCalled(timetable, "E"));
  // The walk takes 111 / 80 * 60, a little over 83 seconds, and is rounded up to 84.
  ASSERT_EQ(fromE.size(), 1U);
  // No time given: 111 m at 80 m a minute.
  EXPECT_EQ(fromE[0].seconds, 84);
}

struct BadTimetable {
  // Becomes part of the test's name, where GoogleTest takes only letters, digits and underscores;
  // hence the underscores in the cases below.
  const char* name;
  // Chooses which file of the good feed is replaced by the text.
  std::string file;
  std::string text;
  std::string error;
};

class BadTimetableTable : public ::testing::TestWithParam<BadTimetable> {};

TEST_P(BadTimetableTable, GetsOneLineNamingFileAndRow) {
  FeedText text;
  // A good feed to start from, so that the replaced file is the one thing that can be refused.
  text.trips = "R1,all,t1,\n";
  text.stopTimes = "t1,08:00:00,08:00:00,A1,1\nt1,08:05:00,08:05:00,B1,2\n";
  const BadTimetable& bad = GetParam();
  // Rows for stop_times.txt and trips.txt are given without a header, while the other files bring
  // theirs. The rows in the messages count the header as row 1 either way, so the first data row
  // is row 2.
  if (bad.file == "stop_times.txt") text.stopTimes = bad.text;
  if (bad.file == "frequencies.txt") text.frequencies = bad.text;
  if (bad.file == "calendar.txt") text.calendar = bad.text;
  if (bad.file == "calendar_dates.txt") text.calendarDates = bad.text;
  if (bad.file == "trips.txt") text.trips = bad.text;
  const auto read = Read(text);
  ASSERT_TRUE(std::holds_alternative<LoadError>(read));
  // The whole line is compared, so file, row and wording all have to match.
  EXPECT_EQ(ErrorLine(std::get<LoadError>(read)), bad.error);
}

// Shared by the calendar cases, which turn it into a std::string first because two character
// pointers cannot be added.
constexpr const char* kCalendarHeader =
    "service_id,monday,tuesday,wednesday,thursday,friday,saturday,sunday,start_date,end_date\n";

// In backwards_out_of_order the rows are put in order of stop_sequence before times are compared:
// A is left at 08:06 and B reached at 08:05, and row 2 is named because that is where B stands.
// From 04:00 to 22:20 is 66000 seconds, above both the 64800 of 18 hours and the 65535 that 16
// bits can hold; unchecked it would wrap to 464. In service_all_removed the same day is added and
// removed, which leaves no day, and the service's first row is named.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadTimetableTable,
    ::testing::Values(
        BadTimetable{"backwards", "stop_times.txt", "t1,08:00:00,08:00:00,A1,1\nt1,07:59:00,07:59:00,B1,2\n",
                     "feed/stop_times.txt:3: the trip arrives before it left the stop before"},
        BadTimetable{"backwards_out_of_order", "stop_times.txt",
                     "t1,08:05:00,08:05:00,B1,2\nt1,08:06:00,08:06:00,A1,1\n",
                     "feed/stop_times.txt:2: the trip arrives before it left the stop before"},
        BadTimetable{"departs_before_arriving", "stop_times.txt",
                     "t1,08:00:00,08:00:00,A1,1\nt1,08:05:00,08:04:00,B1,2\n",
                     "feed/stop_times.txt:3: departure_time comes before arrival_time"},
        BadTimetable{"longer_than_18_hours", "stop_times.txt",
                     "t1,04:00:00,04:00:00,A1,1\nt1,22:20:00,22:20:00,B1,2\n",
                     "feed/stop_times.txt:3: the trip runs longer than 18 hours"},
        // The last stop's departure is kept too: past 18 hours it would wrap in its 16 bits.
        BadTimetable{"leaves_its_last_stop_past_18_hours", "stop_times.txt",
                     "t1,04:00:00,04:00:00,A1,1\nt1,22:00:00,22:20:00,B1,2\n",
                     "feed/stop_times.txt:3: the trip runs longer than 18 hours"},
        BadTimetable{"malformed_time", "stop_times.txt", "t1,08:00:00,08:00:00,A1,1\nt1,8:5,8:5,B1,2\n",
                     "feed/stop_times.txt:3: arrival_time \"8:5\" is not a time"},
        BadTimetable{"no_time_at_end", "stop_times.txt", "t1,08:00:00,08:00:00,A1,1\nt1,,,B1,2\n",
                     "feed/stop_times.txt:3: the first and last stop of a trip need their times"},
        BadTimetable{"zero_headway", "frequencies.txt",
                     "trip_id,start_time,end_time,headway_secs\nt1,08:00:00,09:00:00,0\n",
                     "feed/frequencies.txt:2: headway_secs 0 is not more than 0"},
        BadTimetable{"negative_headway", "frequencies.txt",
                     "trip_id,start_time,end_time,headway_secs\nt1,08:00:00,09:00:00,-60\n",
                     "feed/frequencies.txt:2: headway_secs -60 is not more than 0"},
        BadTimetable{"empty_band", "frequencies.txt",
                     "trip_id,start_time,end_time,headway_secs\nt1,09:00:00,09:00:00,60\n",
                     "feed/frequencies.txt:2: end_time is not after start_time"},
        BadTimetable{"service_without_days", "calendar.txt",
                     std::string(kCalendarHeader) +
                         "all,1,1,1,1,1,1,1,20270101,20271231\nnone,0,0,0,0,0,0,0,20270101,20271231\n",
                     "feed/calendar.txt:3: service \"none\" runs on no day"},
        BadTimetable{"service_all_removed", "calendar_dates.txt",
                     "service_id,date,exception_type\nonce,20270105,1\nonce,20270105,2\n",
                     "feed/calendar_dates.txt:2: service \"once\" runs on no day"},
        BadTimetable{
            "no_calendar", "calendar.txt", "",
            "feed/calendar.txt: is missing, and so is calendar_dates.txt: a timetable needs one of them"},
        BadTimetable{"malformed_date", "calendar.txt",
                     std::string(kCalendarHeader) + "all,1,1,1,1,1,1,1,20270101,20270231\n",
                     "feed/calendar.txt:2: end_date \"20270231\" is not a date (YYYYMMDD)"},
        BadTimetable{"unknown_exception", "calendar_dates.txt",
                     "service_id,date,exception_type\nall,20270105,3\n",
                     "feed/calendar_dates.txt:2: exception_type \"3\" is not 1 or 2"},
        BadTimetable{
            "unknown_service", "trips.txt", "R1,nobody,t1,\n",
            "feed/trips.txt:2: service \"nobody\" is in neither calendar.txt nor calendar_dates.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velquon::timed_test
