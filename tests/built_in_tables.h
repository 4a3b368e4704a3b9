/*
 * Builds a whole NetworkDescription in one pass over the compiled-in tables. The loop over the
 * lines creates the stations and fills the map from point key to station id; surcharges, discounts
 * and map markers then find their stations through that map, so the lines have to come first.
 */
#pragma once
// The built-in network as the compiled-in tables held it (network_tables.cpp, station_readings.cpp,
// city.h), put into a network description: what the built-in network file must equal.

#include <map>
#include <string>

#include "network/city.h"
#include "network/entry_fields.h"
#include "network/link_code.h"
#include "network/network_description.h"
#include "network/network_tables.h"
#include "network/station_readings.h"

namespace velquon::testing {

// The file names a line by its key, so every key stays as it was.
inline std::string LineIdOf(std::int32_t key) {
  return std::to_string(key);
}

inline NetworkDescription DescriptionFromTables() {
  NetworkDescription network;
  network.name = "广州地铁";
  network.language = "zh-CN";
  std::map<std::string, std::string> idOfKey;  // point key to station id
  std::map<std::string, int> idsTaken;
  for (const LineTable& table : NetworkTables()) {
    LineDescription line;
    const city::LineFacts* facts = city::FindLine(table.line);
    line.id = LineIdOf(table.line);
    line.name = facts->name;
    line.colour = {facts->mapColour.red, facts->mapColour.green, facts->mapColour.blue};
    line.markerColour = {facts->markerColour.red, facts->markerColour.green, facts->markerColour.blue};
    // Only these two lines get their end names copied; for the others firstEnd and lastEnd stay as
    // LineDescription starts them.
    if (table.line == 300 || table.line == 3000) {
      line.firstEnd = facts->firstEnd;
      line.lastEnd = facts->lastEnd;
    }
    for (std::size_t i = 0; i < table.entries.size(); ++i) {
      const std::string_view text = table.entries[i].text;
      const std::string key(EntryPointKey(text));
      // A point key met again, on another line or later on the same one, reuses the station made
      // at its first entry, so name, position and reading come from that entry.
      if (!idOfKey.contains(key)) {
        StationDescription station;
        station.name = EntryName(text);
        station.x = EntryX(text);
        station.y = EntryY(text);
        station.reading = FindReading(station.name)->syllables;
        std::string id = FullPinyin(station.reading);
        // Stations whose readings give the same pinyin need distinct ids: the first keeps the
        // plain form (taken is 0), the second gets "2" appended (taken is 1), the third "3".
        if (const int taken = idsTaken[id]++; taken > 0) id += std::to_string(taken + 1);
        station.id = id;
        idOfKey[key] = id;
        network.stations.push_back(std::move(station));
      }
      line.stations.push_back(idOfKey[key]);
      // An entry's metres and minutes belong to the hop towards the next entry, so the last entry
      // adds none: a line of n entries has n - 1 hops.
      if (i + 1 < table.entries.size()) line.hops.push_back({EntryMetres(text), EntryMinutes(text)});
    }
    network.lines.push_back(std::move(line));
  }
  for (const LineKey key : kScanOrder) network.scanOrder.push_back(LineIdOf(key));

  FareRules& fare = network.fare;
  fare.kind = FareRules::Kind::Distance;
  for (const city::FareBand& band : city::kFareBands) fare.bands.push_back({band.belowMetres, band.yuan});
  fare.beyondBandsYuan = city::kFareBeyondBandsYuan;
  fare.stepMetres = city::kFareStepMetres;
  // Operator[] would quietly insert an empty id for a key no line entry had, so the city's keys
  // must be spelled exactly as EntryPointKey returns them.
  fare.surcharges.push_back({{idOfKey[std::string(city::kAirportKey)]},
                             city::kAirportSurchargeYuan,
                             std::string(city::kAirportNote)});
  fare.discounts.push_back({idOfKey[std::string(city::kDiscountPair[0])],
                            idOfKey[std::string(city::kDiscountPair[1])], city::kDiscountYuan});

  MapDescription& map = network.map;
  map.width = city::kMapSize.width;
  map.height = city::kMapSize.height;
  map.legendTitle = "图例";
  for (const city::InterchangeMarker& m : city::kInterchangeMarkers) {
    MarkerDescription marker;
    const std::string_view tag = m.tag;
    const std::size_t close = tag.find(')');
    // The tag starts with the point key, closing bracket included; what follows names the lines.
    marker.station = idOfKey[std::string(tag.substr(0, close + 1))];
    const std::string_view lines = tag.substr(close + 1);
    // The number before the dash is the marker's own line and the one after it a link code that
    // may expand to several lines. Without a dash, line and otherLines keep their initial values.
    if (const std::size_t dash = lines.find('-'); dash != std::string_view::npos) {
      marker.line = LineIdOf(ParseDecimal(lines.substr(0, dash)));
      for (const std::int32_t other : ExpandLinkCode(ParseDecimal(lines.substr(dash + 1)))) {
        marker.otherLines.push_back(LineIdOf(other));
      }
    }
    // Marker colours are given as the ids of the lines whose colours they are, not as colour
    // values.
    marker.firstColour = LineIdOf(m.look.first);
    marker.secondColour = LineIdOf(m.look.second);
    marker.white = m.look.white;
    map.markers.push_back(std::move(marker));
  }
  return network;
}

}  // namespace velquon::testing
