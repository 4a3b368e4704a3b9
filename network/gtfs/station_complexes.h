#pragma once
// Station complexes: parent stations a feed gives one per group of lines ("Times Sq-42 St" four
// times, joined by transfers.txt rows) that riders take as one station. Parents of one stop_name
// that a transfers.txt row joins, directly or through others of that name, are one complex;
// unless a trip rides from one to the other, or a row of transfer_type 3 says no change is
// possible between them. A name alone joins nothing: the six unrelated 86 St of a city stay six
// stations. The rule is written down in docs/gtfs.md.

#include <cstdint>
#include <vector>

#include "network/gtfs/feed_tables.h"

namespace velquon::gtfs {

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
