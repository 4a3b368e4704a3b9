#pragma once
// The network a front end shows or answers from: the built-in one, or a network file or GTFS feed
// read through the loaders (network/loading/), whole or not at all; a feed's modes chosen by
// route_type; and its timetable, read in a pass of its own.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "network/network_description.h"
#include "network/network_file.h"
#include "network/timetable.h"
#include "service/bad_input.h"

namespace velquon::service {

// Where the network comes from: a path, or none for the built-in network; the route_type values of
// a feed to read (empty: the import's own, tram, metro, rail and monorail).
struct NetworkSource {
  std::string path;
  std::vector<std::int32_t> routeTypes;
};

// --route-types is refused without a feed given with --network.
void RefuseRouteTypesWithoutFeed(bool networkGiven, const std::string& path);

// "0,1,2,12": whole numbers between commas.
[[nodiscard]] std::vector<std::int32_t> ResolveRouteTypes(const std::string& typed);

// Where a network's timetable comes from, for the words that name its calendar and time zone: a
// feed's own tables, a network file's converted timetable (its zone the agency_timezone of the feed
// it was converted from), or the timetable written in the network file (its zone the file's
// time-zone).
enum class TimetableOrigin { Feed, ConvertedFile, WrittenInFile };

[[nodiscard]] TimetableOrigin TimetableOriginOf(const NetworkSource& source,
                                                const NetworkDescription& description);

struct LoadedNetwork {
  NetworkDescription description;
  std::string warning;  // what a feed's import left out, one line; empty when nothing was
};

// The network the source names, through the feed cache; a file or feed that cannot be read is
// refused with the loader's line (network_file.h, ErrorLine).
[[nodiscard]] LoadedNetwork LoadNetwork(const NetworkSource& source);

// The timetable of the source read: a feed's, read in a pass of its own, or the converted one a
// network file names (its description read already). A network file that names none gives a
// LoadError with no file.
[[nodiscard]] std::variant<Timetable, LoadError> ReadTimetable(const NetworkSource& source,
                                                               const NetworkDescription& description);

// The same, refused with one line where it cannot be read; `needs` names what asked for it
// ("--at, --arrive-by, --last and --next") when a network file names no timetable.
[[nodiscard]] Timetable LoadTimetable(const NetworkSource& source, const NetworkDescription& description,
                                      std::string_view needs);

}  // namespace velquon::service
