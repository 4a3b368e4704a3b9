#include "network/network_model.h"

#include <algorithm>
#include <cstdlib>

#include "network/entry_fields.h"
#include "network/link_code.h"
#include "network/station_readings.h"

namespace velquon {

namespace {

EntryId Offset(EntryId first, std::size_t index) {
  return EntryId(static_cast<EntryId::Value>(first.value() + static_cast<int>(index)));
}

}  // namespace

LineSlot NetworkModel::SlotOf(std::int32_t line) {
  const auto* it = std::find(kFillOrder.begin(), kFillOrder.end(), line);
  return it == kFillOrder.end() ? LineSlot()
                                : LineSlot(static_cast<LineSlot::Value>(it - kFillOrder.begin()));
}

NetworkModel::NetworkModel(LineLists lines) : lines_(std::move(lines)) {
  for (std::size_t slot = 0; slot < kFillOrder.size(); ++slot) {
    const LineKey line = kFillOrder[slot];
    firstOfLine_[slot] = EntryId(static_cast<EntryId::Value>(entries_.size()));
    const std::vector<StationEntry>& list = lines_.Entries(line);
    for (std::size_t i = 0; i < list.size(); ++i) {
      Entry entry;
      entry.id = Offset(firstOfLine_[slot], i);
      entry.slot = LineSlot(static_cast<LineSlot::Value>(slot));
      entry.line = line;
      entry.index = static_cast<EntryIndex>(i);
      entry.metresToNext = EntryMetres(list[i].text);
      entry.minutesToNext = static_cast<std::int16_t>(EntryMinutes(list[i].text));
      if (list[i].linkCode > 0) {
        for (const std::int32_t other : ExpandLinkCode(list[i].linkCode)) {
          if (const LineSlot otherSlot = SlotOf(other); otherSlot.valid())
            entry.changeLines.push_back(otherSlot);
        }
      }
      entries_.push_back(std::move(entry));
    }
  }
  // Stations are numbered as the scan over all lines first meets them.
  std::unordered_map<std::string, StationId> seen;
  for (const LineKey line : kScanOrder) {
    const LineSlot slot = SlotOf(line);
    for (const Entry& entry : EntriesOf(slot)) {
      const std::string& text = lines_.EntryText(line, entry.index);
      const std::string_view key = EntryPointKey(text);
      auto [it, added] =
          seen.try_emplace(std::string(key), StationId(static_cast<StationId::Value>(stations_.size())));
      if (added) {
        Station station;
        station.id = it->second;
        station.name = EntryName(text);
        station.key = key;
        station.x = EntryX(text);
        station.y = EntryY(text);
        if (const StationReading* reading = FindReading(station.name)) {
          station.pinyin = FullPinyin(reading->syllables);
          station.initials = PinyinInitials(reading->syllables);
        }
        stations_.push_back(std::move(station));
      }
      Station& station = stations_[it->second.index()];
      station.entries.push_back(entry.id);
      station.lines.push_back(line);
      entries_[entry.id.index()].station = station.id;
    }
  }
  for (const Station& station : stations_) byKey_.emplace(station.key, station.id);
}

const std::string& NetworkModel::TextOf(EntryId id) const {
  const Entry& entry = At(id);
  return lines_.EntryText(entry.line, entry.index);
}

std::span<const Entry> NetworkModel::EntriesOf(LineSlot slot) const {
  if (!slot.valid()) return {};
  const LineKey line = kFillOrder[slot.index()];
  return std::span<const Entry>(entries_).subspan(firstOfLine_[slot.index()].index(),
                                                  lines_.Entries(line).size());
}

const Station* NetworkModel::FindByKey(std::string_view key) const {
  const auto it = byKey_.find(key);
  return it == byKey_.end() ? nullptr : &stations_[it->second.index()];
}

const Station* NetworkModel::FindByName(std::string_view name) const {
  const auto it =
      std::find_if(stations_.begin(), stations_.end(), [&](const Station& s) { return s.name == name; });
  return it == stations_.end() ? nullptr : &*it;
}

const Station* NetworkModel::StationNear(double x, double y, double halfWidth, double halfHeight) const {
  for (const Station& station : stations_) {
    // y is read only when x is inside the box: most stations are rejected on x alone.
    if (x < station.x - halfWidth || x > station.x + halfWidth) continue;
    if (y < station.y - halfHeight || y > station.y + halfHeight) continue;
    return &station;
  }
  return nullptr;
}

EntryId NetworkModel::FirstEntryOn(LineKey line, StationId station) const {
  for (const Entry& entry : EntriesOf(SlotOf(line))) {
    if (entry.station == station) return entry.id;
  }
  return EntryId();
}

bool NetworkModel::AreNeighboursOnLine(LineKey line, StationId a, StationId b) const {
  const EntryId first = FirstEntryOn(line, a);
  if (!first.valid()) return false;
  const std::span<const Entry> list = EntriesOf(SlotOf(line));
  const std::size_t at = first.index() - list.front().id.index();
  if (at > 0 && list[at - 1].station == b) return true;
  return at + 1 < list.size() && list[at + 1].station == b;
}

}  // namespace velquon
