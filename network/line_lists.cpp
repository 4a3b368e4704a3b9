/*
 * Keeps three parallel structures in step: the fill order, the scan order and one list of station
 * entries per line. A line key is turned into its position in the fill order, and that position
 * picks the list, so the fill order may only grow together with the lists. Filling appends an
 * entry and then adjusts the newest one.
 */
#include "network/line_lists.h"

#include <algorithm>

#include "network/link_code.h"

namespace velquon {

LineLists::LineLists()
    : LineLists(std::vector<LineKey>(kFillOrder.begin(), kFillOrder.end()),
                std::vector<LineKey>(kScanOrder.begin(), kScanOrder.end())) {}

// Members are initialised in the order they are declared, so lists_ takes its size from fillOrder_
// after the move, not from the emptied parameter.
LineLists::LineLists(std::vector<LineKey> fillOrder, std::vector<LineKey> scanOrder)
    : fillOrder_(std::move(fillOrder)), scanOrder_(std::move(scanOrder)), lists_(fillOrder_.size()) {}

int LineLists::SlotOf(std::int32_t line) const {
  const auto it = std::find(fillOrder_.begin(), fillOrder_.end(), line);
  return it == fillOrder_.end() ? -1 : static_cast<int>(it - fillOrder_.begin());
}

void LineLists::Append(LineKey line, StationEntry entry) {
  int slot = SlotOf(line);
  if (slot < 0) {
    // A line the orders do not name yet comes last in both: nothing appended is dropped.
    slot = static_cast<int>(fillOrder_.size());
    // The slot taken above is the size before this push, so the key and its new list must both go
    // in at the end.
    fillOrder_.push_back(line);
    scanOrder_.push_back(line);
    lists_.emplace_back();
  }
  lists_[static_cast<std::size_t>(slot)].push_back(std::move(entry));
}

void LineLists::SetLastLinkCode(LineKey line, LinkCode code) {
  const int slot = SlotOf(line);
  if (slot >= 0 && !lists_[static_cast<std::size_t>(slot)].empty()) {
    StationEntry& entry = lists_[static_cast<std::size_t>(slot)].back();
    // Clearing first means a code of 0 leaves the entry with no change lines.
    entry.changeLines.clear();
    if (code > 0) {
      for (const std::int32_t other : ExpandLinkCode(code))
        entry.changeLines.push_back(static_cast<LineKey>(other));
    }
  }
}

void LineLists::SetLastChangeLines(LineKey line, std::vector<LineKey> lines) {
  const int slot = SlotOf(line);
  if (slot >= 0 && !lists_[static_cast<std::size_t>(slot)].empty()) {
    lists_[static_cast<std::size_t>(slot)].back().changeLines = std::move(lines);
  }
}

// An unknown key gets a shared empty list, so Count gives 0 for it; EntryAt and ChangeLinesAt do
// not check their index.
const std::vector<StationEntry>& LineLists::Entries(LineKey line) const {
  static const std::vector<StationEntry> kNone;
  const int slot = SlotOf(line);
  return slot < 0 ? kNone : lists_[static_cast<std::size_t>(slot)];
}

EntryIndex LineLists::Count(LineKey line) const {
  return static_cast<EntryIndex>(Entries(line).size());
}

const StationEntry& LineLists::EntryAt(LineKey line, EntryIndex index) const {
  return Entries(line)[static_cast<std::size_t>(index)];
}

std::span<const LineKey> LineLists::ChangeLinesAt(LineKey line, EntryIndex index) const {
  return Entries(line)[static_cast<std::size_t>(index)].changeLines;
}

}  // namespace velquon
