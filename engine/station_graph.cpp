#include "engine/station_graph.h"

#include <cstdint>
#include <limits>

#include "network/entry_fields.h"
#include "network/station_lookup.h"

namespace velquon {

namespace {

// The marks a walk and a key rely on stand in order, and the key holds no other bracket, so that
// the transfer count of a path sees exactly the keys written into it.
bool IsWellFormed(std::string_view entry) {
  const std::size_t s = entry.find("}(");
  if (s == std::string_view::npos) return false;
  const std::size_t r = entry.find(')');
  const std::size_t v = entry.find('|');
  if (r == std::string_view::npos || v == std::string_view::npos) return false;
  if (!(s + 1 < r && r < v)) return false;
  return entry.substr(s + 2, r - s - 2).find('(') == std::string_view::npos;
}

}  // namespace

void StationGraph::AppendWalkKeys(EntryId from, EntryId to, std::string& path) const {
  const GraphLine& line = LineOf(from);
  const auto lo = static_cast<std::size_t>(Entry(from < to ? from : to).index);
  const auto hi = static_cast<std::size_t>(Entry(from < to ? to : from).index);
  const std::size_t begin = line.keyStarts[lo];
  const std::size_t end = line.keyStarts[hi + 1];
  if (from <= to) {
    path.append(line.forwardKeys, begin, end - begin);
  } else {
    // Key i ends at keyStarts[i + 1] forwards, so backwards it starts at total - keyStarts[i + 1].
    const std::size_t total = line.forwardKeys.size();
    path.append(line.backwardKeys, total - end, end - begin);
  }
}

std::optional<StationGraph> CompileStationGraph(const NetworkModel& network) {
  const LineLists& lines = network.Lines();
  StationGraph graph;
  graph.network_ = &network;
  std::int64_t longestMetres = 0;
  std::int64_t longestMinutes = 0;
  std::size_t entryCount = 0;
  for (const LineKey key : lines.FillOrder()) entryCount += lines.Entries(key).size();
  if (entryCount > static_cast<std::size_t>(std::numeric_limits<EntryId::Value>::max())) return std::nullopt;

  for (std::size_t slot = 0; slot < lines.FillOrder().size(); ++slot) {
    const LineKey key = lines.FillOrder()[slot];
    const std::vector<StationEntry>& entries = lines.Entries(key);
    GraphLine line;
    line.key = key;
    line.first = EntryId(static_cast<EntryId::Value>(graph.entries_.size()));
    line.count = static_cast<EntryIndex>(entries.size());
    std::int64_t metres = 0;
    std::int64_t minutes = 0;
    std::vector<std::string_view> keys;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const std::string& text = entries[i].text;
      if (!IsWellFormed(text)) return std::nullopt;
      const std::string_view pointKey = EntryPointKey(text);
      if (!keys.empty() && keys.back() == pointKey) return std::nullopt;
      keys.push_back(pointKey);
      GraphEntry entry;
      entry.station = network.Entries()[graph.entries_.size()].station;
      entry.line = LineSlot(static_cast<LineSlot::Value>(slot));
      entry.index = static_cast<EntryIndex>(i);
      entry.metresBefore = static_cast<std::int32_t>(metres);
      entry.minutesBefore = static_cast<std::int32_t>(minutes);
      graph.entries_.push_back(entry);
      if (i + 1 < entries.size()) {
        // Every step has a length, so no route between two different stations sums to 0.
        const std::int32_t stepMetres = EntryMetres(text);
        const std::int32_t stepMinutes = EntryMinutes(text);
        if (stepMetres <= 0 || stepMinutes <= 0) return std::nullopt;
        metres += stepMetres;
        minutes += stepMinutes;
        if (metres > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
      }
    }
    longestMetres = std::max(longestMetres, metres);
    longestMinutes = std::max(longestMinutes, minutes);
    line.keyStarts.reserve(keys.size() + 1);
    for (const std::string_view k : keys) {
      line.keyStarts.push_back(static_cast<std::uint32_t>(line.forwardKeys.size()));
      line.forwardKeys.append(k);
    }
    line.keyStarts.push_back(static_cast<std::uint32_t>(line.forwardKeys.size()));
    for (std::size_t k = keys.size(); k-- > 0;) line.backwardKeys.append(keys[k]);
    graph.lines_.push_back(std::move(line));
  }
  // A route is at most six walks, each no longer than a whole line: with these bounds no sum of
  // the search wraps, so the figures add up walk by walk exactly as the search adds them.
  constexpr std::int64_t kWalksPerRoute = 6;
  std::int64_t longestCount = 0;
  for (const GraphLine& line : graph.lines_) longestCount = std::max<std::int64_t>(longestCount, line.count);
  if (longestMetres * kWalksPerRoute >= (std::int64_t{1} << kPackedMetresBits) ||
      longestMinutes * kWalksPerRoute > std::numeric_limits<std::int16_t>::max() ||
      longestMinutes * kWalksPerRoute >= (std::int64_t{1} << kPackedMinutesBits) ||
      longestCount * kWalksPerRoute >= (std::int64_t{1} << kPackedKeysBits)) {
    return std::nullopt;
  }

  for (GraphLine& line : graph.lines_) {
    for (EntryIndex i = 0; i < line.count; ++i) {
      const std::span<const LineKey> changes = lines.ChangeLinesAt(line.key, i);
      if (changes.empty()) continue;
      ChangePoint point;
      point.entry = EntryId(static_cast<EntryId::Value>(line.first.value() + i));
      const std::string_view pointKey = EntryPointKey(lines.EntryText(line.key, i));
      for (const LineKey next : changes) {
        LineChange& change = point.changes.emplace_back();
        change.lineKey = next;
        // A code naming no list is handed to the look-up as a 16-bit key by the search; rather than
        // follow that conversion, such a network is left to the exhaustive search.
        const LineSlot slot = network.SlotOf(next);
        if (!slot.valid()) return std::nullopt;
        const EntryIndex found = FindStationByPoint(lines, next, pointKey);
        if (found >= 0)
          change.target = EntryId(static_cast<EntryId::Value>(graph.Line(slot).first.value() + found));
      }
      // The fast search records which change a route took in one byte.
      if (point.changes.size() > std::numeric_limits<std::uint8_t>::max()) return std::nullopt;
      point.changeCount = static_cast<std::uint8_t>(point.changes.size());
      line.changePoints.push_back(std::move(point));
    }
    // The fast search records a route's change point and candidates in one byte each.
    if (line.changePoints.size() > kMaxChangePointsPerLine) return std::nullopt;
  }
  for (const Station& station : network.Stations()) {
    if (station.entries.size() > kMaxEntriesPerStation) return std::nullopt;
  }
  return graph;
}

}  // namespace velquon
