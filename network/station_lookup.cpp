#include "network/station_lookup.h"

#include "network/entry_fields.h"

namespace velquon {

EntryIndex FindStationByPoint(const LineLists& lines, LineKey line, std::string_view key) {
  const EntryIndex count = lines.Count(line);
  for (EntryIndex i = 0; i < count; ++i) {
    if (EntryPointKey(lines.EntryText(line, i)) == key) return i;
  }
  return -1;
}

const StationEntry* FindEntryNear(const LineLists& lines, double x, double y, double halfWidth,
                                  double halfHeight) {
  for (const LineKey line : kScanOrder) {
    for (const StationEntry& entry : lines.Entries(line)) {
      // y is read only when x is inside the box: most entries are rejected on x alone.
      const double entryX = EntryX(entry.text);
      if (x < entryX - halfWidth || x > entryX + halfWidth) continue;
      const double entryY = EntryY(entry.text);
      if (y < entryY - halfHeight || y > entryY + halfHeight) continue;
      return &entry;
    }
  }
  return nullptr;
}

}  // namespace velquon
