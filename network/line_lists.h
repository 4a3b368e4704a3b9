#pragma once
// The line lists of a network: per line key, the station entries in the order they were appended,
// and the two orders over the lines (fill and scan). Filled once, read-only afterwards. Lists made
// by hand (tests) start with the eight lines of the seed network in its orders; a loaded network
// brings its own lines and orders, and its entries as numbers straight from its description.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velquon {

using LineKey = std::int32_t;   // a line's number: derived by the loader, any value but 0
using LinkCode = std::int32_t;  // lists written by hand: 0, a line key, or one of 301, 3001, 3300
using EntryIndex = std::int16_t;

// The orders of hand-made lists: the seed network's lines.
inline constexpr std::array<LineKey, 8> kFillOrder{1, 2, 300, 3000, 4, 5, 8, 90};
inline constexpr std::array<LineKey, 8> kScanOrder{1, 2, 300, 4, 5, 3000, 90, 8};

struct StationEntry {
  // The station: its id as its network file or feed names it ("xilang"); in lists made by hand, its
  // point key.
  std::string station;
  std::string name;  // "西朗", every character of it
  std::string key;   // its point key, "(300,510)": what route paths are written in
  std::int32_t x = 0;
  std::int32_t y = 0;
  // The hop to the next entry of the list; the last entry of a line has 0 and 0.
  std::int32_t metresToNext = 0;
  std::int32_t minutesToNext = 0;
  // The lines a rider can change to here, in the order the search tries them (a key may name no
  // list: the search then finds no entry there).
  std::vector<LineKey> changeLines;
};

class LineLists {
 public:
  LineLists();
  // Lists for these lines: fill order (the lists' order) and scan order (every walk over all lines).
  LineLists(std::vector<LineKey> fillOrder, std::vector<LineKey> scanOrder);

  // Filling. An entry of a line the orders do not name adds the line at the end of both.
  void Append(LineKey line, StationEntry entry);
  // Lists written by hand name the change lines in the seed's link codes (link_code.h).
  void SetLastLinkCode(LineKey line, LinkCode code);
  void SetLastChangeLines(LineKey line, std::vector<LineKey> lines);

  // Reading. Callers pass indexes 0 .. Count(line) - 1; an unknown line key has no entries.
  [[nodiscard]] EntryIndex Count(LineKey line) const;
  [[nodiscard]] const StationEntry& EntryAt(LineKey line, EntryIndex index) const;
  // Its point key, "(300,510)".
  [[nodiscard]] const std::string& KeyAt(LineKey line, EntryIndex index) const {
    return EntryAt(line, index).key;
  }
  [[nodiscard]] std::span<const LineKey> ChangeLinesAt(LineKey line, EntryIndex index) const;
  [[nodiscard]] const std::vector<StationEntry>& Entries(LineKey line) const;

  [[nodiscard]] std::span<const LineKey> FillOrder() const { return fillOrder_; }
  [[nodiscard]] std::span<const LineKey> ScanOrder() const { return scanOrder_; }

  // The position of a line key in the fill order, or -1 for a number that keys no list.
  [[nodiscard]] int SlotOf(std::int32_t line) const;

 private:
  std::vector<LineKey> fillOrder_;
  std::vector<LineKey> scanOrder_;
  std::vector<std::vector<StationEntry>> lists_;
};

}  // namespace velquon
