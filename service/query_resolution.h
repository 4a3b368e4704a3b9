#pragma once
// What a rider typed, resolved into what the engine and the timetable are asked: stations,
// criteria, a language, counts and moments, each with the one line said (BadInput) when it names
// nothing. The messages name a value by the field the front end took it in ("--by", "--at").

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/criteria.h"
#include "language/program_language.h"
#include "network/network_description.h"
#include "network/network_model.h"
#include "network/timetable.h"
#include "service/bad_input.h"
#include "service/network_loading.h"
#include "service/timed_answer.h"

namespace velquon::service {

// How the front end tells a rider to ask, for the complaints about a station missing or unknown:
// its usage ("velquon-route FROM TO [--by ...]") and what lists every station
// ("velquon-route --stations").
struct AskingForms {
  std::string usage;
  std::string stationList;
};

// The one station the text names (station_names.h); role is "start" or "destination". An empty
// text, several stations or none are refused, the last two with the stations they could mean.
[[nodiscard]] const Station& ResolveStation(const NetworkModel& network, const std::string& typed,
                                            const char* role, const AskingForms& forms);

// The criterion a word or a caption names (criterion_names.h), in the language of the complaint's
// captions.
[[nodiscard]] RouteCriterion ResolveCriterion(const std::string& typed, Language language,
                                              std::string_view field = "--by");

// The language a tag names: "zh" or "en".
[[nodiscard]] Language ResolveLanguage(const std::string& typed, std::string_view field = "--lang");

// The most routes a listing takes: nine digits, more routes than there are between any two
// stations.
inline constexpr std::size_t kMostRoutes = 999'999'999;
// A number of routes to list: a whole number from 1 to kMostRoutes.
[[nodiscard]] std::size_t ResolveRouteCount(const std::string& typed, std::string_view field = "--routes");

// A number of departures: a whole number from 1 to 99.
[[nodiscard]] std::size_t ResolveDepartures(const std::string& typed, std::string_view field = "--next");

// A date and time typed as "YYYY-MM-DD HH:MM", or, where nowAllowed, "now": the present moment in
// the timetable's zone (a zone this system does not know is said as origin names it).
[[nodiscard]] LeaveAt ResolveMoment(std::string_view field, const std::string& typed,
                                    const Timetable& timetable, bool nowAllowed,
                                    TimetableOrigin origin = TimetableOrigin::Feed);

// Refuses a day outside the timetable's calendar: the feed's, or a network file's timetable's.
void CheckWithinCalendar(const Timetable& timetable, const LeaveAt& at,
                         TimetableOrigin origin = TimetableOrigin::Feed);

// What needs the timetable's time zone, and why the zone is not one this system knows, as origin
// names it: `needs` "--at now needs" gives "--at now needs the feed's time zone, and agency.txt's
// agency_timezone "Mars/Base" is not one this system knows".
[[nodiscard]] std::string UnknownTimeZoneLine(std::string_view needs, const std::string& zone,
                                              TimetableOrigin origin);

// The station of the timetable that is the network's station, by the id both take from the file or
// feed (a feed's station keeps its stop_id).
[[nodiscard]] TimedStationId TimedStationOf(const Timetable& timetable, const Station& station);

}  // namespace velquon::service
