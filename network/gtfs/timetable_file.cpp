/*
 * Turns a timetable's parts into a little-endian binary file and back. A file is a header of mark,
 * version, flags, body length and digest, then a body of tables in one fixed order: Body writes
 * that order and Reader::Run reads it, so the two must change together. Parsing checks the header
 * and digest first, then the values as they are read, because later tables and the finished
 * timetable use them as indices. Faults are thrown as Bad inside and come out of
 * ParseTimetableFile as a message. Writing parses its own bytes again before it replaces a file.
 */
#include "network/gtfs/timetable_file.h"

#include <xxhash.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "network/file_replacement.h"
#include "network/utf8_text.h"

namespace velquon::gtfs {
namespace {

// Comes first in the file and is compared byte for byte before anything else is read.
constexpr std::array<char, 8> kMark{'\x89', 'V', 'Q', 'T', '\r', '\n', '\x1A', '\n'};

// The times and days a feed can give: a time of day up to 999:59:59 (three digits of hours), a
// change or a walk up to a day, a date from 0000-01-01 to 9999-12-31.
constexpr std::int32_t kMostDeparture = 999 * 3600 + 59 * 60 + 59;
constexpr std::int32_t kMostChangeSeconds = kDaySeconds;
// Days are counted from 1970-01-01, which is day 0; earlier dates are negative.
constexpr std::int32_t kFirstDay = -719528;  // 0000-01-01
constexpr std::int32_t kLastDay = 2932896;   // 9999-12-31

// Reversing the bytes twice gives the value back, so the same function serves both for writing and
// for reading.
template <typename T>
T FromLittle(T value) {
  if constexpr (std::endian::native == std::endian::little || sizeof(T) == 1) {
    return value;
  } else {
    auto bytes = std::bit_cast<std::array<unsigned char, sizeof(T)>>(value);
    std::reverse(bytes.begin(), bytes.end());
    return std::bit_cast<T>(bytes);
  }
}

// --- Writing -------------------------------------------------------------------------------

class Writer {
 public:
  // Writes as many bytes as the type has, so the type of the argument is part of the format: an
  // int32 of 258 becomes 02 01 00 00. Changing a field's type changes the file.
  template <typename T>
  void Put(T value) {
    static_assert(std::is_integral_v<T>);
    const T little = FromLittle(value);
    std::array<char, sizeof(T)> bytes{};
    std::memcpy(bytes.data(), &little, sizeof(T));
    out_.append(bytes.data(), bytes.size());
  }
  // Counts take four bytes, and Cursor::Count accepts none above 2147483647.
  void Count(std::size_t count) { Put(static_cast<std::uint32_t>(count)); }
  void Text(std::string_view text) {
    Count(text.size());
    out_.append(text);
  }
  // Writes no count, so the caller must put one first. Copying the memory as it stands gives the
  // same bytes as the loop of Put only on a little-endian machine.
  template <typename T>
  void Array(const std::vector<T>& values) {
    if (values.empty()) return;
    if constexpr (std::endian::native == std::endian::little) {
      out_.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));  // NOLINT
    } else {
      for (const T value : values) Put(value);
    }
  }
  // Open to change, so that Header can add the mark as raw bytes and the finished text can be
  // moved out.
  std::string& Bytes() { return out_; }

 private:
  std::string out_;
};

void PutRules(Writer& out, const std::vector<TransferRule>& rules) {
  out.Count(rules.size());
  for (const TransferRule& rule : rules) {
    out.Put(rule.from);
    out.Put(rule.to);
    out.Put(rule.seconds);
  }
}

