#include "network/line_lists.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace velquon {

int LineLists::SlotOf(std::int32_t line) {
  const auto* it = std::find(kFillOrder.begin(), kFillOrder.end(), line);
  return it == kFillOrder.end() ? -1 : static_cast<int>(it - kFillOrder.begin());
}

std::uint64_t LineLists::NextRevision() {
  static std::atomic<std::uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// The lists left behind are empty, so they get a revision of their own.
LineLists::LineLists(LineLists&& other) noexcept
    : lists_(std::move(other.lists_)), revision_(other.revision_) {
  for (std::vector<StationEntry>& list : other.lists_) list.clear();
  other.revision_ = NextRevision();
}

LineLists& LineLists::operator=(LineLists&& other) noexcept {
  if (this != &other) {
    lists_ = std::move(other.lists_);
    revision_ = other.revision_;
    for (std::vector<StationEntry>& list : other.lists_) list.clear();
    other.revision_ = NextRevision();
  }
  return *this;
}

void LineLists::Append(LineKey line, std::string_view entryText) {
  const int slot = SlotOf(line);
  if (slot >= 0) {
    lists_[slot].push_back(StationEntry{std::string(entryText), 0});
    revision_ = NextRevision();
  }
}

void LineLists::SetLastLinkCode(LineKey line, LinkCode code) {
  const int slot = SlotOf(line);
  if (slot >= 0 && !lists_[slot].empty()) {
    lists_[slot].back().linkCode = code;
    revision_ = NextRevision();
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
