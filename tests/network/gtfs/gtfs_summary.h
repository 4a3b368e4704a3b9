#pragma once
// A network description written out the way the GTFS tests compare it: one line per line, walk
// and fare, so a test shows the feed and the network it must give side by side.

#include <string>

#include "network/money.h"
#include "network/network_description.h"

namespace velquon::testing {

// "line R "Red" A-C: A 2m/1112 B 3m/1112 C" (termini only where set), for a complex
// "station T1 "Times Sq": T2[R7] T1-T2 3m" (its platforms with their lines, its changes), "walk A-B 3m/150",
// "fare flat 2.90 USD" or "fare unknown".
inline std::string NetworkSummary(const NetworkDescription& network) {
  std::string text;
  for (const LineDescription& line : network.lines) {
    text += "line " + line.id + " \"" + line.name + "\"";
    if (!line.firstEnd.empty()) text += " " + line.firstEnd + "-" + line.lastEnd;
    text += ":";
    for (std::size_t i = 0; i < line.stations.size(); ++i) {
      text += " " + line.stations[i];
      if (i < line.hops.size()) {
        text += " " + std::to_string(line.hops[i].minutes) + "m/" + std::to_string(line.hops[i].metres);
      }
    }
    text += "\n";
  }
  for (const StationDescription& station : network.stations) {
    if (station.platforms.empty() && station.changes.empty()) continue;
    text += "station " + station.id + " \"" + station.name + "\":";
    for (const PlatformDescription& platform : station.platforms) {
      text += " " + platform.id + "[";
      for (std::size_t i = 0; i < platform.lines.size(); ++i) text += (i > 0 ? "," : "") + platform.lines[i];
      text += "]";
    }
    for (const PlatformChangeDescription& change : station.changes)
      text += " " + change.from + "-" + change.to + " " + std::to_string(change.minutes) + "m";
    text += "\n";
  }
  for (const WalkDescription& walk : network.walks) {
    text += "walk " + walk.from + "-" + walk.to + " " + std::to_string(walk.minutes) + "m/" +
            std::to_string(walk.metres) + "\n";
  }
  switch (network.fare.kind) {
    case FareRules::Kind::Unknown:
      text += "fare unknown\n";
      break;
    case FareRules::Kind::Flat:
      text += "fare flat " + AmountText(network.fare.flatAmount, network.fare.minorDigits) + " " +
              network.fare.currency + "\n";
      break;
    case FareRules::Kind::Distance:
      text += "fare distance\n";
      break;
  }
  return text;
}

}  // namespace velquon::testing
