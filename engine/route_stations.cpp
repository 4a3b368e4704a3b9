/*
 * Flattens a route's legs into station ids by copying each ride's stretch of its line, then counts
 * changes from the doubled stations left where two rides meet.
 */
#include "engine/route_stations.h"

namespace velquon {

std::vector<StationId> RouteStations(const NetworkModel& network, std::span<const ChosenLeg> legs) {
  std::vector<StationId> stations;
  for (std::size_t k = 0; k < legs.size(); ++k) {
    const ChosenLeg& leg = legs[k];
    if (leg.walk) {
      if (k == 0) stations.push_back(network.At(leg.board).station);
      if (k + 1 == legs.size()) stations.push_back(network.At(leg.alight).station);
      continue;
    }
    const Entry& board = network.At(leg.board);
    const std::span<const Entry> line = network.EntriesOf(board.slot);
    const auto from = static_cast<std::size_t>(board.index);
    // Only the index is taken from the alighting entry, so a ride must board and alight on the
    // same line.
    const auto to = static_cast<std::size_t>(network.At(leg.alight).index);
    if (from <= to) {
      for (std::size_t i = from; i <= to; ++i) stations.push_back(line[i].station);
    } else {
      // The test precedes the decrement, so the unsigned index can stop at 0: from 3 to 1 stores
      // entries 3, 2, 1.
      for (std::size_t i = from + 1; i-- > to;) stations.push_back(line[i].station);
    }
  }
  return stations;
}

TransfersAndStops CountTransfersAndStops(std::span<const StationId> stations) {
  int transfers = 0;
  for (std::size_t i = 1; i < stations.size(); ++i) {
    if (stations[i] == stations[i - 1]) ++transfers;
  }
  // Stations A B B C give 1 transfer and 4 - 1 - 2 = 1 stop; the size turns signed first, so an
  // empty list yields -2.
  return {static_cast<std::int16_t>(transfers),
          static_cast<std::int16_t>(static_cast<int>(stations.size()) - transfers - 2)};
}

}  // namespace velquon