// Leaves out what the reader can work out again: the stops of each station, the first stop and
// first trip of each pattern, and the number of stop times.
std::string Body(const TimetableParts& parts, const std::vector<std::int32_t>& routeTypes) {
  Writer out;
  // The route types come first, so that a file converted for other types is refused before the
  // rest is read.
  out.Count(routeTypes.size());
  for (const std::int32_t type : routeTypes) out.Put(type);
  out.Text(parts.timeZone);
  out.Count(parts.stations.size());
  for (const TimedStation& station : parts.stations) {
    out.Text(station.id);
    out.Text(station.name);
  }
  out.Count(parts.stops.size());
  for (const TimedStop& stop : parts.stops) {
    out.Text(stop.id);
    out.Text(stop.name);
    out.Put(stop.station.value());
    out.Put(stop.parent.value());
  }
  out.Count(parts.routes.size());
  for (const TimedRoute& route : parts.routes) {
    out.Text(route.id);
    out.Text(route.shortName);
    out.Text(route.longName);
  }
  out.Count(parts.services.size());
  for (const Service& service : parts.services) {
    out.Text(service.id);
    // Must stay one byte wide, because the reader takes exactly one here.
    out.Put(service.weekdays);
    out.Put(service.firstDay);
    out.Put(service.lastDay);
    for (const auto* days : {&service.added, &service.removed}) {
      out.Count(days->size());
      out.Array(*days);
    }
  }
  out.Count(parts.headsigns.size());
  for (const std::string& headsign : parts.headsigns) out.Text(headsign);
  out.Count(parts.patterns.size());
  for (const Pattern& pattern : parts.patterns) {
    out.Put(pattern.route.value());
    out.Put(pattern.stopCount);
    out.Put(pattern.tripCount);
  }
  out.Count(parts.patternStops.size());
  for (const TimedStopId stop : parts.patternStops) out.Put(stop.value());
  out.Count(parts.profileStart.size());
  out.Array(parts.profileStart);
  // One count serves both arrays: a dwell belongs to the arrival of the same index, so the two
  // must be equally long.
  out.Count(parts.arrivals.size());
  out.Array(parts.arrivals);
  out.Array(parts.dwells);
  out.Count(parts.longDwells.size());
  for (const auto& [at, seconds] : parts.longDwells) {
    out.Put(at);
    out.Put(seconds);
  }
  out.Count(parts.trips.size());
  for (const Trip& trip : parts.trips) {
    out.Put(trip.firstDeparture);
    out.Put(trip.profile.value());
    out.Put(trip.service.value());
    out.Put(trip.headsign);
  }
  PutRules(out, parts.stopRules);
  PutRules(out, parts.parentRules);
  // The lists of all stations are written as one flat table, which needs its total first, and so
  // each record names the station it starts from.
  std::size_t walks = 0;
  for (const auto& from : parts.walks) walks += from.size();
  out.Count(walks);
  for (std::size_t from = 0; from < parts.walks.size(); ++from) {
    for (const Walk& walk : parts.walks[from]) {
      out.Put(static_cast<std::int32_t>(from));
      out.Put(walk.to.value());
      out.Put(walk.seconds);
    }
  }
  return std::move(out.Bytes());
}

// The header for the body: mark, version, flags, length, digest.
std::string Header(std::string_view body) {
  // The sizes add up to 8 + 4 + 4 + 8 + 16 = 40 bytes, which kTimetableFileHeaderBytes has to
  // match, since the parser and SealTimetableFile find the body by it.
  Writer out;
  out.Bytes().append(kMark.data(), kMark.size());
  out.Put(kTimetableFileVersion);
  // The flags are written as 0, and the parser refuses any other value, so a file that sets one is
  // not misread by this version.
  out.Put(std::uint32_t{0});
  out.Put(static_cast<std::uint64_t>(body.size()));
  const XXH128_hash_t digest = XXH3_128bits(body.data(), body.size());
  out.Put(static_cast<std::uint64_t>(digest.high64));
  out.Put(static_cast<std::uint64_t>(digest.low64));
  return std::move(out.Bytes());
}

// --- Reading -------------------------------------------------------------------------------

struct Bad {
  // Many messages leave out their subject, the file, so that a caller can put words before them,
  // as WriteTimetableFile does.
  std::string message;
};

// The body read front to back; running past its end, or a count more records than the bytes left
// could hold, is a fault naming the table.
class Cursor {
 public:
  explicit Cursor(std::string_view bytes) : bytes_(bytes) {}

  template <typename T>
  T Get(std::string_view table) {
    // The check comes before the read. The copy is by memcpy because a value after a text can
    // start at any address, aligned or not.
    Need(sizeof(T), table);
    T value{};
    std::memcpy(&value, bytes_.data() + at_, sizeof(T));
    at_ += sizeof(T);
    return FromLittle(value);
  }

  // A count of records of at least recordBytes each.
  std::size_t Count(std::size_t recordBytes, std::string_view table) {
    const auto count = static_cast<std::size_t>(Get<std::uint32_t>(table));
    // Refuses a damaged count before the caller sizes a vector by it. Dividing avoids a product
    // that could overflow: with 100 bytes left and records of 12, 100 / 12 is 8, so a count of 9
    // is refused.
    if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()) ||
        (recordBytes > 0 && count > Left() / recordBytes)) {
      throw Bad{"is cut short in its " + std::string(table) + " (" + std::to_string(count) +
                " of them would need more than the " + std::to_string(Left()) + " bytes left)"};
    }
    return count;
  }

  std::string Text(std::string_view table, std::string_view what) {
    // A length is a count of one-byte records, so Count has already made sure that the whole text
    // is there.
    const std::size_t size = Count(1, table);
    std::string text(bytes_.substr(at_, size));
    at_ += size;
    // Names and ids are kept and printed later, so a text with a reason against it ends the
    // reading here.
    if (const std::optional<std::string> reason = UnprintableReason(text))
      throw Bad{"its " + std::string(what) + " " + *reason};
    return text;
  }

  template <typename T>
  void Array(std::vector<T>& values, std::size_t count, std::string_view table) {
    // Checked before the resize, so that no memory is taken for values the file does not hold.
    Need(count * sizeof(T), table);
    values.resize(count);
    if (count == 0) return;  // an empty vector's data may be null, which memcpy may not be given
    std::memcpy(values.data(), bytes_.data() + at_, count * sizeof(T));
    at_ += count * sizeof(T);
    if constexpr (std::endian::native != std::endian::little) {
      for (T& value : values) value = FromLittle(value);
    }
  }

  // Cannot wrap below zero, since at_ moves on only after a check that the bytes are there.
  [[nodiscard]] std::size_t Left() const { return bytes_.size() - at_; }

 private:
  void Need(std::size_t size, std::string_view table) const {
    if (size > Left()) throw Bad{"is cut short in its " + std::string(table)};
  }

  // Only a view: the bytes must stay alive while the cursor is used.
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// Where in the file a value stands, put in words only when it is refused ("trip 12's first
// departure"), so that reading a good file builds no message.
struct Place {
  // Keeps views and copies no text, so the words passed in must outlive the place.
  Place(std::string_view kindOf, std::size_t indexOf, std::string_view partOf = {})
      : kind(kindOf), index(indexOf), part(partOf) {}

