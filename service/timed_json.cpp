/*
 * Turns timed journeys into one JSON object whose local times carry their UTC offset.
 * WriteTimedJson builds the list through JourneyJson, which makes walk and ride objects of the
 * legs and sends their times through IsoTimeIn. That splits the seconds into a date and a time of
 * day, and OffsetAt asks the C library for the offset by switching the process's TZ and putting it
 * back. Keys come out in the order written here, because the JSON type keeps insertion order.
 */
#include "service/timed_json.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <ostream>

#include <nlohmann/json.hpp>

namespace velquon::service {

namespace {

using Json = nlohmann::ordered_json;

// The zone's files as the C library reads them through TZ, as NowIn does.
bool ZoneKnown(const std::string& timeZone) {
  if (timeZone.empty() || timeZone.find("..") != std::string::npos || timeZone.front() == '/') return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(std::filesystem::path("/usr/share/zoneinfo") / timeZone, ec);
}

// The offset from UTC, in seconds, of the zone's wall clock at the local date and time.
std::optional<long> OffsetAt(const std::string& timeZone, int year, int month, int dayOfMonth, int seconds) {
  const char* previous = std::getenv("TZ");
  // A copy, since setenv may invalidate the pointer; no value means TZ was unset and is unset
  // again below.
  const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
  setenv("TZ", timeZone.c_str(), 1);
  tzset();
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = dayOfMonth;
  local.tm_hour = seconds / 3600;
  local.tm_min = seconds / 60 % 60;
  local.tm_sec = seconds % 60;
  // Lets the C library work out whether summer time holds on that date; 0 would state standard
  // time, and mktime would read a summer time an hour off.
  local.tm_isdst = -1;
  const bool converted = std::mktime(&local) != static_cast<std::time_t>(-1);
  const long offset = local.tm_gmtoff;
  if (saved) {
    setenv("TZ", saved->c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
  // Tested after TZ is restored, so that a failure also leaves the zone as it was found.
  if (!converted) return std::nullopt;
  return offset;
}

Json StationJson(const Station& station) {
  return {{"name", station.name}, {"key", station.key}};
}

std::string RouteName(const TimedRoute& route) {
  if (!route.shortName.empty()) return route.shortName;
  if (!route.longName.empty()) return route.longName;
  return route.id;
}

// Whole minutes, a half rounded up, as the text answer gives them.
std::int32_t Minutes(std::int32_t seconds) {
  return (seconds + 30) / 60;
}

Json JourneyJson(const Timetable& timetable, const timed::TimedDeparture& departure) {
  const std::string& zone = timetable.TimeZone();
  const std::int32_t day = departure.leaves.day;
  // Leg times count from the midnight of the day the journey leaves, so 90000 is 01:00 on the next
  // date. A time that cannot be converted becomes an empty string.
  const auto iso = [&](std::int32_t seconds) { return IsoTimeIn(zone, day, seconds).value_or(""); };
  const timed::TimedJourney& journey = departure.journey;
  Json legs = Json::array();
  for (const timed::TimedLeg& leg : journey.legs) {
    if (leg.walk) {
      legs.push_back({{"kind", "walk"},
                      {"from", timetable.At(leg.walkFrom).name},
                      {"to", timetable.At(leg.walkTo).name},
                      {"departs", iso(leg.departs)},
                      {"arrives", iso(leg.arrives)},
                      {"minutes", Minutes(leg.arrives - leg.departs)}});
      continue;
    }
    const PatternId pattern = timetable.PatternOf(leg.trip);
    const TimedRoute& route = timetable.At(timetable.At(pattern).route);
    const std::string& headsign = timetable.HeadsignOf(leg.trip);
    const auto stops = timetable.StopsOf(pattern);
    const auto stopJson = [&](TimedStopId stop, std::int32_t seconds) {
      return Json{{"station", timetable.At(timetable.At(stop).station).name},
                  {"stop", timetable.At(stop).id},
                  {"time", iso(seconds)}};
    };
    legs.push_back(
        {{"kind", "ride"},
         {"route", RouteName(route)},
         {"routeId", route.id},
         {"headsign", headsign.empty() ? timetable.At(timetable.At(stops.back()).station).name : headsign},
         {"board", stopJson(leg.board, leg.departs)},
         {"alight", stopJson(leg.alight, leg.arrives)},
         {"waitSeconds", leg.wait},
         {"waitMinutes", Minutes(leg.wait)}});
  }
  return {{"departs", iso(departure.leaves.seconds)},
          {"arrives", iso(journey.arrival)},
          {"minutes", Minutes(journey.arrival - departure.leaves.seconds)},
          {"changes", journey.changes},
          {"legs", std::move(legs)}};
}

}  // namespace

std::optional<std::string> IsoTimeIn(const std::string& timeZone, std::int32_t day, std::int32_t seconds) {
  // Without this check an unknown zone would be read as UTC and its times given +00:00.
  if (!ZoneKnown(timeZone)) return std::nullopt;
  std::int32_t days = seconds / kDaySeconds;
  // Division rounds toward zero, so a time before midnight needs one day less: -600 gives 0, then
  // -1, leaving 85800, which is 23:50 the day before. An exact -86400 is already -1 and stays.
  if (seconds < 0 && seconds % kDaySeconds != 0) --days;
  const std::int32_t inDay = seconds - days * kDaySeconds;
  const std::string date = DateText(day + days);
  const int year = std::atoi(date.substr(0, 4).c_str());
  const int month = std::atoi(date.substr(5, 2).c_str());
  const int dayOfMonth = std::atoi(date.substr(8, 2).c_str());
  // The shifted date is used, so a ride past midnight gets the offset of the date it has reached.
  const std::optional<long> offset = OffsetAt(timeZone, year, month, dayOfMonth, inDay);
  if (!offset) return std::nullopt;
  // The sign is written apart from the digits: -12600 becomes 12600, then -03:30. Dividing the
  // negative number would put a minus on the minutes too.
  const long away = *offset < 0 ? -*offset : *offset;
  std::array<char, 40> text{};
  std::snprintf(text.data(), text.size(), "%sT%02d:%02d:%02d%c%02ld:%02ld", date.c_str(), inDay / 3600,
                inDay / 60 % 60, inDay % 60, *offset < 0 ? '-' : '+', away / 3600, away / 60 % 60);
  return std::string(text.data());
}

void WriteTimedJson(std::ostream& out, const Timetable& timetable, const Station& start,
                    const Station& destination, std::string_view query, const timed::TimedQuery& asked,
                    const std::vector<timed::TimedDeparture>& journeys) {
  // An explicit array, so that no journeys gives [] and not null.
  Json list = Json::array();
  for (const timed::TimedDeparture& departure : journeys) list.push_back(JourneyJson(timetable, departure));
  Json object{{"start", StationJson(start)},
              {"destination", StationJson(destination)},
              {"query", std::string(query)},
              {"asked", IsoTimeIn(timetable.TimeZone(), asked.day, asked.seconds).value_or("")},
              {"timeZone", timetable.TimeZone()},
              {"journeys", std::move(list)}};
  // Names stay readable UTF-8 instead of escapes, and invalid bytes are replaced with U+FFFD where
  // the default would throw.
  out << object.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
}

}  // namespace velquon::service
