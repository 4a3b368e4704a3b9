/*
 * Builds the in-memory network from hand-made line lists or from a description, then answers
 * look-ups on it. Both constructors fill the line lists first and call Build, which lays every
 * line's entries end to end in one array and numbers each station when the scan first meets it.
 * Entry, station and slot ids are positions in those arrays, so nothing may be reordered
 * afterwards. The description's fares, walks, change costs and markers name stations by file id
 * and are resolved only after Build. The look-ups then read the arrays and two maps whose keys are
 * views of text the model holds.
 */
#include "network/network_model.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

#include "network/latin_words.h"
#include "network/pinyin.h"

namespace velquon {

namespace {

// Works because a line's entries take consecutive ids: first 5 and index 2 give entry 7.
EntryId Offset(EntryId first, std::size_t index) {
  return EntryId(static_cast<EntryId::Value>(first.value() + static_cast<int>(index)));
}

}  // namespace

// The lists answer an unknown key with a negative number, which becomes the invalid default slot
// that callers test with valid().
LineSlot NetworkModel::SlotOf(std::int32_t line) const {
  const int slot = lines_.SlotOf(line);
  return slot < 0 ? LineSlot() : LineSlot(static_cast<LineSlot::Value>(slot));
}

namespace {

// Lines made by hand are known by their keys alone.
std::vector<LineInfo> KeyedLineInfos(const LineLists& lines) {
  std::vector<LineInfo> infos;
  // Fill order matters here: FindLine uses a line's slot as its index into these infos.
  for (const LineKey key : lines.FillOrder()) {
    LineInfo info;
    info.key = key;
    info.id = std::to_string(key);
    infos.push_back(std::move(info));
  }
  return infos;
}

// The greatest id taken as its line's key, as it has always been: a key may be seen (a marker's tag).
constexpr int kMostNumberedKey = 32767;

// A line's key: its id where the id is a whole number from 1 to 32767 that no other line takes,
// else the next number no line takes. Keys only tell lines apart; no order or meaning rests on them.
std::vector<LineKey> LineKeysOf(const NetworkDescription& network) {
  // 0 marks a line still without a key; real keys start at 1.
  std::vector<LineKey> keys(network.lines.size(), 0);
  std::unordered_map<std::int32_t, int> taken;
  // Gives 0 for an id that cannot serve as a key. Refusing a leading zero keeps "07" apart from
  // "7", and the limit of five digits keeps stoi in range, so "40000" is parsed and then refused
  // as above 32767.
  const auto number = [](const std::string& id) {
    if (id.empty() || id.size() > 5 || id[0] == '0') return 0;
    for (const char c : id) {
      if (c < '0' || c > '9') return 0;
    }
    const int n = std::stoi(id);
    return n <= kMostNumberedKey ? n : 0;
  };
  // All numeric ids are counted before any key is given, so a number claimed twice goes to neither
  // line. It stays in the map, and the numbering below passes over it too.
  for (const LineDescription& line : network.lines) {
    if (const int n = number(line.id); n > 0) ++taken[n];
  }
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (const int n = number(network.lines[i].id); n > 0 && taken[n] == 1) keys[i] = static_cast<LineKey>(n);
  }
  // Ids "1", "A", "3", "B" get keys 1, 2, 3, 4: A takes the first free number, and B has to step
  // over 2 and 3.
  LineKey next = 1;
  for (LineKey& key : keys) {
    if (key != 0) continue;
    while (taken.contains(next)) ++next;
    key = next;
    taken[next] = 1;
  }
  return keys;
}

std::string PointKeyOf(const StationDescription& station) {
  return "(" + std::to_string(station.x) + "," + std::to_string(station.y) + ")";
}

}  // namespace

// The infos read lines_ and not the parameter, which has been moved from by then; this relies on
// lines_ being declared before lineInfos_.
NetworkModel::NetworkModel(LineLists lines) : lines_(std::move(lines)), lineInfos_(KeyedLineInfos(lines_)) {
  Build({});
}

