#include "network/station_lookup.h"

namespace velquon {

EntryIndex FindStationByPoint(const LineLists& lines, LineKey line, std::string_view key) {
  const EntryIndex count = lines.Count(line);
  for (EntryIndex i = 0; i < count; ++i) {
    if (lines.KeyAt(line, i) == key) return i;
  }
  return -1;
}

}  // namespace velquon
