#pragma once
// A timetable as a file of its own compact arrays (the converted form `--write-network` writes
// beside a network file): read straight into the timetable model, without parsing a feed's rows.
// The layout, version 1, little-endian throughout, is in docs/network-format.md ("The converted
// timetable's layout"); in short:
//
//   mark      8 bytes   89 'V' 'Q' 'T' 0D 0A 1A 0A
//   version   u32       1
//   flags     u32       0
//   length    u64       the bytes after the header
//   digest    16 bytes  XXH3-128 of those bytes (high half first)
//   then the tables in a fixed order, each a u32 count and its records: the route types kept,
//   the time zone, stations, stops, routes, services, headsigns, patterns, pattern stops,
//   profiles, arrivals (u16), dwells (u8), long dwells, trips, stop rules, parent rules, walks.
//
// The file is untrusted input like any other: its size is bounded, its digest checked, every
// count held to the bytes that remain before anything is allocated for it, and every index,
// time and order the model relies on checked before a timetable is made; a file that fails any
// check is refused whole, in one line naming what is wrong.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "network/input_file.h"
#include "network/network_file.h"
#include "network/timetable.h"

namespace velquon::gtfs {

// The layout's version this program writes and reads.
inline constexpr std::uint32_t kTimetableFileVersion = 2;
// The header's size in bytes: mark, version, flags, length and digest.
inline constexpr std::size_t kTimetableFileHeaderBytes = 40;

// Whether the bytes begin with the form's mark.
[[nodiscard]] bool HasTimetableFileMark(std::string_view bytes);

// The timetable's bytes in this form, holding the route_type values its trips were read for.
[[nodiscard]] std::string TimetableFileBytes(const Timetable& timetable,
                                             const std::vector<std::int32_t>& routeTypes);
// The bytes of a timetable's parts as they stand, checked or not (the tests' way to write a file
// that holds what no reader would make).
[[nodiscard]] std::string TimetableFileBytes(const TimetableParts& parts,
                                             const std::vector<std::int32_t>& routeTypes);

// The timetable the bytes hold, or what is wrong with them (as a message goes on after the file's
// name). routeTypes are those the network file names: the file must hold the trips of those.
[[nodiscard]] std::variant<Timetable, std::string> ParseTimetableFile(
    std::string_view bytes, const std::vector<std::int32_t>& routeTypes);

// Writes the header's length and digest again for the bytes after it: how a test's changes to a
// file's tables reach the checks behind the digest.
void SealTimetableFile(std::string& bytes);

// The timetable of the file at path, held to limits.timetableFileBytes.
[[nodiscard]] std::variant<Timetable, LoadError> ReadTimetableFile(
    const std::string& path, const std::vector<std::int32_t>& routeTypes, const InputLimits& limits = {});

// Writes the timetable at path, whole or not at all. What is written is read back first, so a
// file this writes always loads.
[[nodiscard]] std::variant<std::monostate, LoadError> WriteTimetableFile(
    const std::string& path, const Timetable& timetable, const std::vector<std::int32_t>& routeTypes);

}  // namespace velquon::gtfs
