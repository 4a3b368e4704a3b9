#pragma once
// The line lists of a network: per line key, the station entries in the order they were appended,
// and the two orders over the lines (fill and scan). Filled once, read-only afterwards. Lists made
// by hand (tests) start with the eight lines of the seed network in its orders; a loaded network
// brings its own lines and orders.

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
  std::string text;  // e.g. "西朗{}(300,510)1571|3"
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
  void Append(LineKey line, std::string_view entryText);
  // Lists written by hand name the change lines in the seed's link codes (link_code.h).
  void SetLastLinkCode(LineKey line, LinkCode code);
  void SetLastChangeLines(LineKey line, std::vector<LineKey> lines);

  // Reading. Callers pass indexes 0 .. Count(line) - 1; an unknown line key has no entries.
  [[nodiscard]] EntryIndex Count(LineKey line) const;
  [[nodiscard]] const std::string& EntryText(LineKey line, EntryIndex index) const;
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