  std::string_view kind;
  std::size_t index = 0;
  std::string_view part;

  // Replaces the part instead of adding to it: With("'s last day") on a place for service 3 reads
  // "service 3's last day".
  [[nodiscard]] Place With(std::string_view more) const { return Place{kind, index, more}; }
  [[nodiscard]] std::string Text() const {
    return std::string(kind) + " " + std::to_string(index) + std::string(part);
  }
};

std::string Numbered(std::string_view what, std::size_t index) {
  return Place(what, index).Text();
}

// A whole number from least to most, or a fault naming it.
std::int32_t Within(std::int32_t value, std::int64_t least, std::int64_t most, const Place& what) {
  // Both bounds are allowed values.
  if (value < least || value > most) {
    throw Bad{what.Text() + " is " + std::to_string(value) + ", not from " + std::to_string(least) + " to " +
              std::to_string(most)};
  }
  return value;
}

// An index into a table of count records, or a fault naming both.
std::int32_t Index(std::int32_t value, std::size_t count, const Place& what, std::string_view table) {
  // The negative case is tested first, because the cast would turn it into a huge number and the
  // message should show the value as read.
  if (value < 0 || static_cast<std::size_t>(value) >= count) {
    throw Bad{what.Text() + " names " + std::string(table) + " " + std::to_string(value) +
              ", and there are " + std::to_string(count)};
  }
  return value;
}

std::string TypesText(const std::vector<std::int32_t>& types) {
  std::string text;
  for (const std::int32_t type : types) text += (text.empty() ? "" : ", ") + std::to_string(type);
  return text;
}

// Good for one run, because Run moves the parts out. Each method reads the next table and may use
// the tables read before it, so the order of the calls in Run is both the file's order and the
// order the checks need.
class Reader {
 public:
  Reader(std::string_view body, const std::vector<std::int32_t>& routeTypes)
      : in_(body), routeTypes_(routeTypes) {}

  Timetable Run() {
    RouteTypes();
    parts_.timeZone = in_.Text("time zone", "time zone");
    Stations();
    Stops();
    Routes();
    Services();
    // A headsign takes at least the four bytes of its length, even when it is empty.
    const std::size_t headsigns = in_.Count(4, "headsigns");
    parts_.headsigns.reserve(headsigns);
    for (std::size_t h = 0; h < headsigns; ++h) parts_.headsigns.push_back(in_.Text("headsigns", "headsign"));
    Patterns();
    Profiles();
    Trips();
    parts_.stopRules = Rules("stop rules", parts_.stops.size());
    parts_.parentRules = Rules("parent rules", parts_.stops.size());
    CheckRulesWithinStations();
    Walks();
    // Bytes left over mean that the tables were not read as they were written, so they are a fault
    // too.
    if (in_.Left() != 0) throw Bad{"holds " + std::to_string(in_.Left()) + " bytes after its last table"};
    return Timetable(std::move(parts_));
  }

 private:
  void RouteTypes() {
    std::vector<std::int32_t> types(in_.Count(4, "route types"));
    for (std::int32_t& type : types) type = in_.Get<std::int32_t>("route types");
    // The order counts as well: types 1, 2 do not match a network file that names 2, 1.
    if (types != routeTypes_) {
      throw Bad{"holds the trips of route types " + TypesText(types) + ", and the network file names " +
                TypesText(routeTypes_) + "; convert the feed again with those"};
    }
  }

  void Stations() {
    // Eight bytes are the least a station takes: the lengths of its two texts.
    parts_.stations.resize(in_.Count(8, "stations"));
    for (TimedStation& station : parts_.stations) {
      station.id = in_.Text("stations", "station id");
      station.name = in_.Text("stations", "station name");
    }
  }

