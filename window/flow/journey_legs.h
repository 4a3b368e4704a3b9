#pragma once
// A timed journey as the network's route, so the map draws the rides and walks the result and the
// itinerary tell: each ride on the network's line between its board and alight stations, through
// the stations its trip calls at, and each walk a walk leg between its two stations, as the route
// engine gives a route (engine/chosen_leg.h).

#include <optional>
#include <vector>

#include "engine/chosen_leg.h"
#include "engine/timed/timed_search.h"
#include "network/network_model.h"
#include "window/flow/timed_journeys.h"

namespace velquon {

// The journey's legs in travel order. A ride takes a line that calls at the ride's stations one
// after the other, either way along its list: its route's own line where one does (the network
// names a feed's lines by their route, "A" or "A-2"), else the first in scan order. Nothing when
// a station of the journey is not the network's or no line calls at a ride's stations in a row.
[[nodiscard]] std::optional<std::vector<ChosenLeg>> NetworkLegsOf(const NetworkModel& network,
                                                                  const TimedJourneys& journeys,
                                                                  const timed::TimedJourney& journey);

}  // namespace velquon
