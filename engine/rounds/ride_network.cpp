/*
 * Turns a loaded network into the flat arrays that the route search reads. One function copies the
 * model into a plain description, and the other checks that description and builds the network
 * from it, or gives nothing at the first value it refuses. The build runs in passes that depend on
 * each other: entries with running totals come first, then the steps by change or walk out of each
 * entry, then each station's entries in scan order. Steps and station entries are each kept in one
 * array with a second array of offsets, so a lookup is a slice between two neighbouring offsets.
 */
#include "engine/rounds/ride_network.h"

#include <algorithm>
#include <limits>

namespace velquon {

// Lines are written in slot order, so a line's position in the description is its slot. The change
// lines of an entry and the scan order refer to lines by that number, so the order must not be
// altered here.
RideNetworkInput RideNetworkInputOf(const NetworkModel& network) {
  RideNetworkInput description;
  description.stationCount = network.Stations().size();
  const LineLists& lists = network.Lines();
  for (std::size_t slot = 0; slot < lists.FillOrder().size(); ++slot) {
    std::vector<DescribedEntry>& line = description.lines.emplace_back();
    for (const Entry& entry : network.EntriesOf(LineSlot(static_cast<LineSlot::Value>(slot)))) {
      line.push_back({entry.station, entry.metresToNext, entry.minutesToNext, entry.changeLines});
    }
  }
  for (const LineKey key : lists.ScanOrder()) description.scanOrder.push_back(network.SlotOf(key));
  for (const WalkLink& walk : network.Walks())
    description.walks.push_back({walk.from, walk.to, walk.metres, walk.minutes});
  const ChangeCostsInfo& costs = network.ChangeCosts();
  description.changeMetres = costs.metres;
  description.changeStops = costs.stops;
  for (const std::int32_t minutes : costs.minutesAt)
    description.changeMinutesAt.push_back(static_cast<std::int16_t>(minutes));
  return description;
}

std::optional<RideNetwork> CompileRideNetwork(const RideNetworkInput& description) {
  const std::size_t lineCount = description.lines.size();
  std::size_t entryCount = 0;
  for (const std::vector<DescribedEntry>& line : description.lines) entryCount += line.size();
  // Checked before any id is made, because the casts below narrow sizes to the id types and an
  // oversized count would wrap into a wrong id.
  if (entryCount > static_cast<std::size_t>(std::numeric_limits<EntryId::Value>::max()) ||
      description.stationCount > static_cast<std::size_t>(std::numeric_limits<StationId::Value>::max()) ||
      lineCount > static_cast<std::size_t>(std::numeric_limits<LineSlot::Value>::max())) {
    return std::nullopt;
  }

  RideNetwork ride;
  // The change minutes are either left out altogether, and then each change takes 0 minutes, or
  // given once per station, since they are looked up by station index below.
  if ((!description.changeMinutesAt.empty() &&
       description.changeMinutesAt.size() != description.stationCount) ||
      description.changeMetres < 0 || description.changeStops < 0 ||
      std::any_of(description.changeMinutesAt.begin(), description.changeMinutesAt.end(),
                  [](std::int16_t m) { return m < 0; }))
    return std::nullopt;
  ride.walks_ = description.walks;
  ride.changeMetres_ = description.changeMetres;
  ride.changeStops_ = description.changeStops;
  ride.entries_.reserve(entryCount);
  for (std::size_t slot = 0; slot < lineCount; ++slot) {
    const std::vector<DescribedEntry>& entries = description.lines[slot];
    RideLine line;
    line.first = EntryId(static_cast<EntryId::Value>(ride.entries_.size()));
    line.count = static_cast<std::int32_t>(entries.size());
    std::int64_t metres = 0;
    std::int64_t minutes = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const DescribedEntry& entry = entries[i];
      if (!entry.station.valid() || entry.station.index() >= description.stationCount) return std::nullopt;
      // Only neighbouring entries must differ: a line may come back to a station later, and then
      // has several entries there.
      if (i > 0 && entries[i - 1].station == entry.station) return std::nullopt;
      // The totals are stored before this entry's own hop is added, so they measure from the
      // line's first entry: hops of 700 and 900 metres give 0, 700 and 1600. A ride's length is
      // then the difference of two entries' totals.
      ride.entries_.push_back({entry.station, LineSlot(static_cast<LineSlot::Value>(slot)),
                               static_cast<std::int32_t>(i), static_cast<std::int32_t>(metres),
                               static_cast<std::int32_t>(minutes)});
      // The last entry has no next one, so its hop values are neither checked nor added.
      if (i + 1 < entries.size()) {
        if (entry.metresToNext <= 0 || entry.minutesToNext <= 0) return std::nullopt;
        metres += entry.metresToNext;
        minutes += entry.minutesToNext;
        if (metres > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
      }
    }
    ride.longestMetres_ = std::max(ride.longestMetres_, metres);
    ride.longestMinutes_ = std::max(ride.longestMinutes_, minutes);
    ride.longestCount_ = std::max<std::int64_t>(ride.longestCount_, line.count);
    ride.lines_.push_back(std::move(line));
  }

  // Per station, the first entry of each line there, in slot order: where a change or a walk leads.
  std::vector<std::vector<EntryId>> firstEntries(description.stationCount);
  // Lines are read one after another, so a line's entries at a station arrive together and
  // comparing with the last one kept is enough. A line calling at A, B, A leaves only its first A
  // in A's list.
  for (const RideLine& line : ride.lines_) {
    for (std::int32_t i = 0; i < line.count; ++i) {
      const EntryId id(static_cast<EntryId::Value>(line.first.value() + i));
      std::vector<EntryId>& at = firstEntries[ride.entries_[id.index()].station.index()];
      if (at.empty() || ride.entries_[at.back().index()].line != ride.entries_[id.index()].line)
        at.push_back(id);
    }
  }
  // Walks are checked before the steps are built, because that pass indexes stations by their ends
  // and narrows their minutes to 16 bits.
  for (const DescribedWalk& walk : description.walks) {
    if (!walk.from.valid() || !walk.to.valid() || walk.from.index() >= description.stationCount ||
        walk.to.index() >= description.stationCount || walk.from == walk.to || walk.metres <= 0 ||
        walk.minutes <= 0 || walk.minutes > std::numeric_limits<std::int16_t>::max()) {
      return std::nullopt;
    }
    ride.longestWalkMetres_ = std::max<std::int64_t>(ride.longestWalkMetres_, walk.metres);
    ride.longestWalkMinutes_ = std::max<std::int64_t>(ride.longestWalkMinutes_, walk.minutes);
  }

  // A change leads to the first entry of the other line that holds the station, as a search that
  // looks the station up on that line finds it; a line without it gives no step.
  ride.stepBegin_.reserve(entryCount + 1);
  // Entry e's steps run from stepBegin_[e] up to stepBegin_[e + 1]. Three entries with 2, 0 and 3
  // steps give the offsets 0, 2, 2, 5.
  for (std::size_t slot = 0; slot < lineCount; ++slot) {
    RideLine& line = ride.lines_[slot];
    const std::vector<DescribedEntry>& entries = description.lines[slot];
    for (std::size_t i = 0; i < entries.size(); ++i) {
      ride.stepBegin_.push_back(static_cast<std::uint32_t>(ride.steps_.size()));
      const EntryId from(static_cast<EntryId::Value>(line.first.value() + static_cast<int>(i)));
      for (const LineSlot other : entries[i].changeLines) {
        if (!other.valid() || other.index() >= lineCount) return std::nullopt;
        const std::vector<DescribedEntry>& otherEntries = description.lines[other.index()];
        const auto at = std::find_if(otherEntries.begin(), otherEntries.end(), [&](const DescribedEntry& e) {
          return e.station == entries[i].station;
        });
        if (at == otherEntries.end()) continue;
        // Works for a line with a higher slot too, since the first pass has already set the first
        // entry of every line.
        const EntryId to(static_cast<EntryId::Value>(ride.lines_[other.index()].first.value() +
                                                     (at - otherEntries.begin())));
        const std::int16_t minutes = description.changeMinutesAt.empty()
                                         ? std::int16_t{0}
                                         : description.changeMinutesAt[entries[i].station.index()];
        ride.longestChangeMinutes_ = std::max<std::int64_t>(ride.longestChangeMinutes_, minutes);
        // The step itself carries 0 metres for a change; the network's change metres are held
        // once, in changeMetres_.
        ride.steps_.push_back({from, to, other, 0, minutes});
      }
      const StationId here = entries[i].station;
      // A walk can be taken from either end, so one described walk gives steps at both of its
      // stations, to each line that calls at the other one.
      for (const DescribedWalk& walk : description.walks) {
        if (walk.from != here && walk.to != here) continue;
        const StationId there = walk.from == here ? walk.to : walk.from;
        for (const EntryId to : firstEntries[there.index()]) {
          ride.steps_.push_back({from, to, ride.entries_[to.index()].line, walk.metres,
                                 static_cast<std::int16_t>(walk.minutes), true});
        }
      }
      // Steps were added since this entry's offset was pushed, so it is a change point. Positions
      // count from the line's start and come out in rising order.
      if (ride.steps_.size() > ride.stepBegin_.back())
        line.changePoints.push_back(static_cast<std::int32_t>(i));
    }
  }
  // The closing offset gives the last entry an end to its slice.
  ride.stepBegin_.push_back(static_cast<std::uint32_t>(ride.steps_.size()));

  // Candidates: lines in scan order, each from its first entry.
  std::vector<std::vector<EntryId>> byStation(description.stationCount);
  // This order settles ties, since the engine keeps the earliest of equal candidates. Unlike the
  // targets of changes and walks, a station that a line visits twice gets both entries here, and a
  // line left out of the scan order gives no candidates.
  for (const LineSlot slot : description.scanOrder) {
    if (!slot.valid() || slot.index() >= lineCount) return std::nullopt;
    const RideLine& line = ride.lines_[slot.index()];
    for (std::int32_t i = 0; i < line.count; ++i) {
      const EntryId id(static_cast<EntryId::Value>(line.first.value() + i));
      byStation[ride.entries_[id.index()].station.index()].push_back(id);
    }
  }
  ride.stationBegin_.reserve(description.stationCount + 1);
  // A station without entries still pushes its offset, which gives it an empty slice and keeps the
  // offsets aligned with station indexes.
  for (const std::vector<EntryId>& entries : byStation) {
    ride.stationBegin_.push_back(static_cast<std::uint32_t>(ride.stationEntries_.size()));
    ride.stationEntries_.insert(ride.stationEntries_.end(), entries.begin(), entries.end());
  }
  ride.stationBegin_.push_back(static_cast<std::uint32_t>(ride.stationEntries_.size()));
  return ride;
}

}  // namespace velquon
