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
#include "network/network_description.h"
#include "network/strong_id.h"

namespace velquon {

struct Station {
  StationId id;
  // Its id as its network file or feed names it ("xilang"), which moving it on the map leaves as
  // it is; for lists made by hand, its point key.
  std::string fileId;
  std::string name;
  std::string key;  // "(x,y)"
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::vector<EntryId> entries;  // the entries holding it, in scan order
  std::vector<LineKey> lines;    // the line of each of those entries
  std::string pinyin;            // its reading without tones, "xichang"; empty when unknown
  std::string initials;          // the first letter of each syllable, "xc"
  // The words of its name in Latin letters, folded (network/latin_words.h): of its Latin name where
  // it has one, else of its name where that is written in Latin letters; none for 西场.
  std::vector<std::string> latinWords;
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

// A line as riders know it.
struct LineInfo {
  LineKey key = 0;
  std::string id;        // as its network file names it
  std::string name;      // "1号线"
  std::string firstEnd;  // the terminus at the list's first entry, as riders read it
  std::string lastEnd;   // at its last entry
  Rgb colour;
  Rgb markerColour;
};

// A ring shown where a drawn route changes line, in the marker colours of two lines.
struct MarkerInfo {
  StationId station;
  std::string key;  // the station's point key
  // The changes it stands for: between `line` and any of `otherLines`, either way; 0 and none for
  // every change at the station.
  LineKey line = 0;
  std::vector<LineKey> otherLines;
  LineKey firstColour = 0;      // upper left and lower right quarters
  LineKey secondColour = 0;     // upper right and lower left
  std::array<bool, 4> white{};  // white strokes per quarter: upper left, upper right, lower right, lower left
  // The key and, for a marker of some changes only, "line-other,other": "(580,340)1-300,3000".
  std::string tag;
};

// A walking link between two different stations, taken either way: a change of line on foot.
struct WalkLink {
  StationId from;
  StationId to;
  std::int32_t metres = 0;   // more than 0
  std::int32_t minutes = 0;  // more than 0
};

// What a change of line costs (network_description.h's ChangeCosts), by station id.
struct ChangeCostsInfo {
  std::int32_t metres = 0;
  std::int32_t stops = 0;
  std::vector<std::int32_t> minutesAt;  // per station; empty where every change costs 0 minutes
  [[nodiscard]] std::int32_t MinutesAt(StationId station) const {
    return minutesAt.empty() ? 0 : minutesAt[station.index()];
  }
  [[nodiscard]] bool Free() const { return metres == 0 && stops == 0 && minutesAt.empty(); }
};

// The network's fare rules (network_description.h's FareRules) with their stations resolved to
// station ids when the model is built. Amounts are minor units of the currency.
struct FareSurchargeInfo {
  std::vector<StationId> stations;
  std::int64_t amount = 0;
  std::string note;
};
struct FareDiscountInfo {
  StationId from;
  StationId to;
  std::int64_t amount = 0;
};
struct FareInfo {
  FareRules::Kind kind = FareRules::Kind::Unknown;
  std::string currency = "CNY";
  std::int32_t minorDigits = 2;
  std::int64_t flatAmount = 0;
  std::vector<FareBand> bands;
  std::int64_t beyondBandsAmount = 0;
  std::int32_t stepMetres = 0;
  // The first surcharge whose stations hold either end applies; a surcharge wins over a discount,
  // and of the discounts the first that names the pair applies.
  std::vector<FareSurchargeInfo> surcharges;
  std::vector<FareDiscountInfo> discounts;
};

// The map the stations are drawn on.
struct MapInfo {
  std::int32_t width = 0;  // map pixels at scale 1
  std::int32_t height = 0;
  std::string legendTitle;
};

class NetworkModel {
 public:
  // Lists made by hand: lines known by their keys alone, no fare known, no markers, no map.
  explicit NetworkModel(LineLists lines);
  // A checked network (ParseNetworkFile checks what it reads).
  explicit NetworkModel(const NetworkDescription& network);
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
  // The entries of one line, in list order.
  [[nodiscard]] std::span<const Entry> EntriesOf(LineSlot slot) const;

  // The station whose point key is exactly key, or nullptr.
  [[nodiscard]] const Station* FindByKey(std::string_view key) const;
  // The station whose file id is exactly id, or nullptr.
  [[nodiscard]] const Station* FindByFileId(std::string_view id) const;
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

  // The walking links, in the order the network gives them; each is taken either way.
  [[nodiscard]] std::span<const WalkLink> Walks() const { return walks_; }

  // What a change of line costs at each station; all 0 where the network states none.
  [[nodiscard]] const ChangeCostsInfo& ChangeCosts() const { return changeCosts_; }

  // Which part of the network the station is in: two stations share a part when rides and walks
  // join them.
  // Parts are numbered from 0 in station order.
  [[nodiscard]] int PartOf(StationId station) const { return partOf_[station.index()]; }
  [[nodiscard]] int PartCount() const { return partCount_; }

  // The line's position in the fill order, or no slot for a number that keys no list.
  [[nodiscard]] LineSlot SlotOf(std::int32_t line) const;
  // The key of the line in that slot, or 0 for no slot (a walk).
  [[nodiscard]] LineKey KeyOf(LineSlot slot) const {
    return slot.valid() ? lines_.FillOrder()[slot.index()] : 0;
  }
  [[nodiscard]] std::span<const LineKey> FillOrder() const { return lines_.FillOrder(); }
  [[nodiscard]] std::span<const LineKey> ScanOrder() const { return lines_.ScanOrder(); }

  [[nodiscard]] const std::string& Name() const { return name_; }
  // The line's facts, or nullptr for a key that names no line.
  [[nodiscard]] const LineInfo* FindLine(std::int32_t key) const;
  // Its name, empty for a key that names no line.
  [[nodiscard]] std::string_view LineName(std::int32_t key) const;
  [[nodiscard]] std::span<const LineInfo> LineInfos() const { return lineInfos_; }
  // No fare known for lists made by hand.
  [[nodiscard]] const FareInfo& Fare() const { return fare_; }
  // In the order the file gives them: where two fit a change, the first wins.
  [[nodiscard]] std::span<const MarkerInfo> Markers() const { return markers_; }
  [[nodiscard]] const MapInfo& Map() const { return map_; }
  // True where another line shares the line's name: the rider needs its termini to tell them apart.
  [[nodiscard]] bool SharesItsName(LineKey line) const;

 private:
  LineLists lines_;
  std::vector<Station> stations_;
  std::vector<Entry> entries_;
  // Numbers the stations and entries; a station's reading and Latin name from its description, by
  // its file id (none for lists made by hand).
  void Build(const std::unordered_map<std::string, const StationDescription*>& described);
  void NumberParts();

  std::string name_;
  std::vector<LineInfo> lineInfos_;  // in fill order
  FareInfo fare_;
  ChangeCostsInfo changeCosts_;
  std::vector<MarkerInfo> markers_;
  MapInfo map_;
  std::vector<WalkLink> walks_;
  std::vector<int> partOf_;  // per station
  int partCount_ = 0;
  std::vector<EntryId> firstOfLine_;                          // the line's entry 0 (or where it would be)
  std::unordered_map<std::string_view, StationId> byKey_;     // views of the stations' own keys
  std::unordered_map<std::string_view, StationId> byFileId_;  // views of the line lists' station ids
};

}  // namespace velquon
