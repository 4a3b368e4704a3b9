#pragma once
// The eight line lists of the network: per line key, the station entries in the order they were
// appended. Filled once when the program starts, read-only afterwards.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velquon {

using LineKey = std::int16_t;   // 1, 2, 300, 3000, 4, 5, 8 or 90
using LinkCode = std::int32_t;  // 0, a line key, or one of 301, 3001, 3300
using EntryIndex = std::int16_t;

// The order in which the lists are filled from the network tables.
inline constexpr std::array<LineKey, 8> kFillOrder{1, 2, 300, 3000, 4, 5, 8, 90};
// The order of every scan over all lines (hover, route candidates); it decides route order.
inline constexpr std::array<LineKey, 8> kScanOrder{1, 2, 300, 4, 5, 3000, 90, 8};

struct StationEntry {
  std::string text;  // e.g. "西朗{}(300,510)1571|3"
  LinkCode linkCode = 0;
};

class LineLists {
 public:
  // Filling.
  void Append(LineKey line, std::string_view entryText);
  void SetLastLinkCode(LineKey line, LinkCode code);

  // Reading. Callers pass indexes 0 .. Count(line) - 1; an unknown line key has no entries.
  [[nodiscard]] EntryIndex Count(LineKey line) const;
  [[nodiscard]] const std::string& EntryText(LineKey line, EntryIndex index) const;
  [[nodiscard]] LinkCode LinkCodeAt(LineKey line, EntryIndex index) const;
  [[nodiscard]] const std::vector<StationEntry>& Entries(LineKey line) const;

  // The position of a line key in kFillOrder, or -1 for a number that keys no list (a link code
  // may name one).
  [[nodiscard]] static int SlotOf(std::int32_t line);

 private:
  std::array<std::vector<StationEntry>, kFillOrder.size()> lists_;
};

}  // namespace velquon
