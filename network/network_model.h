#pragma once
// The network as its users see it, built once from the line lists: every station once, with its
// name, point key, position, the lines that hold it and its reading; every entry of every line,
// with its station; and the look-ups the engine, the window and the front end share.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "network/line_lists.h"
#include "network/strong_id.h"

namespace velquon {

struct Station {
  StationId id;
  std::string name;
  std::string key;  // "(x,y)"
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::vector<EntryId> entries;  // the entries holding it, in scan order
  std::vector<LineKey> lines;    // the line of each of those entries
  std::string pinyin;            // its reading without tones, "xichang"; empty when unknown
  std::string initials;          // the first letter of each syllable, "xc"
};

struct Entry {
  EntryId id;
  StationId station;
  LineSlot slot;
  LineKey line = 0;
  EntryIndex index = 0;  // in its line's list
  // The hop to the next entry of the list; the last entry of a line has 0 and 0.
  std::int32_t metresToNext = 0;
  std::int16_t minutesToNext = 0;
  // The other lines a rider can change to at this entry's station, in the order the search tries
  // them; empty where the station is on this line alone.
  std::vector<LineSlot> changeLines;
};

class NetworkModel {
 public:
  explicit NetworkModel(LineLists lines);
  // Its look-ups hold views of its own texts: a copy would point into the original.
  NetworkModel(const NetworkModel&) = delete;
  NetworkModel& operator=(const NetworkModel&) = delete;
  NetworkModel(NetworkModel&&) noexcept = default;
  NetworkModel& operator=(NetworkModel&&) noexcept = default;
  ~NetworkModel() = default;

  [[nodiscard]] const LineLists& Lines() const { return lines_; }

  // Stations in scan order of their first entry: lines in kScanOrder, each from its index 0.
  [[nodiscard]] std::span<const Station> Stations() const { return stations_; }
  [[nodiscard]] const Station& At(StationId id) const { return stations_[id.index()]; }
  // Entries of all lines, line by line in fill order.
  [[nodiscard]] std::span<const Entry> Entries() const { return entries_; }
  [[nodiscard]] const Entry& At(EntryId id) const { return entries_[id.index()]; }
  [[nodiscard]] const std::string& TextOf(EntryId id) const;
  // The entries of one line, in list order.
  [[nodiscard]] std::span<const Entry> EntriesOf(LineSlot slot) const;

  // The station whose point key is exactly key, or nullptr.
  [[nodiscard]] const Station* FindByKey(std::string_view key) const;
  // The first station in station order named exactly name, or nullptr.
  [[nodiscard]] const Station* FindByName(std::string_view name) const;

  // The first station, in station order, within halfWidth and halfHeight of the point (bounds
  // included), or nullptr: the station under the pointer, with the hover dot as hit box. It is the
  // station of the first entry in scan order that the box holds.
  [[nodiscard]] const Station* StationNear(double x, double y, double halfWidth, double halfHeight) const;

  // The first entry of the line holding the station, or no id.
  [[nodiscard]] EntryId FirstEntryOn(LineKey line, StationId station) const;

  // True when station b is the entry just before or just after the first entry of station a in
  // the line's list (where a line passes a twice, only its first pass counts); a station the line
  // does not hold has no neighbours on it.
  [[nodiscard]] bool AreNeighboursOnLine(LineKey line, StationId a, StationId b) const;

  // The line's position in kFillOrder, or no slot for a number that keys no list.
  [[nodiscard]] static LineSlot SlotOf(std::int32_t line);

 private:
  LineLists lines_;
  std::vector<Station> stations_;
  std::vector<Entry> entries_;
  std::array<EntryId, kFillOrder.size()> firstOfLine_{};   // the line's entry 0 (or where it would be)
  std::unordered_map<std::string_view, StationId> byKey_;  // views of the stations' own keys
};

}  // namespace velquon
