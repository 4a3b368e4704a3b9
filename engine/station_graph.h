#pragma once
// The line lists compiled once into integer ids for the fast search: every entry knows its station,
// its line and the running totals of metres and minutes along its line, so a walk's figures are two
// subtractions; every change point has its link code expanded and the entry it leads to looked up;
// every line keeps its point keys written out in both directions, so a walk's keys are one append.
//
// The fast search relies on properties that make a route's figures add up walk by walk (see
// CompileStationGraph). A network without them gets no graph, and its queries are answered by the
// exhaustive search instead.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "network/line_lists.h"

namespace velquon {

using StationId = std::int16_t;  // stations numbered in scan order of their first entry
using EntryId = std::int16_t;    // entries of all lines numbered line by line in fill order
using LineSlot = std::int8_t;    // position of a line key in kFillOrder

// Widths that any route of a compiled network fits, at most six walks long: metres, minutes,
// transfers (at most five) and keys. The fast search packs a route's figures into these.
inline constexpr unsigned kPackedMetresBits = 28;
inline constexpr unsigned kPackedMinutesBits = 15;
inline constexpr unsigned kPackedTransfersBits = 3;
inline constexpr unsigned kPackedKeysBits = 18;
inline constexpr std::size_t kMaxChangePointsPerLine = 255;
inline constexpr std::size_t kMaxEntriesPerStation = 255;

// One line that a change point's link code names.
struct LineChange {
  std::int32_t lineKey = 0;  // as expanded; compared with the destination's line as a number
  EntryId target = -1;       // first entry of that line holding the station, -1 when none does
};

struct ChangePoint {
  EntryId entry = 0;
  std::uint8_t changeCount = 0;
  std::array<LineChange, 2> changes{};  // in the order of the expansion
};

struct GraphEntry {
  StationId station = -1;
  LineSlot line = 0;
  EntryIndex index = 0;
  std::int32_t metresBefore = 0;  // from the first entry of the line to this one
  std::int32_t minutesBefore = 0;
};

struct GraphLine {
  LineKey key = 0;
  EntryId first = 0;
  EntryIndex count = 0;
  std::vector<ChangePoint> changePoints;  // in list order
  std::string forwardKeys;                // the keys of entries 0 .. count - 1 back to back
  std::string backwardKeys;               // the same keys from count - 1 down to 0
  std::vector<std::uint32_t> keyStarts;   // keyStarts[i]: start of entry i's key; [count]: end
};

class StationGraph {
 public:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };

  [[nodiscard]] const GraphEntry& Entry(EntryId id) const { return entries_[static_cast<std::size_t>(id)]; }
  [[nodiscard]] const GraphLine& Line(LineSlot slot) const { return lines_[static_cast<std::size_t>(slot)]; }
  [[nodiscard]] const GraphLine& LineOf(EntryId id) const { return Line(Entry(id).line); }
  [[nodiscard]] LineKey LineKeyOf(EntryId id) const { return LineOf(id).key; }
  [[nodiscard]] std::size_t EntryCount() const { return entries_.size(); }
  [[nodiscard]] std::size_t StationCount() const { return stationKeys_.size(); }

  // The station whose point key is exactly key, or -1.
  [[nodiscard]] StationId FindStation(std::string_view key) const;
  [[nodiscard]] const std::string& StationKey(StationId station) const {
    return stationKeys_[static_cast<std::size_t>(station)];
  }
  // The entries holding the station, in scan order: a query's start or destination candidates.
  [[nodiscard]] const std::vector<EntryId>& EntriesOf(StationId station) const {
    return stationEntries_[static_cast<std::size_t>(station)];
  }

  // Figures of the walk between two entries of one line, either direction.
  [[nodiscard]] std::int32_t WalkMetres(EntryId from, EntryId to) const {
    const std::int32_t d = Entry(to).metresBefore - Entry(from).metresBefore;
    return d < 0 ? -d : d;
  }
  [[nodiscard]] std::int32_t WalkMinutes(EntryId from, EntryId to) const {
    const std::int32_t d = Entry(to).minutesBefore - Entry(from).minutesBefore;
    return d < 0 ? -d : d;
  }
  // Keys a walk writes: one per entry passed, both ends included.
  [[nodiscard]] std::int32_t WalkKeys(EntryId from, EntryId to) const {
    const std::int32_t d = to - from;
    return (d < 0 ? -d : d) + 1;
  }
  // Appends the keys of the walk, both ends included, in travel order.
  void AppendWalkKeys(EntryId from, EntryId to, std::string& path) const;

  // True when lines hold exactly the entries and link codes this graph was compiled from.
  [[nodiscard]] bool CompiledFrom(const LineLists& lines) const;

 private:
  friend std::optional<StationGraph> CompileStationGraph(const LineLists& lines);

  std::vector<GraphEntry> entries_;
  std::vector<GraphLine> lines_;  // in fill order
  std::vector<std::string> stationKeys_;
  std::unordered_map<std::string, StationId, KeyHash, std::equal_to<>> stationOfKey_;
  std::vector<std::vector<EntryId>> stationEntries_;
  std::array<std::vector<StationEntry>, kFillOrder.size()> source_;  // as compiled, in fill order
};

// Compiles the line lists, or gives nothing when they lack a property the fast search builds on:
// every entry holds "}(", ")" and "|" in that order and its point key has no other "(" or ")";
// neighbouring entries of a list hold different keys; every entry but the last of its list has
// more than 0 metres and more than 0 minutes; six whole lines end to end fit the integer widths
// and the packed widths above; every link code names lines that exist; no line has more change
// points, and no station more entries, than the limits above.
[[nodiscard]] std::optional<StationGraph> CompileStationGraph(const LineLists& lines);

}  // namespace velquon
