#pragma once
// Small feeds with timetables, written inline, and the look-ups their tests share.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include <gtest/gtest.h>

#include "network/gtfs/feed_source.h"
#include "network/gtfs/timetable_import.h"
#include "network/timetable.h"

namespace velquon::timed_test {

// Stations A, B, C and E, each a parent station with platforms (B has two), E a short walk from A
// where transfers.txt says so; a service running every day of 2027 and one on Mondays only.
struct FeedText {
  std::string stops =
      "stop_id,stop_name,stop_lat,stop_lon,location_type,parent_station\n"
      "A,Alpha,0,0,1,\nA1,Alpha,0,0,0,A\n"
      "B,Bravo,0,0.01,1,\nB1,Bravo,0,0.01,0,B\nB2,Bravo,0,0.01,0,B\n"
      "C,Charlie,0,0.02,1,\nC1,Charlie,0,0.02,0,C\n"
      "E,Echo,0.001,0,1,\nE1,Echo,0.001,0,0,E\n";
  std::string routes =
      "route_id,route_short_name,route_long_name,route_type\nR1,1,One,1\nR2,2,Two,1\nR3,3,Three,1\n";
  std::string trips;      // rows after the header route_id,service_id,trip_id,trip_headsign
  std::string stopTimes;  // rows after trip_id,arrival_time,departure_time,stop_id,stop_sequence
  std::string calendar =
      "service_id,monday,tuesday,wednesday,thursday,friday,saturday,sunday,start_date,end_date\n"
      "all,1,1,1,1,1,1,1,20270101,20271231\nmon,1,0,0,0,0,0,0,20270101,20271231\n";
  std::string calendarDates;  // whole file, or empty for none
  std::string frequencies;    // whole file, or empty for none
  std::string transfers;      // whole file, or empty for none

  [[nodiscard]] gtfs::FeedFiles Files() const {
    gtfs::FeedFiles files{
        {"agency.txt", "agency_name,agency_url,agency_timezone\nMetro,https://m.invalid,Europe/Paris\n"},
        {"stops.txt", stops},
        {"routes.txt", routes},
        {"trips.txt", "route_id,service_id,trip_id,trip_headsign\n" + trips},
        {"stop_times.txt", "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n" + stopTimes},
        {"calendar.txt", calendar}};
    if (!calendarDates.empty()) files["calendar_dates.txt"] = calendarDates;
    if (!frequencies.empty()) files["frequencies.txt"] = frequencies;
    if (!transfers.empty()) files["transfers.txt"] = transfers;
    if (calendar.empty()) files.erase("calendar.txt");
    return files;
  }
};

// The fields joined by commas, as one row of a table.
inline std::string Row(std::initializer_list<std::string_view> fields) {
  std::string row;
  bool first = true;
  for (const std::string_view field : fields) {
    if (!first) row += ',';
    first = false;
    row += field;
  }
  row += '\n';
  return row;
}

inline std::variant<Timetable, LoadError> Read(const FeedText& text) {
  const auto feed = gtfs::MemoryFeed("feed", text.Files());
  return gtfs::ReadTimetable(*feed);
}

inline Timetable ReadGood(const FeedText& text) {
  auto read = Read(text);
  if (auto* error = std::get_if<LoadError>(&read)) {
    ADD_FAILURE() << ErrorLine(*error);
    FeedText empty;
    empty.trips = "R1,all,x,\n";
    empty.stopTimes = "x,08:00:00,08:00:00,A1,1\nx,08:01:00,08:01:00,B1,2\n";
    return std::get<Timetable>(Read(empty));
  }
  return std::move(std::get<Timetable>(read));
}

inline TimedStationId StationCalled(const Timetable& timetable, std::string_view id) {
  for (std::size_t s = 0; s < timetable.Stations().size(); ++s) {
    if (timetable.Stations()[s].id == id) return TimedStationId(static_cast<std::int32_t>(s));
  }
  ADD_FAILURE() << "no station " << id;
  return TimedStationId(0);
}

inline std::int32_t Day(int year, int month, int dayOfMonth) {
  std::int32_t day = 0;
  EXPECT_TRUE(DayOfDate(year, month, dayOfMonth, day));
  return day;
}

constexpr std::int32_t Clock(std::int32_t hours, std::int32_t minutes) {
  return hours * 3600 + minutes * 60;
}

}  // namespace velquon::timed_test