  // A station's stops are those that name it, in their order: the file does not repeat them.
  void Stops() {
    parts_.stops.resize(in_.Count(12, "stops"));
    for (std::size_t s = 0; s < parts_.stops.size(); ++s) {
      TimedStop& stop = parts_.stops[s];
      stop.id = in_.Text("stops", "stop id");
      stop.name = in_.Text("stops", "stop name");
      stop.station = TimedStationId(
          Index(in_.Get<std::int32_t>("stops"), parts_.stations.size(), Place{"stop", s}, "station"));
      // A parent may come later in the file than its stop. The vector already has its full size,
      // so the index can be checked here, but what the parent itself says has to wait for the loop
      // below.
      stop.parent = TimedStopId(
          Index(in_.Get<std::int32_t>("stops"), parts_.stops.size(), Place{"stop", s}, "parent stop"));
      // Stops are added in rising order of their index, whatever order the stations come in.
      parts_.stations[stop.station.index()].stops.emplace_back(static_cast<std::int32_t>(s));
    }
    for (std::size_t s = 0; s < parts_.stations.size(); ++s) {
      if (parts_.stations[s].stops.empty()) throw Bad{Numbered("station", s) + " has no stop"};
    }
    // A stop's parent is a stop of its station that is its own parent.
    for (std::size_t s = 0; s < parts_.stops.size(); ++s) {
      const TimedStop& parent = parts_.stops[parts_.stops[s].parent.index()];
      // A parent is its own parent when its parent index equals the one by which it was just
      // found. That rules out chains: with 5 naming 4 and 4 naming 3, stop 5 is refused.
      if (parent.station != parts_.stops[s].station || parent.parent != parts_.stops[s].parent)
        throw Bad{Numbered("stop", s) + "'s parent is no parent of its station"};
    }
  }

  void Routes() {
    parts_.routes.resize(in_.Count(12, "routes"));
    for (TimedRoute& route : parts_.routes) {
      route.id = in_.Text("routes", "route id");
      route.shortName = in_.Text("routes", "route short name");
      route.longName = in_.Text("routes", "route long name");
    }
  }

  void Services() {
    // The least a service takes is 21 bytes: 4 for the length of its id, 1 for the weekdays, 8 for
    // two days and 8 for two counts.
    parts_.services.resize(in_.Count(21, "services"));
    for (std::size_t s = 0; s < parts_.services.size(); ++s) {
      Service& service = parts_.services[s];
      const Place what{"service", s};
      service.id = in_.Text("services", "service id");
      service.weekdays = in_.Get<std::uint8_t>("services");
      // Only the seven low bits stand for days.
      if (service.weekdays > 0x7F)
        throw Bad{what.Text() + " runs on weekdays that are not days (" + std::to_string(service.weekdays) +
                  ")"};
      service.firstDay =
          Within(in_.Get<std::int32_t>("services"), kFirstDay, kLastDay, what.With("'s first day"));
      // May lie one day before the earliest date, so that an empty range, whose last day precedes
      // its first, can start even on that date.
      service.lastDay =
          Within(in_.Get<std::int32_t>("services"), kFirstDay - 1, kLastDay, what.With("'s last day"));
      for (auto* days : {&service.added, &service.removed}) {
        const bool added = days == &service.added;
        in_.Array(*days, in_.Count(4, "services"), "services");
        for (std::size_t d = 0; d < days->size(); ++d) {
          Within((*days)[d], kFirstDay, kLastDay, what.With(added ? "'s added day" : "'s removed day"));
          // Added days are kept once each, removed ones in order: a day's lookup is a binary search.
          if (d > 0 && ((*days)[d] < (*days)[d - 1] || (added && (*days)[d] == (*days)[d - 1])))
            throw Bad{what.Text() + "'s " + (added ? "added" : "removed") + " days are out of order"};
        }
      }
      if (service.FirstDay() > service.LastDay()) throw Bad{what.Text() + " runs on no day"};
    }
  }

