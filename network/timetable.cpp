/*
 * Answers which days a service runs and at what second a trip calls at a stop, over tables fixed
 * at construction. The constructor turns the patterns' stop lists round into calls grouped by stop
 * and finds the span of running days; the queries then only read. A trip's times are its first
 * departure plus offsets from its profile, which other trips may share. The binary searches need
 * the parts handed over already sorted.
 */
#include "network/timetable.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <limits>
#include <utility>

namespace velquon {

namespace {

bool Holds(const std::vector<std::int32_t>& days, std::int32_t day) {
  return std::binary_search(days.begin(), days.end(), day);
}

const TransferRule* FindRule(const std::vector<TransferRule>& rules, std::int32_t from, std::int32_t to) {
  const auto found =
      std::lower_bound(rules.begin(), rules.end(), std::pair{from, to},
                       [](const TransferRule& rule, const std::pair<std::int32_t, std::int32_t>& key) {
                         return std::pair{rule.from, rule.to} < key;
                       });
  // The search stops at the first rule not below the key: with rules (1,2) and (1,5), the key
  // (1,3) lands on (1,5), which must not pass for a match.
  if (found == rules.end() || found->from != from || found->to != to) return nullptr;
  return &*found;
}

}  // namespace

// A removed day wins over an added one, and an added day needs neither the range nor the weekday.
bool Service::RunsOn(std::int32_t day) const {
  if (Holds(removed, day)) return false;
  if (Holds(added, day)) return true;
  return day >= firstDay && day <= lastDay && (weekdays & (1U << WeekdayOf(day))) != 0;
}

// Without a weekday the calendar's range runs on no day of its own: not looked through, so that
// a range of thousands of years costs nothing. With one, a running day comes within a week of
// every removed day.
std::int32_t Service::FirstDay() const {
  std::int32_t first = std::numeric_limits<std::int32_t>::max();
  // Setting first also ends the loop, since the next day is no longer below it.
  for (std::int32_t day = firstDay; weekdays != 0 && day <= lastDay && day < first; ++day) {
    if (RunsOn(day)) first = day;
  }
  // Sorted, so the first added day that is not also removed is the earliest. If none runs, the
  // maximum stays, which no real day can exceed.
  for (const std::int32_t day : added) {
    if (RunsOn(day)) {
      first = std::min(first, day);
      break;
    }
  }
  return first;
}

std::int32_t Service::LastDay() const {
  std::int32_t last = std::numeric_limits<std::int32_t>::min();
  for (std::int32_t day = lastDay; weekdays != 0 && day >= firstDay && day > last; --day) {
    if (RunsOn(day)) last = day;
  }
  // Counts down without the unsigned index passing below zero: three days are visited as 2, 1, 0.
  for (std::size_t i = added.size(); i-- > 0;) {
    if (RunsOn(added[i])) {
      last = std::max(last, added[i]);
      break;
    }
  }
  return last;
}

// The remainder of a negative day is negative, hence the added 7: day -1 gives -1 + 7 + 3 = 9, and
// 9 % 7 = 2, a Wednesday.
int WeekdayOf(std::int32_t day) {
  // Day 0 is a Thursday (3).
  return static_cast<int>(((day % 7) + 7 + 3) % 7);
}

bool DayOfDate(int year, int month, int dayOfMonth, std::int32_t& day) {
  const std::chrono::year_month_day date{std::chrono::year{year},
                                         std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(dayOfMonth)}};
  // The signs are tested on the ints, as the casts above lose them. On failure day keeps its old
  // value.
  if (month < 1 || dayOfMonth < 1 || !date.ok()) return false;
  day = static_cast<std::int32_t>(std::chrono::sys_days{date}.time_since_epoch().count());
  return true;
}

std::string DateText(std::int32_t day) {
  const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{day}}};
  std::array<char, 24> text{};
  std::snprintf(text.data(), text.size(), "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text.data();
}

