/*
 * Walks one line's entries upward from index 0, comparing key text, so an empty line gives -1 at
 * once.
 */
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

}  // namespace velquon
