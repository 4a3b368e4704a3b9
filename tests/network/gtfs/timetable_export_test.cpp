// A feed's timetable written back as a feed by --write-gtfs (network/gtfs/timetable_export.*):
// read again, it holds the same services, trips, times, change rules, forbidden changes and walks,
// with no frequencies.txt, since each headway's departures are trips of their own.
#include <algorithm>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "network/gtfs/feed_export.h"
#include "network/gtfs/feed_import.h"
#include "network/gtfs/timetable_import.h"
#include "tests/support/timed_fixture.h"

namespace velquon::timed_test {
namespace {

// Line 1 A-B-C every 10 minutes from 06:00 and one trip past midnight, line 2 B-C on Mondays
// with two removed, line 3 E-B; a change between B's platforms, a forbidden one back, a station
// row at C and a walk from A to E.
FeedText Feed() {
  FeedText text;
  text.trips = Row({"R1", "all", "one", "Charlie"}) + Row({"R2", "mon", "two", ""}) +
               Row({"R3", "all", "three", "Bravo"}) + Row({"R1", "all", "late", "Bravo"});
  text.stopTimes =
      "one,00:00:00,00:00:00,A1,1\none,00:10:00,00:11:00,B1,2\none,00:40:00,00:40:00,C1,3\n"
      "two,08:00:00,08:00:00,B2,1\ntwo,08:12:00,08:12:00,C1,2\n"
      "three,08:02:00,08:02:00,E1,1\nthree,08:30:00,08:30:30,B1,2\n"
      "late,24:30:00,24:30:00,A1,1\nlate,24:40:00,24:40:00,B1,2\n";
  text.frequencies = "trip_id,start_time,end_time,headway_secs\none,06:00:00,07:00:00,600\n";
  text.calendarDates = "service_id,date,exception_type\nmon,20270104,2\nmon,20270111,2\nall,20280101,1\n";
  text.transfers =
      "from_stop_id,to_stop_id,transfer_type,min_transfer_time\n"
      "B1,B2,2,180\nB2,B1,3,\nC,C,2,240\nA1,E1,2,60\n";
  return text;
}

// A trip as a rider sees it: its route, service, headsign, and each call's stop name and times.
using Call = std::tuple<std::string, std::int32_t, std::int32_t>;
using TripSeen = std::tuple<std::string, std::string, std::string, std::vector<Call>>;

std::vector<TripSeen> TripsOf(const Timetable& timetable) {
  std::vector<TripSeen> trips;
  for (std::size_t p = 0; p < timetable.Patterns().size(); ++p) {
    const Pattern& pattern = timetable.Patterns()[p];
    const auto stops = timetable.StopsOf(PatternId(static_cast<std::int32_t>(p)));
    for (std::int32_t t = pattern.firstTrip; t < pattern.firstTrip + pattern.tripCount; ++t) {
      const TripId trip(t);
      std::vector<Call> calls;
      for (std::size_t k = 0; k < stops.size(); ++k) {
        const auto at = static_cast<std::int32_t>(k);
        calls.emplace_back(timetable.At(timetable.At(stops[k]).station).id, timetable.Arrival(trip, at),
                           timetable.Departure(trip, at));
      }
      trips.emplace_back(timetable.At(pattern.route).id,
                         timetable.Services()[timetable.At(trip).service.index()].id,
                         timetable.HeadsignOf(trip), std::move(calls));
    }
  }
  std::sort(trips.begin(), trips.end());
  return trips;
}

// The rules by the ids of what they join: stops (as the station they belong to and the stop's own
// id less the platform mark), stations, walks.
std::vector<std::tuple<std::string, std::string, std::int32_t>> RulesOf(const Timetable& timetable) {
  const TimetableParts& parts = timetable.Parts();
  const auto stop = [&](std::int32_t s) {
    std::string id = parts.stops[static_cast<std::size_t>(s)].id;
    if (id.ends_with(gtfs::kPlatformSuffix)) id.resize(id.size() - gtfs::kPlatformSuffix.size());
    return "stop " + id;
  };
  std::vector<std::tuple<std::string, std::string, std::int32_t>> rules;
  for (const TransferRule& r : parts.stopRules) rules.emplace_back(stop(r.from), stop(r.to), r.seconds);
  for (const TransferRule& r : parts.parentRules) {
    rules.emplace_back("station " + parts.stops[static_cast<std::size_t>(r.from)].id,
                       "station " + parts.stops[static_cast<std::size_t>(r.to)].id, r.seconds);
  }
  for (std::size_t s = 0; s < parts.walks.size(); ++s) {
    for (const Walk& walk : parts.walks[s])
      rules.emplace_back("walk " + parts.stations[s].id, timetable.At(walk.to).id, walk.seconds);
  }
  std::sort(rules.begin(), rules.end());
  return rules;
}

TEST(TimetableExport, TheFeedReadBackHoldsTheSameTimetable) {
  const FeedText text = Feed();
  const auto source = gtfs::MemoryFeed("feed", text.Files());
  auto imported = gtfs::ImportFeed(*source);
  ASSERT_TRUE(std::holds_alternative<gtfs::ImportedNetwork>(imported))
      << ErrorLine(std::get<LoadError>(imported));
  const Timetable original = ReadGood(text);

  const gtfs::FeedFiles written =
      gtfs::ExportFeed(std::get<gtfs::ImportedNetwork>(imported).network, &original);
  EXPECT_FALSE(written.contains("frequencies.txt"));
  EXPECT_TRUE(written.at("transfers.txt").find(",3,") != std::string::npos) << written.at("transfers.txt");
  const auto back = gtfs::ReadTimetable(*gtfs::MemoryFeed("written", written));
  ASSERT_TRUE(std::holds_alternative<Timetable>(back)) << ErrorLine(std::get<LoadError>(back));
  const Timetable& again = std::get<Timetable>(back);

  EXPECT_EQ(again.TimeZone(), original.TimeZone());
  EXPECT_EQ(again.FirstDay(), original.FirstDay());
  EXPECT_EQ(again.LastDay(), original.LastDay());
  ASSERT_EQ(again.Services().size(), original.Services().size());
  for (std::size_t s = 0; s < original.Services().size(); ++s) {
    const Service& a = original.Services()[s];
    const Service& b = again.Services()[s];
    EXPECT_EQ(std::tie(a.id, a.weekdays, a.firstDay, a.lastDay, a.added, a.removed),
              std::tie(b.id, b.weekdays, b.firstDay, b.lastDay, b.added, b.removed))
        << a.id;
  }
  EXPECT_EQ(TripsOf(again), TripsOf(original));
  EXPECT_EQ(RulesOf(again), RulesOf(original));
  // The network read from the written feed is the feed's stations and lines again.
  auto reread = gtfs::ImportFeed(*gtfs::MemoryFeed("written", written));
  ASSERT_TRUE(std::holds_alternative<gtfs::ImportedNetwork>(reread))
      << ErrorLine(std::get<LoadError>(reread));
  const NetworkDescription& first = std::get<gtfs::ImportedNetwork>(imported).network;
  const NetworkDescription& second = std::get<gtfs::ImportedNetwork>(reread).network;
  ASSERT_EQ(second.stations.size(), first.stations.size());
  for (std::size_t s = 0; s < first.stations.size(); ++s)
    EXPECT_EQ(second.stations[s].id, first.stations[s].id);
  ASSERT_EQ(second.lines.size(), first.lines.size());
  for (std::size_t l = 0; l < first.lines.size(); ++l) {
    EXPECT_EQ(second.lines[l].id, first.lines[l].id);
    EXPECT_EQ(second.lines[l].stations, first.lines[l].stations);
  }
}

}  // namespace
}  // namespace velquon::timed_test
