#pragma once
// A network's timetable in its converted form: the GTFS tables the timetable reader reads, copied
// from the feed as they were into a .zip archive beside the network file, which names it
// (docs/network-format.md, "The timetable"). Reading it back is the feed's own timetable read.

#include <string>
#include <variant>

#include "network/gtfs/feed_source.h"
#include "network/network_description.h"
#include "network/network_file.h"
#include "network/timetable.h"

namespace velquon::gtfs {

// The archive's name for the network file at networkFile: "metro.timetable.zip" for "metro.toml".
[[nodiscard]] std::string TimetableFileName(const std::string& networkFile);

// Where the archive a network file names lies: in the network file's folder.
[[nodiscard]] std::string TimetablePath(const std::string& networkFile, const std::string& timetableFile);

// Writes the feed's timetable tables as an archive at path, whole or not at all; the error says
// why not.
[[nodiscard]] std::variant<std::monostate, LoadError> WriteTimetableForm(const FeedSource& feed,
                                                                         const std::string& path);

// The timetable the network read from networkFile names, held to the input limits.
[[nodiscard]] std::variant<Timetable, LoadError> ReadTimetableForm(const std::string& networkFile,
                                                                   const NetworkDescription& network);

}  // namespace velquon::gtfs