// Expects a checked description: an id that names no line or station makes at() throw, and each
// line needs at least one station for its termini.
NetworkModel::NetworkModel(const NetworkDescription& network) : name_(network.name) {
  const std::vector<LineKey> keys = LineKeysOf(network);
  std::unordered_map<std::string, LineKey> keyOfLine;
  for (std::size_t i = 0; i < keys.size(); ++i) keyOfLine.emplace(network.lines[i].id, keys[i]);
  std::vector<LineKey> scan;
  for (const std::string& id : network.scanOrder) scan.push_back(keyOfLine.at(id));
  // Without a stated scan order the lines are scanned in the order the description lists them.
  if (scan.empty()) scan = keys;
  lines_ = LineLists(keys, std::move(scan));

  // Points into the caller's description, so the map serves only during construction and nothing
  // in the model keeps it.
  std::unordered_map<std::string, const StationDescription*> stationOf;
  for (const StationDescription& station : network.stations) stationOf.emplace(station.id, &station);
  // The lines at each station in fill order, each once: a rider changes to any other of them.
  std::unordered_map<std::string, std::vector<LineKey>> linesAt;
  for (std::size_t i = 0; i < network.lines.size(); ++i) {
    for (const std::string& id : network.lines[i].stations) {
      std::vector<LineKey>& at = linesAt[id];
      // Lines are handled one after another, so a line that passes a station twice finds its own
      // key at the back and is not added again.
      if (at.empty() || at.back() != keys[i]) {
        if (std::find(at.begin(), at.end(), keys[i]) == at.end()) at.push_back(keys[i]);
      }
    }
  }
  for (std::size_t i = 0; i < network.lines.size(); ++i) {
    const LineDescription& line = network.lines[i];
    for (std::size_t k = 0; k < line.stations.size(); ++k) {
      const StationDescription& station = *stationOf.at(line.stations[k]);
      // A line with one hop fewer than stations gives its last station the default hop, as nothing
      // follows it.
      const HopDescription hop = k < line.hops.size() ? line.hops[k] : HopDescription{};
      StationEntry entry;
      entry.station = station.id;
      entry.name = station.name;
      entry.key = PointKeyOf(station);
      entry.x = station.x;
      entry.y = station.y;
      entry.metresToNext = hop.metres;
      entry.minutesToNext = hop.minutes;
      for (const LineKey other : linesAt.at(line.stations[k])) {
        if (other != keys[i]) entry.changeLines.push_back(other);
      }
      lines_.Append(keys[i], std::move(entry));
    }
    LineInfo info;
    info.key = keys[i];
    info.id = line.id;
    info.name = line.name;
    // A stated terminus name wins; otherwise the name of the station at that end of the list is
    // used.
    info.firstEnd = line.firstEnd.empty() ? stationOf.at(line.stations.front())->name : line.firstEnd;
    info.lastEnd = line.lastEnd.empty() ? stationOf.at(line.stations.back())->name : line.lastEnd;
    info.colour = line.colour;
    info.markerColour = line.markerColour;
    lineInfos_.push_back(std::move(info));
  }

  // Has to come before everything below: idOf reads the file id map that Build fills, and the
  // change costs need the final number of stations.
  Build(stationOf);
  const auto idOf = [this](const std::string& station) { return byFileId_.at(station); };
  const FareRules& fare = network.fare;
  // Filled by position, so the values must follow the order of FareInfo's fields. The two empty
  // lists are the surcharges and discounts, added below once their stations are resolved, in the
  // description's order because the first that fits applies.
  fare_ = {fare.kind,  fare.currency,          fare.minorDigits, fare.flatAmount,
           fare.bands, fare.beyondBandsAmount, fare.stepMetres,  {},
           {}};
  for (const FareSurcharge& surcharge : fare.surcharges) {
    FareSurchargeInfo& resolved = fare_.surcharges.emplace_back();
    for (const std::string& id : surcharge.stations) resolved.stations.push_back(idOf(id));
    resolved.amount = surcharge.amount;
    resolved.note = surcharge.note;
  }
  for (const FareDiscount& discount : fare.discounts)
    fare_.discounts.push_back({idOf(discount.from), idOf(discount.to), discount.amount});
  for (const WalkDescription& walk : network.walks)
    walks_.push_back({idOf(walk.from), idOf(walk.to), walk.metres, walk.minutes});
  // Build numbered the parts before any walk was stored. A walk can join two parts, so they are
  // numbered afresh.
  if (!walks_.empty()) NumberParts();
  changeCosts_.metres = network.changes.metres;
  changeCosts_.stops = network.changes.stops;
  // The list stays empty when no change takes time, which Free() and MinutesAt() read as 0
  // everywhere. With a general 3 minutes and an exception of 5 at one station, every station gets
  // 3 and that one is then overwritten with 5.
  if (network.changes.minutes != 0 || !network.changes.at.empty()) {
    changeCosts_.minutesAt.assign(stations_.size(), network.changes.minutes);
    for (const ChangeMinutesAt& at : network.changes.at)
      changeCosts_.minutesAt[idOf(at.station).index()] = at.minutes;
  }

  map_ = {network.map.width, network.map.height, network.map.legendTitle};
  for (const MarkerDescription& m : network.map.markers) {
    MarkerInfo marker;
    marker.station = idOf(m.station);
    marker.key = At(marker.station).key;
    marker.tag = marker.key;
    if (!m.line.empty()) {
      marker.line = keyOfLine.at(m.line);
      marker.tag += std::to_string(marker.line) + "-";
      for (const std::string& other : m.otherLines) {
        marker.otherLines.push_back(keyOfLine.at(other));
        // Tested after the push, so the comma comes only from the second other line on.
        if (marker.otherLines.size() > 1) marker.tag += ",";
        marker.tag += std::to_string(marker.otherLines.back());
      }
    }
    marker.firstColour = keyOfLine.at(m.firstColour);
    marker.secondColour = keyOfLine.at(m.secondColour);
    marker.white = m.white;
    markers_.push_back(std::move(marker));
  }
}

