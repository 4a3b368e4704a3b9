#pragma once
// What the feed's readers share to read its tables: a fault carried to the top as the one error
// of the reading, the tables opened, their columns, rows and fields fetched, numbers and times
// read with the row's file, line and column in their message.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "network/gtfs/csv_table.h"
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
// The next row, false at the end; a row that cannot be read is a fault.
[[nodiscard]] bool NextRow(CsvTable& table);
[[nodiscard]] std::string_view NeedField(const CsvTable& table, int column, std::string_view name);

[[nodiscard]] std::int32_t WholeNumber(const CsvTable& table, std::string_view field, std::string_view name);
// A finite number: from_chars also reads "nan" and "inf", which no field of a feed means.
[[nodiscard]] std::optional<double> FiniteNumber(std::string_view field);
[[nodiscard]] double Number(const CsvTable& table, std::string_view field, std::string_view name);

// A time of the service day (H:MM:SS, past 24:00:00 for the next day's hours) in seconds.
[[nodiscard]] std::int32_t NeedTime(const CsvTable& table, int column, std::string_view name);
// An optional time: -1 for an empty field.
[[nodiscard]] std::int32_t TimeField(const CsvTable& table, int column, std::string_view name);

}  // namespace velquon::gtfs
