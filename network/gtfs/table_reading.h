#pragma once
// What the feed's readers share to read its tables: a fault carried to the top as the one error
// of the reading, the tables opened, their columns, rows and fields fetched, numbers and times
// read with the row's file, line and column in their message, and the platforms of a feed that names no
// parent stations joined into stations.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>

#include "network/gtfs/csv_table.h"
#include "network/gtfs/feed_geometry.h"
#include "network/gtfs/feed_source.h"
#include "network/network_file.h"

namespace velquon::gtfs {

// A fault found deep in the reading, carried to the top as the one error of the reading.
struct Fault {
  LoadError error;
};

// Ids looked up by the views the CSV reader hands out, without building a string per row.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
using IdIndex = std::unordered_map<std::string, std::int32_t, TextHash, std::equal_to<>>;

using Table = std::unique_ptr<CsvTable>;

[[nodiscard]] std::string Quoted(std::string_view text);

// The table, or nullptr when the feed lacks it.
[[nodiscard]] Table OpenTable(const FeedSource& feed, std::string_view file);
// The table, which the feed must have: its lack is a fault saying what needs it ("a feed").
[[nodiscard]] Table NeedTable(const FeedSource& feed, std::string_view file, std::string_view neededBy);

[[nodiscard]] int NeedColumn(const CsvTable& table, std::string_view name);
// A text kept and printed: UTF-8, with no character that would break a line of output; otherwise
// a fault naming the field and why.
[[nodiscard]] std::string_view Printable(const CsvTable& table, std::string_view field,
                                         std::string_view name);
// The faults of the row-by-row helpers below, and the reading of a non-empty time field, kept
// out of line so that the helpers, called for every field of stop_times and shapes, inline where
// they are used.
[[noreturn]] void ThrowRowFailure(const CsvTable& table);
[[noreturn]] void ThrowNoField(const CsvTable& table, std::string_view name);
[[noreturn]] void ThrowNotWholeNumber(const CsvTable& table, std::string_view field, std::string_view name);
[[nodiscard]] std::int32_t TimeOf(const CsvTable& table, std::string_view field, std::string_view name);

// The next row, false at the end; a row that cannot be read is a fault.
[[nodiscard]] inline bool NextRow(CsvTable& table) {
  if (table.Next()) return true;
  if (table.Failure()) ThrowRowFailure(table);
  return false;
}

[[nodiscard]] inline std::string_view NeedField(const CsvTable& table, int column, std::string_view name) {
  const std::string_view field = table.Field(column);
  if (field.empty()) ThrowNoField(table, name);
  return field;
}

[[nodiscard]] inline std::int32_t WholeNumber(const CsvTable& table, std::string_view field,
                                              std::string_view name) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (error != std::errc() || end != field.data() + field.size()) ThrowNotWholeNumber(table, field, name);
  return value;
}

[[noreturn]] void ThrowNotIn(const CsvTable& table, std::string_view column, std::string_view id,
                             std::string_view file);

// The index of the id that column names, which file must hold.
[[nodiscard]] inline std::int32_t KnownId(const CsvTable& table, const IdIndex& index, std::string_view id,
                                          std::string_view column, std::string_view file) {
  const auto found = index.find(id);
  if (found == index.end()) ThrowNotIn(table, column, id, file);
  return found->second;
}

// A finite number: from_chars also reads "nan" and "inf", which no field of a feed means.
[[nodiscard]] std::optional<double> FiniteNumber(std::string_view field);
[[nodiscard]] double Number(const CsvTable& table, std::string_view field, std::string_view name);

// A time of the service day (H:MM:SS, past 24:00:00 for the next day's hours) in seconds.
[[nodiscard]] std::int32_t NeedTime(const CsvTable& table, int column, std::string_view name);
// An optional time: -1 for an empty field.
[[nodiscard]] inline std::int32_t TimeField(const CsvTable& table, int column, std::string_view name) {
  const std::string_view field = table.Field(column);
  if (field.empty()) return -1;
  return TimeOf(table, field, name);
}

// How far apart two platforms of one station may lie where a feed gives no parent stations: the
// platforms of one large interchange lie within about 200 m, two stops of one name in different
// places farther apart than that.
inline constexpr double kPlatformMetres = 300;

// A feed that names no parent station at all often lists each platform of a station as a stop
// of its own under the station's name, one for each direction of a line and each line there: as
// stations of their own, a line's two directions would share no station and no line could be
// changed to at an interchange. So stops of one name within kPlatformMetres of the first stop of
// that name (by the file's order) are its platforms, and that stop is their station; a stop of
// the same name farther away, or one without coordinates, keeps the station it has.
void JoinPlatforms(std::span<const std::string_view> names, std::span<const std::optional<LatLon>> positions,
                   std::span<std::int32_t> stationOf);

}  // namespace velquon::gtfs
