#pragma once
// The timetable a network file gives: the converted archive it names (timetable_form.h), or the
// one written in the file itself (docs/network-format.md, "The timetable"). A written timetable is
// read as the GTFS tables it stands for, by the reader of a feed's timetable, so both forms keep
// one set of rules (docs/route-choice.md).

#include <string>
#include <variant>

#include "network/gtfs/feed_source.h"
#include "network/network_description.h"
#include "network/network_file.h"
#include "network/timetable.h"

namespace velquon::gtfs {

// Whether the network has a timetable, in either form.
[[nodiscard]] bool HasTimetable(const NetworkDescription& network);

// The network's written timetable as GTFS tables: a stop per station and platform (the lines call
// where their platforms say), a route per line, the services as calendar.txt and
// calendar_dates.txt, and for each line's departures in one direction and service one trip riding
// the line's minutes, run by frequencies.txt at each departure; the change minutes and walks as
// transfers.txt. The network is one whose file was read and checked.
[[nodiscard]] FeedFiles WrittenTimetableFeed(const NetworkDescription& network);

// The timetable of the network read from networkFile, held to the input limits; the error names
// the file and the fault.
[[nodiscard]] std::variant<Timetable, LoadError> ReadNetworkTimetable(const std::string& networkFile,
                                                                      const NetworkDescription& network);

}  // namespace velquon::gtfs
