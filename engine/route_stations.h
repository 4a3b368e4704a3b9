#pragma once
// The stations of a chosen route by id, read from its legs: what the drawing, the interchange
// markers and the itinerary go by, so that none of them reads the route path's text again.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/chosen_leg.h"
#include "network/network_model.h"
#include "network/strong_id.h"

namespace velquon {

// The route's stations in travel order, in the shape of its route path (RouteEngine::PathOf): each
// ride's stations from the one boarded at to the one alighted at, so that a station where the rider
// changes line stands twice; a walk adds none, its two stations standing one after the other as
// the rides on either side leave them, and a walk at either end of the journey adds the start or
// the destination (a journey of one walk alone, both).
[[nodiscard]] std::vector<StationId> RouteStations(const NetworkModel& network,
                                                   std::span<const ChosenLeg> legs);

struct TransfersAndStops {
  std::int16_t transfers = 0;  // a station standing twice in a row: a change of line
  std::int16_t stops = 0;      // the stations less the transfers less 2, as the route path counts them
  friend bool operator==(const TransfersAndStops&, const TransfersAndStops&) = default;
};
[[nodiscard]] TransfersAndStops CountTransfersAndStops(std::span<const StationId> stations);

}  // namespace velquon