// The count includes the line itself, hence more than 1. Hand-made lines all have an empty name,
// so two or more of them count as sharing it.
bool NetworkModel::SharesItsName(LineKey line) const {
  const std::string_view name = LineName(line);
  return std::count_if(lineInfos_.begin(), lineInfos_.end(),
                       [&](const LineInfo& info) { return info.name == name; }) > 1;
}

const LineInfo* NetworkModel::FindLine(std::int32_t key) const {
  const LineSlot slot = SlotOf(key);
  return slot.valid() ? &lineInfos_[slot.index()] : nullptr;
}

// The view points at the name stored in the model and must not outlive it.
std::string_view NetworkModel::LineName(std::int32_t key) const {
  const LineInfo* line = FindLine(key);
  return line == nullptr ? std::string_view() : std::string_view(line->name);
}

// Runs once per model, on empty arrays, in two passes: first the entries in fill order, then the
// stations in scan order. Only the second pass can set an entry's station, since the two orders
// may differ.
void NetworkModel::Build(const std::unordered_map<std::string, const StationDescription*>& described) {
  const std::span<const LineKey> fillOrder = lines_.FillOrder();
  firstOfLine_.assign(fillOrder.size(), EntryId());
  for (std::size_t slot = 0; slot < fillOrder.size(); ++slot) {
    const LineKey line = fillOrder[slot];
    // The entries stored so far give the line's first id: lines of 5 and 3 entries start at 0 and
    // 5. An empty line gets the place where its entries would have begun.
    firstOfLine_[slot] = EntryId(static_cast<EntryId::Value>(entries_.size()));
    const std::vector<StationEntry>& list = lines_.Entries(line);
    for (std::size_t i = 0; i < list.size(); ++i) {
      Entry entry;
      entry.id = Offset(firstOfLine_[slot], i);
      entry.slot = LineSlot(static_cast<LineSlot::Value>(slot));
      entry.line = line;
      entry.index = static_cast<EntryIndex>(i);
      entry.metresToNext = list[i].metresToNext;
      // Narrowed to 16 bits; a hop within kMostLineMinutes (5,000) fits easily.
      entry.minutesToNext = static_cast<std::int16_t>(list[i].minutesToNext);
      for (const LineKey other : list[i].changeLines) {
        // A key that has no list is dropped, so each slot kept here can be used as an index
        // unchecked.
        if (const LineSlot otherSlot = SlotOf(other); otherSlot.valid())
          entry.changeLines.push_back(otherSlot);
      }
      entries_.push_back(std::move(entry));
    }
  }
  // Stations are numbered as the scan over all lines first meets them.
  for (const LineKey line : lines_.ScanOrder()) {
    const LineSlot slot = SlotOf(line);
    for (const Entry& entry : EntriesOf(slot)) {
      const StationEntry& listed = lines_.EntryAt(line, entry.index);
      // The current station count is the id a new station will get, matching its position after
      // the push below; for a station already met it is ignored. The map's key is a view of the
      // text in lines_, so the lists must not change after this.
      auto [it, added] =
          byFileId_.try_emplace(listed.station, StationId(static_cast<StationId::Value>(stations_.size())));
      if (added) {
        Station station;
        station.id = it->second;
        station.fileId = listed.station;
        station.key = listed.key;
        station.name = listed.name;
        station.x = listed.x;
        station.y = listed.y;
        // Hand-made lists come with no descriptions, so their stations take Latin words from the
        // name and keep an empty reading.
        const auto found = described.find(station.fileId);
        const StationDescription* description = found == described.end() ? nullptr : found->second;
        station.latinWords = LatinWordsOf(
            description == nullptr || description->latinName.empty() ? station.name : description->latinName);
        if (description != nullptr && !description->reading.empty()) {
          station.pinyin = FullPinyin(description->reading);
          station.initials = PinyinInitials(description->reading);
        }
        stations_.push_back(std::move(station));
      }
      // Reached for new and already known stations alike. Entries and lines grow in step, so a
      // line that passes the station twice appears twice in both.
      Station& station = stations_[it->second.index()];
      station.entries.push_back(entry.id);
      station.lines.push_back(line);
      entries_[entry.id.index()].station = station.id;
    }
  }
  // Done only when stations_ has stopped growing: the keys are views of the stations' own strings,
  // which a reallocation would move. Where two stations share a point, the first in station order
  // keeps the key.
  for (const Station& station : stations_) byKey_.emplace(station.key, station.id);
  NumberParts();
}

