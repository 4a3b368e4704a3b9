#include "engine/line_walk.h"

#include <algorithm>

namespace velquon {

void WalkLine(const LineLists& lines, LineKey line, EntryIndex from, EntryIndex to, std::int32_t& metres,
              std::int16_t& minutes, std::string& path) {
  const EntryIndex lo = std::min(from, to);
  const EntryIndex hi = std::max(from, to);
  const bool reversed = from > to;
  std::string keys;
  for (EntryIndex i = lo; i <= hi; ++i) {
    const StationEntry& entry = lines.EntryAt(line, i);
    // Each entry's figures lead to the next entry, so the entry at hi adds nothing whichever way
    // the walk goes.
    if (i != hi) {
      metres += entry.metresToNext;
      minutes = static_cast<std::int16_t>(minutes + entry.minutesToNext);
    }
    const std::string_view key = entry.key;
    if (reversed) {
      keys.insert(0, key);
    } else {
      keys.append(key);
    }
  }
  path += keys;
}

}  // namespace velquon