  // A pattern's stops and trips follow those of the pattern before it: the file gives their counts.
  void Patterns() {
    parts_.patterns.resize(in_.Count(12, "patterns"));
    // The sums are kept in 64 bits, so that adding one more 32-bit count cannot overflow before
    // the limit is checked.
    std::int64_t stops = 0;
    std::int64_t trips = 0;
    for (std::size_t p = 0; p < parts_.patterns.size(); ++p) {
      Pattern& pattern = parts_.patterns[p];
      const Place what{"pattern", p};
      pattern.route =
          TimedRouteId(Index(in_.Get<std::int32_t>("patterns"), parts_.routes.size(), what, "route"));
      pattern.stopCount = Within(in_.Get<std::int32_t>("patterns"), 2,
                                 std::numeric_limits<std::int32_t>::max(), what.With("'s count of stops"));
      pattern.tripCount = Within(in_.Get<std::int32_t>("patterns"), 1,
                                 std::numeric_limits<std::int32_t>::max(), what.With("'s count of trips"));
      // The totals so far are where this pattern begins: after patterns of 3 and 5 stops, the
      // third has its first stop at 8.
      pattern.firstStop = static_cast<std::int32_t>(std::min<std::int64_t>(stops, kIndexLimit));
      pattern.firstTrip = static_cast<std::int32_t>(std::min<std::int64_t>(trips, kIndexLimit));
      stops += pattern.stopCount;
      trips += pattern.tripCount;
      // Keeping both totals within 32 bits is also what lets later loops add firstTrip and
      // tripCount as 32-bit numbers.
      if (stops > kIndexLimit || trips > kIndexLimit)
        throw Bad{"its patterns hold more stops or trips than it has"};
    }
    const std::size_t count = in_.Count(4, "pattern stops");
    if (static_cast<std::int64_t>(count) != stops) {
      throw Bad{"its patterns call at " + std::to_string(stops) + " stops, and its list of them holds " +
                std::to_string(count)};
    }
    // Kept for Trips, which can compare it with the list of trips only once that table is reached.
    tripTotal_ = trips;
    // Not in the file: a pattern of 20 stops and 30 trips adds 600. The product is worked out in
    // 64 bits.
    for (const Pattern& pattern : parts_.patterns)
      parts_.stopTimes += std::int64_t{pattern.stopCount} * pattern.tripCount;
    parts_.patternStops.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      parts_.patternStops.emplace_back(Index(in_.Get<std::int32_t>("pattern stops"), parts_.stops.size(),
                                             Place{"pattern stop", i}, "stop"));
    }
  }

  // Each profile: an arrival at its first stop of 0, no dwell there, and at each later stop an
  // arrival no earlier than the departure before it, every departure within 16 bits.
  void Profiles() {
    const std::size_t profiles = in_.Count(4, "profiles");
    in_.Array(parts_.profileStart, profiles, "profiles");
    // Three bytes per stop cover its arrival and its dwell together, as this one count is for both
    // arrays.
    const std::size_t stops = in_.Count(3, "arrivals");
    in_.Array(parts_.arrivals, stops, "arrivals");
    in_.Array(parts_.dwells, stops, "dwells");
    parts_.longDwells.resize(in_.Count(8, "long dwells"));
    for (std::size_t i = 0; i < parts_.longDwells.size(); ++i) {
      auto& [at, seconds] = parts_.longDwells[i];
      const Place what{"long dwell", i};
      at = Index(in_.Get<std::int32_t>("long dwells"), stops, what, "arrival");
      // kLongDwell in the dwells is a mark that the true value stands in this list, so a value
      // below it would have no reason to be here.
      seconds = Within(in_.Get<std::int32_t>("long dwells"), kLongDwell,
                       std::numeric_limits<std::uint16_t>::max(), what);
      // Strictly rising positions are needed twice: by the binary search in DwellAt and by the
      // loop below, which takes the long dwells one after another.
      if (i > 0 && at <= parts_.longDwells[i - 1].first) throw Bad{"its long dwells are out of order"};
      if (parts_.dwells[static_cast<std::size_t>(at)] != kLongDwell)
        throw Bad{what.Text() + " is for a dwell that is not long"};
    }
    // The entries have different positions and each points to a mark, so equal numbers prove that
    // no mark lacks its entry. The lookups below depend on that.
    if (static_cast<std::size_t>(std::count(parts_.dwells.begin(), parts_.dwells.end(), kLongDwell)) !=
        parts_.longDwells.size()) {
      throw Bad{"a long dwell is not in its list of long dwells"};
    }
    // Without a profile the loop below would not run, and the arrivals would go unchecked.
    if (profiles == 0 && stops != 0) throw Bad{"its arrivals belong to no profile"};
    profileSize_.resize(profiles);
    std::size_t longDwell = 0;
    for (std::size_t p = 0; p < profiles; ++p) {
      const Place what{"profile", p};
      const std::int32_t start = parts_.profileStart[p];
      // The last profile ends with the arrivals. A negative start of the next profile counts as 0
      // here, so that the cast cannot make a huge end of it; the checks then refuse the file.
      const std::size_t end =
          p + 1 < profiles ? static_cast<std::size_t>(std::max(parts_.profileStart[p + 1], 0)) : stops;
      // Each starts where the one before ends, and holds two stops at least.
      if (start < 0 || (p == 0 && start != 0) || static_cast<std::size_t>(start) > end || end > stops)
        throw Bad{what.Text() + " starts at arrival " + std::to_string(start) + ", out of order"};
      if (static_cast<std::size_t>(start) + 2 > end) throw Bad{what.Text() + " holds fewer than two stops"};
      profileSize_[p] = static_cast<std::int32_t>(end - static_cast<std::size_t>(start));
      std::int32_t departed = 0;
      for (auto at = static_cast<std::size_t>(start); at < end; ++at) {
        std::int32_t dwell = parts_.dwells[at];
        // The index runs on across profiles. They cover the arrivals without a gap, so the marks
        // are met in the same order as the list's entries.
        if (dwell == kLongDwell) dwell = parts_.longDwells[longDwell++].second;
        const std::int32_t arrival = parts_.arrivals[at];
        const std::size_t stop = at - static_cast<std::size_t>(start);
        // A trip adds its first departure to the profile's times, so the profile has to leave its
        // first stop at 0.
        if (stop == 0 && (arrival != 0 || dwell != 0))
          throw Bad{what.Text() + " does not leave its first stop at its first departure"};
        if (arrival < departed)
          throw Bad{what.Text() + " arrives at its stop " + std::to_string(stop) +
                    " before it left the one before"};
        // The departure must fit as well as the arrival: an arrival at 65500 with a dwell of 40
        // gives 65540 and is refused.
        if (arrival + dwell > std::numeric_limits<std::uint16_t>::max())
          throw Bad{what.Text() + " leaves its stop " + std::to_string(stop) +
                    " more than 65535 seconds after its first"};
        departed = arrival + dwell;
      }
    }
  }

  // The dwell at index at of the dwells, long or not.
  [[nodiscard]] std::int32_t DwellAt(std::size_t at) const {
    // Can be used only after Profiles has matched each mark with an entry, since the search result
    // is read without a test for the end.
    const std::int32_t dwell = parts_.dwells[at];
    if (dwell != kLongDwell) return dwell;
    // The 0 makes the searched pair sort before any entry of the same position, as long dwells are
    // above it, so the search lands on that entry.
    return std::lower_bound(parts_.longDwells.begin(), parts_.longDwells.end(),
                            std::pair{static_cast<std::int32_t>(at), std::int32_t{0}})
        ->second;
  }

  // The most profile a's arrivals and departures lead b's, in seconds after the first departure.
  [[nodiscard]] std::int32_t Lead(ProfileId a, ProfileId b, std::int32_t stops) const {
    // Both profiles must have the given number of stops; Trips checks that before it calls. If a
    // reaches a stop at 100 and b at 70, the lead is 30, so b has to start at least 30 seconds
    // after a. It starts from 0, so a profile that is nowhere ahead gives 0, not a negative lead.
    const auto atA = static_cast<std::size_t>(parts_.profileStart[a.index()]);
    const auto atB = static_cast<std::size_t>(parts_.profileStart[b.index()]);
    std::int32_t lead = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(stops); ++i) {
      const std::int32_t arrivalA = parts_.arrivals[atA + i];
      const std::int32_t arrivalB = parts_.arrivals[atB + i];
      lead = std::max({lead, arrivalA - arrivalB, arrivalA + DwellAt(atA + i) - arrivalB - DwellAt(atB + i)});
    }
    return lead;
  }

  // Each trip of a pattern runs to a profile of the pattern's stops, and no trip overtakes the one
  // before it: the search takes a pattern's trips to keep their order at every stop. A trip to
  // profile b after one to profile a keeps it when it leaves at least the most a's times lead b's
  // later than the one before; that lead is worked out once for each pair of profiles that follow
  // one another, and the work is bounded by the file's size, so that no file of profiles taking
  // turns makes the check run for long.
  void Trips() {
    const std::size_t count = in_.Count(16, "trips");
    if (static_cast<std::int64_t>(count) != tripTotal_) {
      throw Bad{"its patterns hold " + std::to_string(tripTotal_) + " trips, and its list of them holds " +
                std::to_string(count)};
    }
    parts_.trips.resize(count);
    for (std::size_t t = 0; t < count; ++t) {
      Trip& trip = parts_.trips[t];
      const Place what{"trip", t};
      trip.firstDeparture =
          Within(in_.Get<std::int32_t>("trips"), 0, kMostDeparture, what.With("'s first departure"));
      trip.profile = ProfileId(Index(in_.Get<std::int32_t>("trips"), profileSize_.size(), what, "profile"));
      trip.service =
          ServiceId(Index(in_.Get<std::int32_t>("trips"), parts_.services.size(), what, "service"));
      trip.headsign = in_.Get<std::int32_t>("trips");
      // -1 stands for a trip without a headsign; any other value must be an index into the
      // headsigns.
      if (trip.headsign != -1) Index(trip.headsign, parts_.headsigns.size(), what, "headsign");
    }
    std::unordered_map<std::uint64_t, std::int32_t> leads;
    leads.reserve(std::min<std::size_t>(count, parts_.profileStart.size() * 2));
    std::int64_t work = 0;
    // The allowance grows with the file but has a floor for small ones: 1000 arrivals allow 16000
    // + 16777216 = 16793216 steps.
    const std::int64_t mostWork =
        16 * static_cast<std::int64_t>(parts_.arrivals.size()) + (std::int64_t{1} << 24);
    for (std::size_t p = 0; p < parts_.patterns.size(); ++p) {
      const Pattern& pattern = parts_.patterns[p];
      for (std::int32_t t = pattern.firstTrip; t < pattern.firstTrip + pattern.tripCount; ++t) {
        const Trip& trip = parts_.trips[static_cast<std::size_t>(t)];
        // This comes before the lead is worked out, as Lead walks both profiles for the pattern's
        // number of stops. The trip before passed the same check one round earlier.
        if (profileSize_[trip.profile.index()] != pattern.stopCount) {
          throw Bad{Numbered("trip", static_cast<std::size_t>(t)) + " runs to a profile of " +
                    std::to_string(profileSize_[trip.profile.index()]) + " stops, and its pattern has " +
                    std::to_string(pattern.stopCount)};
        }
        if (t == pattern.firstTrip) continue;
        const Trip& before = parts_.trips[static_cast<std::size_t>(t - 1)];
        std::int32_t lead = 0;
        // Two trips with the same profile keep their order if the later one does not leave
        // earlier, so a lead of 0 is enough.
        if (trip.profile != before.profile) {
          // The earlier profile fills the upper 32 bits and the later one the lower, so 2 followed
          // by 5 and 5 followed by 2 are separate entries, as their leads differ.
          const std::uint64_t pair = (static_cast<std::uint64_t>(before.profile.value()) << 32U) |
                                     static_cast<std::uint32_t>(trip.profile.value());
          // The entry is new only the first time a pair is met. Later meetings reuse the stored
          // lead and add no work.
          const auto [found, added] = leads.emplace(pair, 0);
          if (added) {
            // Counted twice because Lead reads the stops of both profiles, and counted before the
            // call, so that the limit stops the work ahead of time.
            work += 2 * std::int64_t{pattern.stopCount};
            if (work > mostWork) throw Bad{"its trips' profiles take turns more often than a timetable's do"};
            found->second = Lead(before.profile, trip.profile, pattern.stopCount);
          }
          lead = found->second;
        }
        // With a lead of 30, a trip that leaves 30 seconds later passes and one that leaves 29
        // seconds later is refused. Trips may meet at a stop, but not pass.
        if (trip.firstDeparture - before.firstDeparture < lead) {
          throw Bad{Numbered("trip", static_cast<std::size_t>(t)) + " overtakes the trip before it in " +
                    Numbered("pattern", p)};
        }
      }
    }
  }

  // Serves both rule tables, as their records are alike: three numbers of four bytes. The name of
  // the table decides the wording of the faults.
  std::vector<TransferRule> Rules(std::string_view table, std::size_t between) {
    std::vector<TransferRule> rules(in_.Count(12, table));
    for (std::size_t r = 0; r < rules.size(); ++r) {
      TransferRule& rule = rules[r];
      // Dropping the last letter makes the singular, "stop rule" from "stop rules", so the table's
      // name must end in its plural s.
      const Place what{table.substr(0, table.size() - 1), r};
      const std::string_view named = table == "stop rules" ? "stop" : "parent stop";
      rule.from = Index(in_.Get<std::int32_t>(table), between, what, named);
      rule.to = Index(in_.Get<std::int32_t>(table), between, what, named);
      // -1 stands for a forbidden change, and 0 for one that takes no time.
      rule.seconds = Within(in_.Get<std::int32_t>(table), -1, kMostChangeSeconds, what.With("'s seconds"));
      // Pairs must rise strictly, so two rules for the same change are refused along with a wrong
      // order.
      if (r > 0 && std::pair{rule.from, rule.to} <= std::pair{rules[r - 1].from, rules[r - 1].to})
        throw Bad{"its " + std::string(table) + " are out of order"};
    }
    return rules;
  }

  // A change rule is for a change within one station.
  void CheckRulesWithinStations() const {
    // Rules has already checked both indices against the stops, so they can be used here directly.
    for (const TransferRule& rule : parts_.stopRules) {
      if (parts_.stops[static_cast<std::size_t>(rule.from)].station !=
          parts_.stops[static_cast<std::size_t>(rule.to)].station)
        throw Bad{"a stop rule is for stops of two stations"};
    }
    for (const TransferRule& rule : parts_.parentRules) {
      const TimedStop& from = parts_.stops[static_cast<std::size_t>(rule.from)];
      const TimedStop& to = parts_.stops[static_cast<std::size_t>(rule.to)];
      // A stop is a parent when its parent is its own index.
      if (from.parent.value() != rule.from || to.parent.value() != rule.to)
        throw Bad{"a parent rule is for a stop that is no parent"};
      if (from.station != to.station) throw Bad{"a parent rule is for parents of two stations"};
    }
  }

  void Walks() {
    // Each station gets a list, even an empty one, so that walks can be indexed by station.
    parts_.walks.resize(parts_.stations.size());
    const std::size_t count = in_.Count(12, "walks");
    // Lies below every valid pair, so the first walk needs no case of its own.
    std::pair<std::int32_t, std::int32_t> last{-1, -1};
    for (std::size_t w = 0; w < count; ++w) {
      const Place what{"walk", w};
      const std::int32_t from =
          Index(in_.Get<std::int32_t>("walks"), parts_.stations.size(), what, "station");
      const std::int32_t to = Index(in_.Get<std::int32_t>("walks"), parts_.stations.size(), what, "station");
      const std::int32_t seconds =
          Within(in_.Get<std::int32_t>("walks"), 0, kMostChangeSeconds, what.With("'s seconds"));
      if (from == to) throw Bad{what.Text() + " goes from a station to itself"};
      if (std::pair{from, to} <= last) throw Bad{"its walks are out of order"};
      last = {from, to};
      // As the pairs rise, each station's walks end up ordered by the station they lead to, with
      // none twice.
      parts_.walks[static_cast<std::size_t>(from)].push_back(Walk{TimedStationId(to), seconds});
    }
  }

  static constexpr std::int64_t kIndexLimit = std::numeric_limits<std::int32_t>::max();

  Cursor in_;
  const std::vector<std::int32_t>& routeTypes_;
  TimetableParts parts_;
  // Set by Patterns and compared with the length of the list in Trips.
  std::int64_t tripTotal_ = 0;
  // The number of stops of each profile, filled by Profiles; Trips uses its length to check
  // profile indices.
  std::vector<std::int32_t> profileSize_;
};

}  // namespace