// Starts afresh on each call, so it can run again once walks are known. Lines A-B and C-D alone
// give parts 0, 0, 1, 1; a walk from B to C makes all four part 0. Needs every entry's station to
// be set.
void NetworkModel::NumberParts() {
  // Each station joined to its neighbours on every line and to the other end of its walking links;
  // parts found by a search from each station not yet reached, in station order.
  std::vector<std::vector<StationId>> neighbours(stations_.size());
  for (const WalkLink& walk : walks_) {
    neighbours[walk.from.index()].push_back(walk.to);
    neighbours[walk.to.index()].push_back(walk.from);
  }
  for (std::size_t slot = 0; slot < firstOfLine_.size(); ++slot) {
    const std::span<const Entry> list = EntriesOf(LineSlot(static_cast<LineSlot::Value>(slot)));
    for (std::size_t i = 1; i < list.size(); ++i) {
      neighbours[list[i - 1].station.index()].push_back(list[i].station);
      neighbours[list[i].station.index()].push_back(list[i - 1].station);
    }
  }
  partOf_.assign(stations_.size(), -1);
  partCount_ = 0;
  std::vector<StationId> pending;
  for (std::size_t s = 0; s < stations_.size(); ++s) {
    if (partOf_[s] >= 0) continue;
    partOf_[s] = partCount_;
    pending.push_back(stations_[s].id);
    while (!pending.empty()) {
      const StationId at = pending.back();
      pending.pop_back();
      for (const StationId next : neighbours[at.index()]) {
        // Stations are marked when pushed, not when popped, so each is pushed at most once even if
        // several lines join the same pair.
        if (partOf_[next.index()] >= 0) continue;
        partOf_[next.index()] = partCount_;
        pending.push_back(next);
      }
    }
    ++partCount_;
  }
}

// The line's entries lie together in entries_, so its start and list length suffice. The span
// would dangle if entries_ grew, which is why Build uses it only after its first pass.
std::span<const Entry> NetworkModel::EntriesOf(LineSlot slot) const {
  if (!slot.valid()) return {};
  const LineKey line = lines_.FillOrder()[slot.index()];
  return std::span<const Entry>(entries_).subspan(firstOfLine_[slot.index()].index(),
                                                  lines_.Entries(line).size());
}

// Compares the exact text: "(580,340)" can match, "(580, 340)" with a space cannot.
const Station* NetworkModel::FindByKey(std::string_view key) const {
  const auto it = byKey_.find(key);
  return it == byKey_.end() ? nullptr : &stations_[it->second.index()];
}

const Station* NetworkModel::FindByFileId(std::string_view id) const {
  const auto it = byFileId_.find(id);
  return it == byFileId_.end() ? nullptr : &stations_[it->second.index()];
}

const Station* NetworkModel::FindByName(std::string_view name) const {
  const auto it =
      std::find_if(stations_.begin(), stations_.end(), [&](const Station& s) { return s.name == name; });
  return it == stations_.end() ? nullptr : &*it;
}

// Returns the first match, not the nearest, where boxes overlap. With halfWidth 6, a station at x
// 100 is hit from 94 to 106, both included.
const Station* NetworkModel::StationNear(double x, double y, double halfWidth, double halfHeight) const {
  for (const Station& station : stations_) {
    // y is read only when x is inside the box: most stations are rejected on x alone.
    if (x < station.x - halfWidth || x > station.x + halfWidth) continue;
    if (y < station.y - halfHeight || y > station.y + halfHeight) continue;
    return &station;
  }
  return nullptr;
}

// An unknown line has an invalid slot and so an empty span, which ends in no id.
EntryId NetworkModel::FirstEntryOn(LineKey line, StationId station) const {
  for (const Entry& entry : EntriesOf(SlotOf(line))) {
    if (entry.station == station) return entry.id;
  }
  return EntryId();
}

// Can differ when a and b are swapped: on a line listed A, B, C, A, station C has A as neighbour,
// but A counts only at its first pass and has just B.
bool NetworkModel::AreNeighboursOnLine(LineKey line, StationId a, StationId b) const {
  const EntryId first = FirstEntryOn(line, a);
  if (!first.valid()) return false;
  const std::span<const Entry> list = EntriesOf(SlotOf(line));
  // Turns the entry id into a place in this line's list: id 7 on a line starting at 5 is place 2.
  // A valid first means the list is not empty, so front() may be read.
  const std::size_t at = first.index() - list.front().id.index();
  if (at > 0 && list[at - 1].station == b) return true;
  return at + 1 < list.size() && list[at + 1].station == b;
}

}  // namespace velquon
