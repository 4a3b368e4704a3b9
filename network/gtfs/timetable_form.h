#pragma once
// A network's timetable in its converted form: a file of the timetable's own compact arrays beside
// the network file, which names it (network/gtfs/timetable_file.h; docs/network-format.md, "The
// timetable"). A network file may name a feed's GTFS archive instead; that is read as a feed's
// timetable is.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "network/network_description.h"
#include "network/network_file.h"
#include "network/timetable.h"

namespace velquon::gtfs {

// The converted timetable's name for the network file at networkFile: "metro.timetable.bin" for
// "metro.toml".
[[nodiscard]] std::string TimetableFileName(const std::string& networkFile);

// Where the timetable a network file names lies: in the network file's folder.
[[nodiscard]] std::string TimetablePath(const std::string& networkFile, const std::string& timetableFile);

// Writes the timetable, read for the route_type values given, in the converted form at path, whole
// or not at all; the error says why not.
[[nodiscard]] std::variant<std::monostate, LoadError> WriteTimetableForm(
    const Timetable& timetable, const std::vector<std::int32_t>& routeTypes, const std::string& path);

// The timetable the network read from networkFile names, held to the input limits: a converted
// timetable, or a GTFS archive (a file that begins as a .zip does), read for the network's
// route-types.
[[nodiscard]] std::variant<Timetable, LoadError> ReadTimetableForm(const std::string& networkFile,
                                                                   const NetworkDescription& network);

}  // namespace velquon::gtfs
