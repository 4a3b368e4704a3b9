#include "network/line_lists.h"

#include <algorithm>

namespace velquon {

int LineLists::SlotOf(std::int32_t line) {
  const auto* it = std::find(kFillOrder.begin(), kFillOrder.end(), line);
  return it == kFillOrder.end() ? -1 : static_cast<int>(it - kFillOrder.begin());
}

void LineLists::Append(LineKey line, std::string_view entryText) {
  const int slot = SlotOf(line);
  if (slot >= 0) {
    lists_[slot].push_back(StationEntry{std::string(entryText), 0});
  }
}

void LineLists::SetLastLinkCode(LineKey line, LinkCode code) {
  const int slot = SlotOf(line);
  if (slot >= 0 && !lists_[slot].empty()) {
    lists_[slot].back().linkCode = code;
  }
}

const std::vector<StationEntry>& LineLists::Entries(LineKey line) const {
  static const std::vector<StationEntry> kNone;
  const int slot = SlotOf(line);
  return slot < 0 ? kNone : lists_[slot];
}

EntryIndex LineLists::Count(LineKey line) const {
  return static_cast<EntryIndex>(Entries(line).size());
}

const std::string& LineLists::EntryText(LineKey line, EntryIndex index) const {
  return Entries(line)[static_cast<std::size_t>(index)].text;
}

LinkCode LineLists::LinkCodeAt(LineKey line, EntryIndex index) const {
  return Entries(line)[static_cast<std::size_t>(index)].linkCode;
}

}  // namespace velquon
