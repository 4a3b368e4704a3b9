#pragma once
// Station complexes: parent stations a feed gives one per group of lines ("Times Sq-42 St" four
// times, joined by transfers.txt rows) that riders take as one station. Parents of one stop_name
// that a transfers.txt row joins, directly or through others of that name, are one complex;
// unless a trip rides from one to the other, or a row of transfer_type 3 says no change is
// possible between them. A name alone joins nothing: the six unrelated 86 St of a city stay six
// stations. The rule is written down in docs/gtfs.md; the network's import and the timetable's
// both join by it, so that the timetable's stations are the network's.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "network/gtfs/feed_geometry.h"
#include "network/gtfs/feed_tables.h"

namespace velquon::gtfs {

// What the rule reads of a feed, per stop of stops.txt in its order.
struct ComplexInputs {
  std::span<const std::string_view> names;
  std::span<const std::optional<LatLon>> positions;
  std::span<const std::int32_t> stationOf;  // the stop that is its station, before any join
  // The stations each line (or pattern of trips) calls at, in riding order: the stations called
  // at, and the pairs a trip rides between.
  std::span<const std::vector<std::int32_t>> rides;
  std::span<const FeedTransfer> transfers;
};

struct ComplexJoin {
  // Per stop: the first parent (in stops.txt) of its station's complex, or its station where
  // the rule joins it to none.
  std::vector<std::int32_t> station;
  // Per complex, by its first parent: the mean position of its parents, where any has one.
  std::map<std::int32_t, LatLon> middle;
  std::int32_t complexes = 0;  // complexes of two parents or more
  std::int32_t joined = 0;     // the parents in them
};

[[nodiscard]] ComplexJoin JoinComplexes(const ComplexInputs& inputs);

struct StationComplexes {
  // Per stop: its station as the feed gives it (its top parent, or itself), before any join.
  std::vector<std::int32_t> feedStation;
  std::int32_t complexes = 0;  // complexes of two parents or more
  std::int32_t joined = 0;     // the parents in them
};

// Joins the complexes of the tables: every stop of a complex gets its first parent in stops.txt
// as its station, and that parent the mean position of the parents joined.
[[nodiscard]] StationComplexes JoinStationComplexes(FeedTables& tables);

}  // namespace velquon::gtfs
