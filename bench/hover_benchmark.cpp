// The hover test at a pointer position that hits no station, so that every entry is scanned.
// The window's hover handler runs this scan inline on its sprites; the loop below mirrors it
// (scan order, x read first and y only when x is inside the hit box, bounds inclusive) without Qt.

#include <benchmark/benchmark.h>

#include "network/entry_fields.h"
#include "network/network_tables.h"

namespace velquon {
namespace {

constexpr double kHoverDotWidth = 18;
constexpr double kHoverDotHeight = 18;

// The first entry in scan order whose hit box holds the pointer, or nullptr.
const StationEntry* FindEntryUnderPointer(const LineLists& lines, double px, double py) {
  const double halfWidth = kHoverDotWidth / 2.0;
  const double halfHeight = kHoverDotHeight / 2.0;
  for (const LineKey line : kScanOrder) {
    for (const StationEntry& entry : lines.Entries(line)) {
      const double x = EntryX(entry.text);
      if (px < x - halfWidth || px > x + halfWidth) continue;
      const double y = EntryY(entry.text);
      if (py < y - halfHeight || py > y + halfHeight) continue;
      return &entry;
    }
  }
  return nullptr;
}

void BM_HoverMiss(benchmark::State& state) {
  const LineLists lines = LoadedNetwork();
  // Between stations in the middle of the map.
  constexpr double kPx = 475.5;
  constexpr double kPy = 455.5;
  if (FindEntryUnderPointer(lines, kPx, kPy) != nullptr) state.SkipWithError("the pointer hits a station");
  if (FindEntryUnderPointer(lines, 300, 510) == nullptr) state.SkipWithError("the scan misses a station");
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop variable only counts
    const StationEntry* hit = FindEntryUnderPointer(lines, kPx, kPy);
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_HoverMiss)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velquon
