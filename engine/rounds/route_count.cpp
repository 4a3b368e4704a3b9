/*
 * Counts routes between lines rather than stations, up to kRouteCountCeiling. The constructor
 * condenses each line's changes into a number per line they lead onto, then builds a table of
 * totals depth by depth for each destination line. The queries solve nothing: they sum table cells
 * over the entries of the stations asked about.
 */
#include "engine/rounds/route_count.h"

#include <algorithm>

#include "engine/rounds/route_rounds.h"

namespace velquon {

namespace {

std::int64_t Add(std::int64_t a, std::int64_t b) {
  return AddRouteCounts(a, b);
}

}  // namespace

RouteCounts::RouteCounts(const RideNetwork& network) : lineCount_(network.LineCount()) {
  // One row per destination line, indexed by start line within it, so all starts toward one
  // destination lie side by side.
  totals_.assign(lineCount_ * lineCount_, 0);
  // Per line, how many of its changes lead onto each other line: a count sums over changes, and
  // the changes onto one line all add the same.
  struct Onto {
    std::size_t line;
    std::int64_t changes;
  };
  std::vector<std::vector<Onto>> onto(lineCount_);
  std::vector<std::int64_t> changesOnto(lineCount_, 0);
  for (std::size_t line = 0; line < lineCount_; ++line) {
    const LineSlot slot(static_cast<LineSlot::Value>(line));
    for (const std::int32_t i : network.Line(slot).changePoints) {
      for (const ChangeStep& step : network.StepsAt(network.EntryAt(slot, i)))
        ++changesOnto[step.line.index()];
    }
    for (std::size_t other = 0; other < lineCount_; ++other) {
      if (changesOnto[other] == 0) continue;
      onto[line].push_back({other, changesOnto[other]});
      // The tally is shared by all lines, so it must be back to zero before the next one.
      changesOnto[other] = 0;
    }
  }
  // `times` counts of `count` each, summed as AddRouteCounts would.
  const auto times = [](std::int64_t count, std::int64_t times) {
    // Dividing first keeps the product from overflowing. `times` must not be zero here, which
    // holds because lines with no changes onto them are left out of `onto`.
    return count == 0 || count <= (kRouteCountCeiling - 1) / times ? count * times : kRouteCountCeiling;
  };
  std::vector<std::int64_t> below(lineCount_);
  std::vector<std::int64_t> here(lineCount_);
  for (std::size_t dest = 0; dest < lineCount_; ++dest) {
    std::int64_t* totals = &totals_[dest * lineCount_];
    // Depth 0: the plain ride.
    for (std::size_t line = 0; line < lineCount_; ++line) below[line] = line == dest ? 1 : 0;
    for (std::size_t line = 0; line < lineCount_; ++line) totals[line] = below[line];
    for (int depth = 1; depth <= kMostChanges; ++depth) {
      for (std::size_t line = 0; line < lineCount_; ++line) {
        std::int64_t count = 0;
        for (const Onto& next : onto[line]) {
          // Reaching the destination line ends the route, and this adds at every depth, not only
          // the first: two changes onto it add 2 to each depth's count. With three changes onto
          // another line whose count below is 2, the other branch adds 6.
          if (next.line == dest) {
            count = Add(count, next.changes);
          } else if (depth > 1) {
            count = Add(count, times(below[next.line], next.changes));
          }
        }
        here[line] = count;
      }
      // At depth 1 `below` (depth 0) was not read for other lines; from depth 2 it is depth - 1.
      std::swap(below, here);
      for (std::size_t line = 0; line < lineCount_; ++line) totals[line] = Add(totals[line], below[line]);
    }
  }
}

std::int64_t RouteCounts::OfQuery(const RideNetwork& network, StationId start, StationId dest) const {
  std::int64_t count = 0;
  // Each pair of entries counts separately: two start entries and three destination entries sum
  // six cells. A station without entries gives 0.
  for (const EntryId s : network.EntriesOf(start)) {
    for (const EntryId d : network.EntriesOf(dest))
      count = Add(count, Between(network.Entry(s).line, network.Entry(d).line));
  }
  return count;
}

}  // namespace velquon

namespace velquon {

// `byStartLine` needs room for every line; its old contents are overwritten.
void RouteCounts::TowardStation(const RideNetwork& network, StationId dest,
                                std::span<std::int64_t> byStartLine) const {
  std::fill(byStartLine.begin(), byStartLine.end(), 0);
  for (const EntryId d : network.EntriesOf(dest)) {
    const std::int64_t* totals = &totals_[network.Entry(d).line.index() * lineCount_];
    for (std::size_t line = 0; line < lineCount_; ++line)
      byStartLine[line] = AddRouteCounts(byStartLine[line], totals[line]);
  }
}

}  // namespace velquon
