#pragma once
// The network as the route engine rides it: lines as runs of entries with running totals of metres,
// minutes and entries passed, every change point with the entries its changes lead to, and every
// station with its entries in the order a query takes them as candidates. Built once from the
// network model (or from a plain description, for generated networks) and read-only afterwards.
//
// A change is a step from an entry to the first entry of another line that holds the same station.
// A walk is a change of line on foot: a step from an entry at one end of a walking link to the
// first entry of every line at the other end (the line left too, where it calls there), with the
// link's metres and minutes, which every sum of the engine adds. At an entry its changes come
// first, then its walks, in the order the network lists the links, each onto the lines in slot
// order.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "network/network_model.h"
#include "network/strong_id.h"

namespace velquon {

// One entry of a line, as a plain description gives it.
struct DescribedEntry {
  StationId station;
  std::int32_t metresToNext = 0;  // the last entry of a line: 0
  std::int16_t minutesToNext = 0;
  std::vector<LineSlot> changeLines;  // in the order a search tries them
};

// A walking link, taken either way.
struct DescribedWalk {
  StationId from;
  StationId to;
  std::int32_t metres = 0;
  std::int32_t minutes = 0;
};

// A network by its lines, in slot order, its walking links, and the order in which a query scans the lines
// for a station's entries.
struct RideNetworkInput {
  std::size_t stationCount = 0;
  std::vector<std::vector<DescribedEntry>> lines;
  std::vector<LineSlot> scanOrder;
  std::vector<DescribedWalk> walks;
  // What a change costs (network_model.h's ChangeCostsInfo): its minutes per station (none: 0
  // everywhere), and what every change, also one on foot, is worth in metres and stops.
  std::vector<std::int16_t> changeMinutesAt;
  std::int32_t changeMetres = 0;
  std::int32_t changeStops = 0;
};

// The network model's lines as a description.
[[nodiscard]] RideNetworkInput RideNetworkInputOf(const NetworkModel& network);

struct RideEntry {
  StationId station;
  LineSlot line;
  std::int32_t index = 0;          // in its line
  std::int32_t metresBefore = 0;   // from the line's first entry
  std::int32_t minutesBefore = 0;  // from the line's first entry
};

struct ChangeStep {
  EntryId from;  // the change point
  EntryId to;    // the first entry of the other line holding the station
  LineSlot line;
  std::int32_t metres = 0;   // the step's own length: 0 for a change of line at one station
  std::int16_t minutes = 0;  // a walk's, or the station's change minutes
  bool walk = false;         // to another station, on foot
};

struct RideLine {
  EntryId first;
  std::int32_t count = 0;
  std::vector<std::int32_t> changePoints;  // entries of the line with a change, in list order
};

class RideNetwork {
 public:
  [[nodiscard]] std::size_t StationCount() const { return stationBegin_.size() - 1; }
  [[nodiscard]] std::size_t EntryCount() const { return entries_.size(); }
  [[nodiscard]] std::size_t LineCount() const { return lines_.size(); }
  [[nodiscard]] const RideEntry& Entry(EntryId id) const { return entries_[id.index()]; }
  [[nodiscard]] const RideLine& Line(LineSlot slot) const { return lines_[slot.index()]; }
  [[nodiscard]] std::span<const RideLine> Lines() const { return lines_; }
  [[nodiscard]] std::span<const ChangeStep> Steps() const { return steps_; }
  // The changes at an entry, in the order a search tries them; empty where it has none.
  [[nodiscard]] std::span<const ChangeStep> StepsAt(EntryId id) const {
    return std::span<const ChangeStep>(steps_).subspan(stepBegin_[id.index()],
                                                       stepBegin_[id.index() + 1] - stepBegin_[id.index()]);
  }
  // A query's candidates at a station: its entries in scan order.
  [[nodiscard]] std::span<const EntryId> EntriesOf(StationId station) const {
    return std::span<const EntryId>(stationEntries_)
        .subspan(stationBegin_[station.index()],
                 stationBegin_[station.index() + 1] - stationBegin_[station.index()]);
  }
  [[nodiscard]] EntryId EntryAt(LineSlot line, std::int32_t index) const {
    return EntryId(static_cast<EntryId::Value>(Line(line).first.value() + index));
  }
  // The longest line's metres, minutes and entries: what bounds a route's figures.
  [[nodiscard]] std::int64_t LongestMetres() const { return longestMetres_; }
  [[nodiscard]] std::int64_t LongestMinutes() const { return longestMinutes_; }
  [[nodiscard]] std::int64_t LongestCount() const { return longestCount_; }
  // The longest walk's metres and minutes; 0 on a network without walks.
  [[nodiscard]] std::int64_t LongestWalkMetres() const { return longestWalkMetres_; }
  [[nodiscard]] std::int64_t LongestWalkMinutes() const { return longestWalkMinutes_; }
  [[nodiscard]] bool HasWalks() const { return longestWalkMetres_ > 0; }
  // The walking links, in the network's order.
  [[nodiscard]] std::span<const DescribedWalk> Walks() const { return walks_; }
  // What every change is worth in metres and in stops when routes are compared; the longest
  // change at a station in minutes.
  [[nodiscard]] std::int32_t ChangeMetres() const { return changeMetres_; }
  [[nodiscard]] std::int32_t ChangeStops() const { return changeStops_; }
  [[nodiscard]] std::int64_t LongestChangeMinutes() const { return longestChangeMinutes_; }

 private:
  friend std::optional<RideNetwork> CompileRideNetwork(const RideNetworkInput& description);

  std::vector<RideEntry> entries_;  // line by line in slot order, as the network model numbers them
  std::vector<RideLine> lines_;
  std::vector<ChangeStep> steps_;            // by entry, each entry's in its search order
  std::vector<std::uint32_t> stepBegin_;     // per entry, then one past the last
  std::vector<EntryId> stationEntries_;      // by station, each station's in scan order
  std::vector<std::uint32_t> stationBegin_;  // per station, then one past the last
  std::vector<DescribedWalk> walks_;
  std::int64_t longestMetres_ = 0;
  std::int64_t longestMinutes_ = 0;
  std::int64_t longestCount_ = 0;
  std::int64_t longestWalkMetres_ = 0;
  std::int64_t longestWalkMinutes_ = 0;
  std::int32_t changeMetres_ = 0;
  std::int32_t changeStops_ = 0;
  std::int64_t longestChangeMinutes_ = 0;
};

// Nothing when the description breaks what the engine's sums rely on: every hop but a line's last
// has more than 0 metres and more than 0 minutes (so no route between two stations sums to 0),
// neighbouring entries of a line are different stations (a station twice in a row marks a change),
// ids fit their widths, every change names a line that exists and every walk joins two different
// stations with more than 0 metres and more than 0 minutes (at most 32767).
[[nodiscard]] std::optional<RideNetwork> CompileRideNetwork(const RideNetworkInput& description);

}  // namespace velquon