bool HasTimetableFileMark(std::string_view bytes) {
  // The length is tested first, because std::equal reads as many bytes as the mark has.
  return bytes.size() >= kMark.size() && std::equal(kMark.begin(), kMark.end(), bytes.begin());
}

std::string TimetableFileBytes(const Timetable& timetable, const std::vector<std::int32_t>& routeTypes) {
  return TimetableFileBytes(timetable.Parts(), routeTypes);
}

std::string TimetableFileBytes(const TimetableParts& parts, const std::vector<std::int32_t>& routeTypes) {
  // The body has to be finished first, as the header holds its length and digest.
  const std::string body = Body(parts, routeTypes);
  return Header(body) + body;
}

// Gives a changed body a header that matches it again. Bytes too short to hold a header are left
// as they are.
void SealTimetableFile(std::string& bytes) {
  if (bytes.size() < kTimetableFileHeaderBytes) return;
  const std::string header = Header(std::string_view(bytes).substr(kTimetableFileHeaderBytes));
  // The first 16 bytes, which are the mark, version and flags, stay as they were, even when they
  // differ from what Header writes. Only the length and digest are replaced, by as many bytes, so
  // the body does not move.
  bytes.replace(16, kTimetableFileHeaderBytes - 16, header.substr(16));
}

std::variant<Timetable, std::string> ParseTimetableFile(std::string_view bytes,
                                                        const std::vector<std::int32_t>& routeTypes) {
  if (!HasTimetableFileMark(bytes))
    return std::string("is not a converted timetable (its first bytes are not the mark of one)");
  if (bytes.size() < kTimetableFileHeaderBytes) return std::string("is cut short in its header");
  // Starts behind the mark, and the values must be taken in the order in which Header puts them.
  Cursor header(bytes.substr(kMark.size(), kTimetableFileHeaderBytes - kMark.size()));
  const auto version = header.Get<std::uint32_t>("header");
  // Checked before the flags, length and digest, since another version may give those bytes
  // another meaning.
  if (version != kTimetableFileVersion) {
    return "is a converted timetable of format version " + std::to_string(version) +
           ", and this program reads version " + std::to_string(kTimetableFileVersion) +
           ": convert the feed again";
  }
  if (const auto flags = header.Get<std::uint32_t>("header"); flags != 0)
    return "holds flags this program does not know (" + std::to_string(flags) + ")";
  const std::string_view body = bytes.substr(kTimetableFileHeaderBytes);
  // Tested before the digest, so that a file cut short gets a message of its own, and no digest is
  // worked out for it.
  if (header.Get<std::uint64_t>("header") != body.size()) {
    return std::string("is not as long as its header says: the file is cut short or damaged");
  }
  const auto high = header.Get<std::uint64_t>("header");
  const auto low = header.Get<std::uint64_t>("header");
  const XXH128_hash_t digest = XXH3_128bits(body.data(), body.size());
  if (digest.high64 != high || digest.low64 != low)
    return std::string("does not match its digest: the file is damaged");
  try {
    // A matching digest shows only that the bytes are as they were sealed, not that the tables
    // agree with one another, so the reader still checks the values.
    return Reader(body, routeTypes).Run();
  } catch (const Bad& bad) {
    return bad.message;
  }
}