Timetable::Timetable(TimetableParts parts) : parts_(std::move(parts)) {
  // A counting sort by stop. Each count goes one slot up, so the running sum gives where each
  // stop's calls start: with patterns (0, 1) and (1), counts go from 0, 1, 2 to 0, 1, 3, and stop
  // 1 owns calls 1 and 2.
  std::vector<std::int32_t> counts(parts_.stops.size() + 1, 0);
  for (std::size_t p = 0; p < parts_.patterns.size(); ++p) {
    for (const TimedStopId stop : StopsOf(PatternId(static_cast<std::int32_t>(p))))
      ++counts[stop.index() + 1];
  }
  for (std::size_t s = 1; s < counts.size(); ++s) counts[s] += counts[s - 1];
  // Copied before the loop below uses counts as write positions and moves them on.
  callStart_ = counts;
  calls_.resize(static_cast<std::size_t>(counts.back()));
  for (std::size_t p = 0; p < parts_.patterns.size(); ++p) {
    const auto stops = StopsOf(PatternId(static_cast<std::int32_t>(p)));
    for (std::size_t i = 0; i < stops.size(); ++i) {
      calls_[static_cast<std::size_t>(counts[stops[i].index()]++)] =
          PatternCall{PatternId(static_cast<std::int32_t>(p)), static_cast<std::int32_t>(i)};
    }
  }
  std::int32_t first = std::numeric_limits<std::int32_t>::max();
  std::int32_t last = std::numeric_limits<std::int32_t>::min();
  for (const Service& service : parts_.services) {
    first = std::min(first, service.FirstDay());
    last = std::max(last, service.LastDay());
  }
  // A service that never runs leaves both bounds alone; if none runs, the members keep their empty
  // range of 0 and -1.
  if (first <= last) {
    firstDay_ = first;
    lastDay_ = last;
  }
}

const std::string& Timetable::HeadsignOf(TripId trip) const {
  // Static, because the caller gets a reference that must outlive this call.
  static const std::string kNone;
  const std::int32_t headsign = At(trip).headsign;
  return headsign < 0 ? kNone : parts_.headsigns[static_cast<std::size_t>(headsign)];
}

std::span<const TimedStopId> Timetable::StopsOf(PatternId pattern) const {
  const Pattern& p = At(pattern);
  return std::span<const TimedStopId>(parts_.patternStops)
      .subspan(static_cast<std::size_t>(p.firstStop), static_cast<std::size_t>(p.stopCount));
}

std::span<const PatternCall> Timetable::CallsAt(TimedStopId stop) const {
  const auto begin = static_cast<std::size_t>(callStart_[stop.index()]);
  // The table has one entry more than there are stops, so the last stop has an end too.
  const auto end = static_cast<std::size_t>(callStart_[stop.index() + 1]);
  return std::span<const PatternCall>(calls_).subspan(begin, end - begin);
}

PatternId Timetable::PatternOf(TripId trip) const {
  // Patterns hold their trips one after another, in the order of the patterns.
  const auto after =
      std::upper_bound(parts_.patterns.begin(), parts_.patterns.end(), trip.value(),
                       [](std::int32_t t, const Pattern& pattern) { return t < pattern.firstTrip; });
  // One before the first pattern that starts after the trip: with first trips 0, 5, 9, trip 5
  // stops at pattern 2 and belongs to pattern 1.
  return PatternId(static_cast<std::int32_t>(after - parts_.patterns.begin()) - 1);
}

std::int32_t Timetable::Arrival(TripId trip, std::int32_t position) const {
  const Trip& t = At(trip);
  const std::size_t at =
      static_cast<std::size_t>(parts_.profileStart[t.profile.index()]) + static_cast<std::size_t>(position);
  return t.firstDeparture + parts_.arrivals[at];
}

std::int32_t Timetable::Departure(TripId trip, std::int32_t position) const {
  const Trip& t = At(trip);
  const std::size_t at =
      static_cast<std::size_t>(parts_.profileStart[t.profile.index()]) + static_cast<std::size_t>(position);
  std::int32_t dwell = parts_.dwells[at];
  if (dwell == kLongDwell) {
    // Keyed by the index in dwells; the 0 sorts before any real long dwell, so the search lands on
    // the entry itself. Every marked byte needs one.
    const auto found = std::lower_bound(parts_.longDwells.begin(), parts_.longDwells.end(),
                                        std::pair{static_cast<std::int32_t>(at), std::int32_t{0}});
    dwell = found->second;
  }
  return t.firstDeparture + parts_.arrivals[at] + dwell;
}

std::int32_t Timetable::ChangeSeconds(TimedStopId from, TimedStopId to) const {
  // A forbidding -1 is returned like any time, so a parent rule cannot lift it.
  if (const TransferRule* rule = FindRule(parts_.stopRules, from.value(), to.value())) return rule->seconds;
  if (const TransferRule* rule =
          FindRule(parts_.parentRules, At(from).parent.value(), At(to).parent.value())) {
    return rule->seconds;
  }
  return 0;
}

std::span<const Walk> Timetable::WalksFrom(TimedStationId station) const {
  return parts_.walks[station.index()];
}

std::int64_t Timetable::StopTimeBytes() const {
  const auto bytes = [](const auto& table) {
    return static_cast<std::int64_t>(table.size() * sizeof(table[0]));
  };
  return bytes(parts_.trips) + bytes(parts_.arrivals) + bytes(parts_.dwells) + bytes(parts_.longDwells) +
         bytes(parts_.profileStart) + bytes(parts_.patterns) + bytes(parts_.patternStops) + bytes(calls_) +
         bytes(callStart_);
}

}  // namespace velquon
