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
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "network/line_lists.h"
#include "network/network_model.h"
#include "network/strong_id.h"

namespace velquon {

// Widths that any route of a compiled network fits, at most six walks long: metres, minutes,
// transfers (at most five) and keys. The fast search packs a route's figures into these.
inline constexpr unsigned kPackedMetresBits = 28;
inline constexpr unsigned kPackedMinutesBits = 15;
inline constexpr unsigned kPackedTransfersBits = 3;
inline constexpr unsigned kPackedKeysBits = 18;
inline constexpr std::size_t kMaxChangePointsPerLine = 255;
inline constexpr std::size_t kMaxEntriesPerStation = 255;

// One line a rider can change to at a change point.
struct LineChange {
  std::int32_t lineKey = 0;  // as expanded; compared with the destination's line as a number
  EntryId target;            // first entry of that line holding the station; no id when none does
};

struct ChangePoint {
  EntryId entry;
  std::uint8_t changeCount = 0;
  std::vector<LineChange> changes;  // in the order the search tries them; changeCount of them
};

struct GraphEntry {
  StationId station;
  LineSlot line;
  EntryIndex index = 0;
  std::int32_t metresBefore = 0;  // from the first entry of the line to this one
  std::int32_t minutesBefore = 0;
};

struct GraphLine {
  LineKey key = 0;
  EntryId first;
  EntryIndex count = 0;
  std::vector<ChangePoint> changePoints;  // in list order
  std::string forwardKeys;                // the keys of entries 0 .. count - 1 back to back
  std::string backwardKeys;               // the same keys from count - 1 down to 0
  std::vector<std::uint32_t> keyStarts;   // keyStarts[i]: start of entry i's key; [count]: end
};

class StationGraph {
 public:
  [[nodiscard]] const GraphEntry& Entry(EntryId id) const { return entries_[id.index()]; }
  [[nodiscard]] const GraphLine& Line(LineSlot slot) const { return lines_[slot.index()]; }
  [[nodiscard]] const GraphLine& LineOf(EntryId id) const { return Line(Entry(id).line); }
  [[nodiscard]] LineKey LineKeyOf(EntryId id) const { return LineOf(id).key; }
  [[nodiscard]] std::size_t EntryCount() const { return entries_.size(); }
  [[nodiscard]] std::size_t LineCount() const { return lines_.size(); }
  [[nodiscard]] std::size_t StationCount() const { return network_->Stations().size(); }
  [[nodiscard]] const NetworkModel& Network() const { return *network_; }

  // The entries holding the station, in scan order: a query's start or destination candidates.
  [[nodiscard]] const std::vector<EntryId>& EntriesOf(StationId station) const {
    return network_->At(station).entries;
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
    const std::int32_t d = to.value() - from.value();
    return (d < 0 ? -d : d) + 1;
  }
  // Appends the keys of the walk, both ends included, in travel order.
  void AppendWalkKeys(EntryId from, EntryId to, std::string& path) const;

 private:
  friend std::optional<StationGraph> CompileStationGraph(const NetworkModel& network);

  const NetworkModel* network_ = nullptr;  // stations and their entries; outlives the graph
  std::vector<GraphEntry> entries_;        // numbered as the network numbers them
  std::vector<GraphLine> lines_;           // in fill order
};

// Compiles the line lists, or gives nothing when they lack a property the fast search builds on:
// every entry holds "}(", ")" and "|" in that order and its point key has no other "(" or ")";
// neighbouring entries of a list hold different keys; every entry but the last of its list has
// more than 0 metres and more than 0 minutes; six whole lines end to end fit the integer widths
// and the packed widths above; every change names a line that exists; no change point more changes, no line
// has more change points, and no station more entries, than the limits above. The graph reads the network's
// stations, which must outlive it.
[[nodiscard]] std::optional<StationGraph> CompileStationGraph(const NetworkModel& network);

}  // namespace velquon
