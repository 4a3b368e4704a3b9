#pragma once
// velquon-route --json with --at, --arrive-by, --last or --next: the timed answer as one JSON
// object, its times ISO 8601 with the offset of the network's time zone at that moment, as
// docs/json.md and docs/velquon-route.schema.json describe it.

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/timed/timed_range.h"
#include "network/network_model.h"
#include "network/timetable.h"

namespace velquon::service {

// "2027-01-04T08:13:00+01:00" for seconds from the day's midnight (past 86400 on the next day)
// in the time zone (an IANA name), or nothing for a zone the system does not know.
[[nodiscard]] std::optional<std::string> IsoTimeIn(const std::string& timeZone, std::int32_t day,
                                                   std::int32_t seconds);

// query: "leaveAt", "arriveBy", "last" or "next"; asked: the moment the rider gave (or now).
// Times are written in the timetable's zone, which the caller has checked the system knows.
void WriteTimedJson(std::ostream& out, const Timetable& timetable, const Station& start,
                    const Station& destination, std::string_view query, const timed::TimedQuery& asked,
                    const std::vector<timed::TimedDeparture>& journeys);

}  // namespace velquon::service
