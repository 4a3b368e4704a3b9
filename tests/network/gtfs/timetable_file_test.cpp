// The converted timetable's file (network/gtfs/timetable_file.h): a timetable read back is the one
// written, and a file that is cut short, damaged, of another version or hostile in any field the
// model relies on is refused with what is wrong, never half read.
#include "network/gtfs/timetable_file.h"

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "network/gtfs/feed_cache.h"
#include "tests/support/timed_fixture.h"

namespace velquon::timed_test {
namespace {

// Goes to the writer and to the parser, which compares it with the list held in the file. A case
// that means to get past that comparison has to use the same list on both sides.
const std::vector<std::int32_t> kTypes{0, 1, 2, 12};

// A timetable with something of every table: two routes, a frequency block, a long dwell, a
// removed and an added day, rules within stations and a walk.
FeedText EveryTable() {
  FeedText text;
  // t1 and t2 call at the same stops, A1, B1 and C1, and run in pattern 0, so the overtaking cases
  // below have two trips to set against each other.
  text.trips = "R1,all,t1,North\nR1,all,t2,\nR2,mon,t3,South\n";
  // t1 stands at B from 08:04 to 08:10, 360 seconds, which is the long dwell; t2 stands there for
  // 30. Counted from the first departure, t1 arrives at 0, 240 and 900 seconds and t2 at 0, 180
  // and 420, so the two cannot share a profile.
  text.stopTimes =
      "t1,08:00:00,08:00:00,A1,1\nt1,08:04:00,08:10:00,B1,2\nt1,08:15:00,08:15:00,C1,3\n"
      "t2,08:30:00,08:30:00,A1,1\nt2,08:33:00,08:33:30,B1,2\nt2,08:37:00,08:37:00,C1,3\n"
      "t3,09:00:00,09:00:00,C1,1\nt3,09:05:00,09:05:00,B2,2\n";
  // Gives departures at 09:00, 09:15, 09:30 and 09:45, as end_time itself is not one. With t1 and
  // t2 that makes six trips.
  text.frequencies = "trip_id,start_time,end_time,headway_secs\nt3,09:00:00,10:00:00,900\n";
  text.calendarDates = "service_id,date,exception_type\nall,20270105,2\nmon,20270105,1\n";
  // One row of each kind: between platforms, within a station and between stations. The field
  // cases below change the first stop rule, parent rule and walk without looking whether there is
  // one, so these rows must stay.
  text.transfers = "from_stop_id,to_stop_id,transfer_type,min_transfer_time\nB1,B2,2,120\nC,C,3,\nA,E,2,90\n";
  return text;
}

// Gives the timetable, or the reason for refusing the bytes as text.
std::variant<Timetable, std::string> Parse(const std::string& bytes) {
  return gtfs::ParseTimetableFile(bytes, kTypes);
}

TEST(TimetableFile, ReadsBackTheTimetableWritten) {
  const Timetable written = ReadGood(EveryTable());
  const std::string bytes = gtfs::TimetableFileBytes(written, kTypes);
  auto parsed = Parse(bytes);
  // The message is evaluated only when the assertion fails, which is when the variant does hold
  // the string; on success this std::get would throw.
  ASSERT_TRUE(std::holds_alternative<Timetable>(parsed)) << std::get<std::string>(parsed);
  const Timetable& read = std::get<Timetable>(parsed);
  // Writing the parsed timetable again compares everything the file holds in one step, and also
  // shows that equal timetables give equal bytes, which the cache test below builds on.
  EXPECT_EQ(gtfs::TimetableFileBytes(read, kTypes), bytes);
  // What the file leaves out, made again as the reader made it.
  EXPECT_EQ(read.StopTimeCount(), written.StopTimeCount());
  EXPECT_EQ(read.StopTimeBytes(), written.StopTimeBytes());
  // Has to stop the test on a difference, because the loop indexes both lists with one counter.
  ASSERT_EQ(read.Stations().size(), written.Stations().size());
  for (std::size_t s = 0; s < read.Stations().size(); ++s)
    EXPECT_EQ(read.Stations()[s].stops, written.Stations()[s].stops);
  for (std::size_t p = 0; p < read.Patterns().size(); ++p) {
    EXPECT_EQ(read.Patterns()[p].firstStop, written.Patterns()[p].firstStop);
    EXPECT_EQ(read.Patterns()[p].firstTrip, written.Patterns()[p].firstTrip);
  }
  EXPECT_EQ(read.FirstDay(), written.FirstDay());
  EXPECT_EQ(read.LastDay(), written.LastDay());
  // Trip 0 is t1, which leaves B at 08:10 although it arrived at 08:04; a reader that lost the
  // list of long dwells would give another time here.
  const TripId first(0);
  EXPECT_EQ(read.Departure(first, 1), written.Departure(first, 1));  // the long dwell
  EXPECT_EQ(read.WalksFrom(StationCalled(read, "A")).size(), 1U);
}

// The file's bytes changed, with the header left as it was or sealed again, and what is said.
struct ByteCase {
  const char* name;
  std::function<void(std::string&)> change;
  // When true, the header is made to fit the changed bytes, so the parser gets past length and
  // digest to the tables themselves.
  bool seal;
  // Only the start of the message is compared.
  const char* begins;
};

TEST(TimetableFile, RefusesAFileCutShortDamagedOrOfAnotherVersion) {
  const std::string good = gtfs::TimetableFileBytes(ReadGood(EveryTable()), kTypes);
  // Copies with memcpy because writing through an integer pointer into a string's characters would
  // break the aliasing rules. The bytes at the offset must already exist, as nothing grows here.
  const auto put32 = [](std::string& bytes, std::size_t at, std::uint32_t value) {
    std::memcpy(bytes.data() + at, &value, sizeof value);
  };
  // The same cut of 7 bytes appears twice: unsealed it is caught by the length in the header,
  // sealed it is caught while reading the walks, the last table. The huge count replaces the first
  // four bytes after the header, the number of route types, and must be answered as a file too
  // short for it.
  const std::vector<ByteCase> cases{
      {"empty", [](std::string& b) { b.clear(); }, false, "is not a converted timetable"},
      {"another mark", [](std::string& b) { b[1] = 'X'; }, false, "is not a converted timetable"},
      {"a GTFS archive's start", [](std::string& b) { b.replace(0, 4, "PK\x03\x04"); }, false,
       "is not a converted timetable"},
      {"header cut", [](std::string& b) { b.resize(20); }, false, "is cut short in its header"},
      {"version 1", [&](std::string& b) { put32(b, 8, 1); }, false,
       "is a converted timetable of format version 1, and this program reads version 2"},
      {"unknown flags", [&](std::string& b) { put32(b, 12, 1); }, false,
       "holds flags this program does not know"},
      {"body cut", [](std::string& b) { b.resize(b.size() - 7); }, false,
       "is not as long as its header says"},
      {"a byte changed", [](std::string& b) { b[b.size() / 2] ^= 0x10; }, false, "does not match its digest"},
      {"body cut, sealed", [](std::string& b) { b.resize(b.size() - 7); }, true, "is cut short in its walks"},
      {"bytes after, sealed", [](std::string& b) { b += "xyz"; }, true, "holds 3 bytes after its last table"},
      {"a count of 2^32-1, sealed",
       [&](std::string& b) { put32(b, gtfs::kTimetableFileHeaderBytes, 0xFFFFFFFFU); }, true,
       "is cut short in its route types"},
  };
  for (const ByteCase& test : cases) {
    // A fresh copy for each case, so that no change carries over into the next.
    std::string bytes = good;
    test.change(bytes);
    // Must come after the change, since sealing describes the bytes as they are at that moment.
    if (test.seal) gtfs::SealTimetableFile(bytes);
    const auto parsed = Parse(bytes);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << test.name;
    EXPECT_TRUE(std::get<std::string>(parsed).starts_with(test.begins))
        << test.name << ": " << std::get<std::string>(parsed);
  }
}

TEST(TimetableFile, RefusesOtherRouteTypesThanTheNetworkFileNames) {
  const std::string bytes = gtfs::TimetableFileBytes(ReadGood(EveryTable()), kTypes);
  // Type 1 is among those in the file, yet the file is refused: the lists have to be the same, and
  // a part of the list is not enough.
  const auto parsed = gtfs::ParseTimetableFile(bytes, {1});
  ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
  EXPECT_EQ(
      std::get<std::string>(parsed),
      "holds the trips of route types 0, 1, 2, 12, and the network file names 1; convert the feed again "
      "with those");
}

// One field of the parts made what no reader makes, and what is said.
struct PartsCase {
  const char* name;
  // Changes a copy of good parts in one respect, so that the message can be put down to that
  // change.
  std::function<void(TimetableParts&)> change;
  const char* says;
};

TEST(TimetableFile, RefusesEveryIndexTimeAndOrderTheModelReliesOn) {
  const Timetable good = ReadGood(EveryTable());
  // Two cases overtake in different ways. Swapping the first two trips puts the 08:30 departure
  // before the 08:00 one. Moving t2 to 08:01 keeps the departures in order, but t2 then reaches C
  // at 08:08, before t1 at 08:15. Arrivals are counted from the trip's first departure and lie in
  // one array for all profiles, so entries 0 to 2 are t1's; setting profileStart[1] to 1 leaves
  // profile 0 a single stop.
  const std::vector<PartsCase> cases{
      {"a stop's station", [](TimetableParts& p) { p.stops[1].station = TimedStationId(40); },
       "stop 1 names station 40, and there are 4"},
      {"a station without stops",
       [](TimetableParts& p) {
         // There are four stations, 0 to 3, so the new one is station 4, and no stop names it.
         p.stations.push_back(TimedStation{"Z", "Zulu", {}});
       },
       "station 4 has no stop"},
      {"a pattern's route", [](TimetableParts& p) { p.patterns[0].route = TimedRouteId(-1); },
       "pattern 0 names route -1, and there are 3"},
      {"a pattern of one stop", [](TimetableParts& p) { p.patterns[0].stopCount = 1; },
       "pattern 0's count of stops is 1, not from 2 to 2147483647"},
      {"a pattern stop", [](TimetableParts& p) { p.patternStops[2] = TimedStopId(99); },
       "pattern stop 2 names stop 99, and there are 9"},
      {"a trip's profile", [](TimetableParts& p) { p.trips[0].profile = ProfileId(7); },
       "trip 0 names profile 7, and there are"},
      {"a trip's service", [](TimetableParts& p) { p.trips[0].service = ServiceId(2); },
       "trip 0 names service 2, and there are 2"},
      {"a trip's headsign", [](TimetableParts& p) { p.trips[0].headsign = 5; },
       "trip 0 names headsign 5, and there are 2"},
      {"a negative departure", [](TimetableParts& p) { p.trips[0].firstDeparture = -5; },
       "trip 0's first departure is -5, not from 0 to 3599999"},
      {"a trip that overtakes", [](TimetableParts& p) { std::swap(p.trips[0], p.trips[1]); },
       "trip 1 overtakes the trip before it in pattern 0"},
      {"a later trip that arrives first",
       [](TimetableParts& p) { p.trips[1].firstDeparture = p.trips[0].firstDeparture + 60; },
       "trip 1 overtakes the trip before it in pattern 0"},
      {"a profile that goes back", [](TimetableParts& p) { p.arrivals[2] = 1; },
       "profile 0 arrives at its stop 2 before it left the one before"},
      {"a profile not leaving at once", [](TimetableParts& p) { p.arrivals[0] = 5; },
       "profile 0 does not leave its first stop at its first departure"},
      {"a long dwell not listed", [](TimetableParts& p) { p.longDwells.clear(); },
       "a long dwell is not in its list of long dwells"},
      {"a profile out of order", [](TimetableParts& p) { p.profileStart[1] = 1; },
       "profile 0 holds fewer than two stops"},
      {"weekdays past Sunday", [](TimetableParts& p) { p.services[0].weekdays = 0xFF; },
       "service 0 runs on weekdays that are not days (255)"},
      {"a service on no day",
       [](TimetableParts& p) {
         // Both must go: a service with no weekdays still runs on its added days, and this one has
         // 5 January added.
         p.services[1].weekdays = 0;
         p.services[1].added.clear();
       },
       "service 1 runs on no day"},
      {"a day past 9999", [](TimetableParts& p) { p.services[0].lastDay = 2'000'000'000; },
       "service 0's last day is 2000000000, not from -719529 to 2932896"},
      {"added days out of order",
       [](TimetableParts& p) {
         p.services[1].added = {20000, 19000};
       },
       "service 1's added days are out of order"},
      {"a walk to itself",
       [](TimetableParts& p) {
         // The outer index is the station the walks start from, so a walk to station 0 in list 0
         // leads back to its start.
         p.walks[0] = {Walk{TimedStationId(0), 60}};
       },
       "walk 0 goes from a station to itself"},
      {"a walk of two days", [](TimetableParts& p) { p.walks[0][0].seconds = 2 * 86400; },
       "walk 0's seconds is 172800, not from 0 to 86400"},
      {"a rule twice", [](TimetableParts& p) { p.stopRules.push_back(p.stopRules[0]); },
       "its stop rules are out of order"},
      {"a parent rule for a stop that is no parent",
       [](TimetableParts& p) {
         for (std::size_t s = 0; s < p.stops.size(); ++s) {
           // A stop that is its own parent is a parent. This picks one that names another stop,
           // the last such stop if there are several.
           if (p.stops[s].parent.index() != s) p.parentRules[0].to = static_cast<std::int32_t>(s);
         }
       },
       "a parent rule is for a stop that is no parent"},
      {"a parent of another station",
       [](TimetableParts& p) {
         for (std::size_t s = 0; s < p.stops.size(); ++s) {
           // Only the parent is changed and the station is left alone, so the comparison keeps its
           // meaning through the loop and the two fields end up disagreeing.
           if (p.stops[s].station != p.stops[0].station)
             p.stops[0].parent = TimedStopId(static_cast<std::int32_t>(s));
         }
       },
       "stop 0's parent is no parent of its station"},
      {"a name with ESC", [](TimetableParts& p) { p.stops[0].name = "A\x1B[2J"; },
       "its stop name holds a control character (U+001B)"},
      {"a headsign not UTF-8", [](TimetableParts& p) { p.headsigns[0] = "N\xFF"; },
       "its headsign is not UTF-8"},
  };
  for (const PartsCase& test : cases) {
    TimetableParts parts = good.Parts();
    test.change(parts);
    // The writer takes the parts unchecked and gives them a fitting header, so the refusal comes
    // from the check on the field and not from the digest.
    const auto parsed = Parse(gtfs::TimetableFileBytes(parts, kTypes));
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << test.name << " is read";
    EXPECT_TRUE(std::get<std::string>(parsed).starts_with(test.says))
        << test.name << ": " << std::get<std::string>(parsed);
  }
}

std::string BytesOf(const std::filesystem::path& path) {
  // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
  // string, which fails the comparisons below.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The feed cache keeps a feed's timetable converted beside its network, so that a second start
// reads the arrays instead of the feed; a damaged entry is read from the feed again and rewritten.
TEST(TimetableFile, TheFeedCacheKeepsAFeedsTimetableConverted) {
  // The process id keeps test runs going on at the same time out of each other's folders.
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / ("velquon-timetable-cache-" + std::to_string(getpid()));
  // A failed assertion returns before the removal at the end, so a folder left under the same
  // process id is cleared first.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "feed");
  for (const auto& [name, text] : EveryTable().Files())
    std::ofstream(folder / "feed" / name, std::ios::binary) << text;
  const std::string feed = (folder / "feed").string();
  const std::filesystem::path cache = folder / "cache";
  // What the entry must hold, worked out without the cache, from the same feed in memory.
  const std::string fromFeed = gtfs::TimetableFileBytes(ReadGood(EveryTable()), kTypes);

  auto first = gtfs::ReadFeedTimetable(cache, feed, {});
  ASSERT_TRUE(std::holds_alternative<Timetable>(first)) << ErrorLine(std::get<LoadError>(first));
  EXPECT_EQ(gtfs::TimetableFileBytes(std::get<Timetable>(first), kTypes), fromFeed);
  // Has to be asked with the same feed and the same last argument as the reading above, or it
  // would name another entry.
  const std::optional<std::string> key = gtfs::FeedCacheKey(feed, {});
  ASSERT_TRUE(key);
  const std::filesystem::path entry = cache / (*key + ".timetable.bin");
  EXPECT_EQ(BytesOf(entry), fromFeed);

  // An entry no reading of this feed gives is what a second start answers with: the feed is not read.
  FeedText other;
  // One trip against the six of the feed on disk, so the number of trips tells which of the two
  // was read.
  other.trips = "R1,all,x,\n";
  other.stopTimes = "x,08:00:00,08:00:00,A1,1\nx,08:01:00,08:01:00,B1,2\n";
  std::ofstream(entry, std::ios::binary | std::ios::trunc)
      << gtfs::TimetableFileBytes(ReadGood(other), kTypes);
  auto second = gtfs::ReadFeedTimetable(cache, feed, {});
  ASSERT_TRUE(std::holds_alternative<Timetable>(second));
  EXPECT_EQ(std::get<Timetable>(second).Trips().size(), 1U);

  std::string damaged = fromFeed;
  // Flips one bit near the end. The length still fits the header, so it is the digest that gives
  // the damage away.
  damaged[damaged.size() - 3] = static_cast<char>(damaged[damaged.size() - 3] ^ 1);
  std::ofstream(entry, std::ios::binary | std::ios::trunc) << damaged;
  auto third = gtfs::ReadFeedTimetable(cache, feed, {});
  ASSERT_TRUE(std::holds_alternative<Timetable>(third));
  // Equal to the feed's own bytes, so neither the damaged entry nor the planted one was used; the
  // next line shows that the entry was also written anew.
  EXPECT_EQ(gtfs::TimetableFileBytes(std::get<Timetable>(third), kTypes), fromFeed);
  EXPECT_EQ(BytesOf(entry), fromFeed);

  // Without a cache folder the feed is read, and nothing is kept.
  auto uncached = gtfs::ReadFeedTimetable({}, feed, {});
  ASSERT_TRUE(std::holds_alternative<Timetable>(uncached));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace velquon::timed_test
