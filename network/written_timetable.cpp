/*
 * Reads and prints the clock times and dates of a hand-written timetable and checks that timetable
 * against the network's lines and the size limits. The check stops at the first broken rule and
 * returns it with the path of the element at fault. Services go before lines, because that pass
 * fills the set of ids in which bands and trips look up their service. Departures and calls are
 * counted by arithmetic rather than listed, so an oversized timetable is refused without being
 * built.
 */
#include "network/written_timetable.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <unordered_map>

#include "network/network_limits.h"
#include "network/timetable.h"

namespace velquon {

namespace {

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// Indexes count from 0, and calls nest to build a path: "timetable.line" with 0, then ".band" with
// 1, gives "timetable.line.0.band.1".
std::string At(std::string_view what, std::size_t index) {
  return std::string(what) + "." + std::to_string(index);
}

// Digits only, between least and most of them.
std::optional<std::int32_t> Digits(std::string_view text, std::size_t least, std::size_t most) {
  // The bound on the length also keeps value from overflowing: callers here ask for four digits at
  // most. With least at 1 or more, an empty text is refused too.
  if (text.size() < least || text.size() > most) return std::nullopt;
  std::int32_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

class Checker {
 public:
  // Dereferences writtenTimetable, so the caller must have made sure it is set. Only references
  // are kept, so the network must outlive the checker.
  explicit Checker(const NetworkDescription& network)
      : network_(network), timetable_(*network.writtenTimetable) {}

  std::optional<CheckError> Run() {
    if (network_.timeZone.empty()) {
      return CheckError{
          "timetable",
          "a timetable needs the network's time-zone (such as time-zone = \"Europe/Paris\"): its "
          "times are that zone's"};
    }
    if (auto e = Services()) return e;
    return Lines();
  }

 private:
  std::optional<CheckError> Services() {
    for (std::size_t i = 0; i < timetable_.services.size(); ++i) {
      const TimetableServiceDescription& s = timetable_.services[i];
      const std::string where = At("timetable.service", i);
      if (s.id.empty()) return CheckError{where + ".id", "a service's id must not be empty"};
      // The insert both finds a duplicate and records the id for KnownService.
      if (!services_.insert(s.id).second) {
        return CheckError{where + ".id", "service " + Quoted(s.id) + " is there twice"};
      }
      // The order of the two dates matters only when some weekday is set; a service without
      // weekdays goes straight on to the test for having any day at all.
      if (s.weekdays != 0 && s.lastDay < s.firstDay) {
        return CheckError{where + ".to", "service " + Quoted(s.id) + ": to " + DateText(s.lastDay) +
                                             " comes before from " + DateText(s.firstDay)};
      }
      // The dates are sorted in this copy, before it is asked for its first and last day; the
      // description itself is const and keeps the order it was given.
      Service service{s.id, s.weekdays, s.firstDay, s.lastDay, s.added, s.removed};
      std::sort(service.added.begin(), service.added.end());
      std::sort(service.removed.begin(), service.removed.end());
      // A first day after the last one is how a service without any day shows itself.
      if (service.FirstDay() > service.LastDay())
        return CheckError{where, "service " + Quoted(s.id) + " runs on no day"};
    }
    return std::nullopt;
  }

  std::optional<CheckError> KnownService(const std::string& service, const std::string& where) const {
    if (services_.contains(service)) return std::nullopt;
    return CheckError{where, "service " + Quoted(service) + " is not one of the timetable's services"};
  }

  // A time a trip leaves at, within the service day's range.
  static std::optional<CheckError> Departure(std::int32_t seconds, std::string_view what,
                                             const std::string& where) {
    // The upper limit itself is excluded: a trip may leave one second before it, not at it.
    if (seconds >= 0 && seconds < kMostTimetableSeconds) return std::nullopt;
    return CheckError{where, std::string(what) + " " + ClockTimeText(seconds) + " is not before " +
                                 ClockTimeText(kMostTimetableSeconds) +
                                 ": a trip leaves within the two days that start on its service day"};
  }

  std::optional<CheckError> Lines() {
    // The keys are views of the ids inside network_, which stay valid as long as the description
    // is unchanged. Should an id occur twice, emplace keeps the first line.
    std::unordered_map<std::string_view, const LineDescription*> lines;
    for (const LineDescription& line : network_.lines) lines.emplace(line.id, &line);
    std::int64_t departures = 0;
    std::int64_t calls = 0;
    for (std::size_t i = 0; i < timetable_.lines.size(); ++i) {
      const LineTimetableDescription& entry = timetable_.lines[i];
      const std::string where = At("timetable.line", i);
      const auto found = lines.find(entry.line);
      if (found == lines.end())
        return CheckError{where + ".line",
                          "line " + Quoted(entry.line) + " is not one of the network's lines"};
      const LineDescription& line = *found->second;
      // Tested before the trip length, so that TripSeconds works with a dwell within its limits.
      if (entry.dwellSeconds < 0 || entry.dwellSeconds > kMostDwellSeconds) {
        return CheckError{where + ".dwell", "dwell " + std::to_string(entry.dwellSeconds) +
                                                " must be from 0 to " + std::to_string(kMostDwellSeconds) +
                                                " seconds"};
      }
      if (TripSeconds(line, entry.dwellSeconds) > kMostTripSeconds) {
        return CheckError{
            where, "a trip of line " + Quoted(line.id) + " takes " +
                       ClockTimeText(static_cast<std::int32_t>(TripSeconds(line, entry.dwellSeconds))) +
                       " from its first stop to its last, more than a timetable holds (" +
                       ClockTimeText(kMostTripSeconds) + ")"};
      }
      std::int64_t entryDepartures = 0;
      for (std::size_t k = 0; k < entry.bands.size(); ++k) {
        const TimetableBandDescription& band = entry.bands[k];
        const std::string at = At(where + ".band", k);
        if (auto e = KnownService(band.service, at)) return e;
        if (auto e = Departure(band.from, "from", at + ".from")) return e;
        // Unlike a departure, to may equal the limit, because it is the end of the band and no
        // trip is counted at it.
        if (band.to < 0 || band.to > kMostTimetableSeconds) {
          return CheckError{at + ".to",
                            "to " + ClockTimeText(band.to) + " is after " +
                                ClockTimeText(kMostTimetableSeconds) +
                                ": a trip leaves within the two days that start on its service day"};
        }
        if (band.to <= band.from) {
          return CheckError{at, "the band is empty: from " + ClockTimeText(band.from) + " is not before to " +
                                    ClockTimeText(band.to)};
        }
        // Zero must be refused here, since the headway is the divisor in the count below.
        if (band.everyMinutes <= 0 || band.everyMinutes > kMostHeadwayMinutes) {
          return CheckError{at + ".every", "every " + std::to_string(band.everyMinutes) +
                                               " must be from 1 to " + std::to_string(kMostHeadwayMinutes) +
                                               " minutes"};
        }
        const std::int64_t every = std::int64_t{band.everyMinutes} * 60;
        // Rounds up, counting from and leaving out to. From 06:00 to 07:00 every 20 minutes gives
        // (3600 + 1199) / 1200 = 3 departures: 06:00, 06:20 and 06:40. A band shorter than its
        // headway still counts one.
        entryDepartures += (std::int64_t{band.to} - band.from + every - 1) / every;
      }
      for (std::size_t k = 0; k < entry.trips.size(); ++k) {
        const TimetableTripsDescription& trips = entry.trips[k];
        const std::string at = At(where + ".trips", k);
        if (auto e = KnownService(trips.service, at)) return e;
        if (trips.departures.empty()) return CheckError{at + ".at", "the trips name no time to leave at"};
        for (std::size_t t = 0; t < trips.departures.size(); ++t) {
          if (auto e = Departure(trips.departures[t], "a trip at", At(at + ".at", t))) return e;
        }
        entryDepartures += static_cast<std::int64_t>(trips.departures.size());
      }
      // Both ways, each departure leaves from either end.
      if (entry.direction == TimetableDirection::Both) entryDepartures *= 2;
      departures += entryDepartures;
      // Each departure is taken to call at every station of the line: 3 departures both ways on a
      // line of 10 stations make 6 departures and 60 calls.
      calls += entryDepartures * static_cast<std::int64_t>(line.stations.size());
      // The totals run across all entries so far, so the error names the entry at which a limit
      // was passed, which need not be the largest one.
      if (departures > kMostTimetableDepartures || calls > kMostTimetableCalls) {
        return CheckError{where, "the timetable leaves more than " +
                                     std::to_string(kMostTimetableDepartures) +
                                     " times or calls at stops more than " +
                                     std::to_string(kMostTimetableCalls) + " times, more than it may hold"};
      }
    }
    return std::nullopt;
  }

  const NetworkDescription& network_;
  const WrittenTimetableDescription& timetable_;
  // Filled by Services and read by KnownService; while it is empty, every service named by a band
  // or trip would be reported as unknown.
  std::set<std::string, std::less<>> services_;
};

}  // namespace

// "25:10" has no second colon, so its seconds are 0 and the result is 25 * 3600 + 10 * 60 = 90600.
// Hours may have one digit, minutes and seconds need two. A third colon ends up in the seconds'
// text and fails the digit test there.
std::optional<std::int32_t> ParseClockTime(std::string_view text) {
  const std::size_t first = text.find(':');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = text.find(':', first + 1);
  const auto hours = Digits(text.substr(0, first), 1, 2);
  const auto minutes = Digits(
      text.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1),
      2, 2);
  const auto seconds = second == std::string_view::npos ? std::optional<std::int32_t>(0)
                                                        : Digits(text.substr(second + 1), 2, 2);
  // Hours have no limit here beyond their two digits, so the largest result is 99:59:59, or
  // 359999.
  if (!hours || !minutes || !seconds || *minutes > 59 || *seconds > 59) return std::nullopt;
  return *hours * 3600 + *minutes * 60 + *seconds;
}

std::string ClockTimeText(std::int32_t seconds) {
  std::array<char, 24> text{};
  if (seconds % 60 == 0) {
    std::snprintf(text.data(), text.size(), "%02d:%02d", seconds / 3600, seconds / 60 % 60);
  } else {
    std::snprintf(text.data(), text.size(), "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
  }
  return text.data();
}

std::optional<std::int32_t> ParseDateText(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto year = Digits(text.substr(0, 4), 4, 4);
  const auto month = Digits(text.substr(5, 2), 2, 2);
  const auto day = Digits(text.substr(8, 2), 2, 2);
  std::int32_t number = 0;
  // DayOfDate runs only once all three parts have been read, as the short-circuit protects the
  // dereferences; it fills number.
  if (!year || !month || !day || !DayOfDate(*year, *month, *day, number)) return std::nullopt;
  return number;
}

// Hops of 2, 3 and 2 minutes over 4 stations with a dwell of 30 seconds take 420 + 2 * 30 = 480
// seconds.
std::int64_t TripSeconds(const LineDescription& line, std::int32_t dwellSeconds) {
  std::int64_t seconds = 0;
  for (const HopDescription& hop : line.hops) seconds += std::int64_t{hop.minutes} * 60;
  // The size is made signed before 2 is taken off; unsigned, a line of fewer than two stations
  // would wrap to a huge count. The max below then turns a negative count into 0.
  const auto between = static_cast<std::int64_t>(line.stations.size()) - 2;
  return seconds + std::max<std::int64_t>(between, 0) * dwellSeconds;
}

std::optional<CheckError> CheckWrittenTimetable(const NetworkDescription& network) {
  // Checker dereferences the timetable on construction, so this test has to come first.
  if (!network.writtenTimetable) return std::nullopt;
  return Checker(network).Run();
}

}  // namespace velquon