std::variant<Timetable, LoadError> ReadTimetableFile(const std::string& path,
                                                     const std::vector<std::int32_t>& routeTypes,
                                                     const InputLimits& limits) {
  // The limit on the size is passed to the read itself, and its failure becomes the error, with
  // nothing parsed.
  auto read = ReadFileBytes(path, limits.timetableFileBytes, "a converted timetable");
  if (auto* problem = std::get_if<InputProblem>(&read))
    return LoadError{path, 0, 0, std::move(problem->message)};
  auto parsed = ParseTimetableFile(std::get<std::string>(read), routeTypes);
  if (auto* message = std::get_if<std::string>(&parsed)) return LoadError{path, 0, 0, std::move(*message)};
  return std::move(std::get<Timetable>(parsed));
}

std::variant<std::monostate, LoadError> WriteTimetableFile(const std::string& path,
                                                           const Timetable& timetable,
                                                           const std::vector<std::int32_t>& routeTypes) {
  const std::string bytes = TimetableFileBytes(timetable, routeTypes);
  // Parses the bytes before they go to disk, so a timetable that the reader would refuse is
  // reported here and leaves the file at path untouched.
  auto again = ParseTimetableFile(bytes, routeTypes);
  if (auto* message = std::get_if<std::string>(&again))
    return LoadError{path, 0, 0, "would not load again: it " + *message};
  if (const std::optional<std::string> failed = ReplaceFileWithText(path, bytes))
    return LoadError{path, 0, 0, "cannot be written: " + *failed};
  return std::monostate{};
}

}  // namespace velquon::gtfs
