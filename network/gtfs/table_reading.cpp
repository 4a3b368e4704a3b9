/*
 * Opens the CSV tables of a feed and reads their fields, turning what is wrong into a thrown Fault
 * that carries a LoadError with its place. The stricter functions build on the lenient ones:
 * NeedTable on OpenTable, Number on FiniteNumber, NeedTime on TimeOf. JoinPlatforms works apart
 * from the tables, on arrays with one element per stop.
 */
#include "network/gtfs/table_reading.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>
#include <variant>
#include <vector>

#include "network/gtfs/feed_time.h"
#include "network/utf8_text.h"

namespace velquon::gtfs {

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// Null means that the feed has no such file, which is left to the caller to judge; a file that
// fails to open throws.
Table OpenTable(const FeedSource& feed, std::string_view file) {
  auto opened = CsvTable::Open(feed, file);
  if (auto* error = std::get_if<LoadError>(&opened)) throw Fault{*error};
  if (std::holds_alternative<std::monostate>(opened)) return nullptr;
  return std::move(std::get<Table>(opened));
}

Table NeedTable(const FeedSource& feed, std::string_view file, std::string_view neededBy) {
  Table table = OpenTable(feed, file);
  if (!table) {
    throw Fault{LoadError{feed.Name() + "/" + std::string(file), 0, 0,
                          "is missing, and " + std::string(neededBy) + " needs it"}};
  }
  return table;
}

int NeedColumn(const CsvTable& table, std::string_view name) {
  const int column = table.Column(name);
  if (column < 0) throw Fault{LoadError{table.FileName(), 1, 0, "has no column " + Quoted(name)}};
  return column;
}

// To be called only once the table has recorded a failure, as the result is dereferenced untested.
void ThrowRowFailure(const CsvTable& table) {
  throw Fault{*table.Failure()};
}

void ThrowNoField(const CsvTable& table, std::string_view name) {
  throw Fault{table.ErrorHere("no " + std::string(name))};
}

void ThrowNotWholeNumber(const CsvTable& table, std::string_view field, std::string_view name) {
  throw Fault{table.ErrorHere(std::string(name) + " " + Quoted(field) + " is not a whole number")};
}

// Hands back the same view it was given, so the text lives no longer than the field.
std::string_view Printable(const CsvTable& table, std::string_view field, std::string_view name) {
  if (const std::optional<std::string> reason = UnprintableReason(field)) {
    throw Fault{table.ErrorHere(std::string(name) + " " + *reason)};
  }
  return field;
}

void ThrowNotIn(const CsvTable& table, std::string_view column, std::string_view id, std::string_view file) {
  throw Fault{table.ErrorHere(std::string(column) + " " + Quoted(id) + " is not in " + std::string(file))};
}

std::optional<double> FiniteNumber(std::string_view field) {
  double value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // The number must fill the whole field, so "12x" fails. The finite test is needed because
  // from_chars also accepts "inf" and "nan".
  if (error != std::errc() || end != field.data() + field.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

double Number(const CsvTable& table, std::string_view field, std::string_view name) {
  const std::optional<double> value = FiniteNumber(field);
  if (!value) throw Fault{table.ErrorHere(std::string(name) + " " + Quoted(field) + " is not a number")};
  return *value;
}

std::int32_t TimeOf(const CsvTable& table, std::string_view field, std::string_view name) {
  const auto seconds = ParseFeedTime(field);
  if (!seconds) throw Fault{table.ErrorHere(std::string(name) + " " + Quoted(field) + " is not a time")};
  return *seconds;
}

std::int32_t NeedTime(const CsvTable& table, int column, std::string_view name) {
  return TimeOf(table, NeedField(table, column, name), name);
}

// Entries of stationOf are changed only for stops that join another, so the caller fills it
// beforehand. Stops without a position neither join nor are joined to.
void JoinPlatforms(std::span<const std::string_view> names, std::span<const std::optional<LatLon>> positions,
                   std::span<std::int32_t> stationOf) {
  std::unordered_map<std::string_view, std::vector<std::int32_t>> stationsNamed;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!positions[i]) continue;
    std::vector<std::int32_t>& named = stationsNamed[names[i]];
    // Distance is measured to the stop that founded the station, not to its other platforms, so
    // joins do not chain. Of three stops of one name in a row, at 0, 0.8 and 1.6 times
    // kPlatformMetres, the second joins the first and the third founds its own station. The first
    // station near enough is taken, not the nearest, so the order of stops matters.
    const auto near = std::find_if(named.begin(), named.end(), [&](std::int32_t station) {
      return GreatCircleMetres(*positions[static_cast<std::size_t>(station)], *positions[i]) <=
             kPlatformMetres;
    });
    if (near != named.end()) {
      stationOf[i] = *near;
    } else {
      named.push_back(static_cast<std::int32_t>(i));
    }
  }
}

}  // namespace velquon::gtfs
