#pragma once
// The best routes between two stations under a criterion, found without visiting every route: a
// depth-first search over rides, changes and walks (at most five changes, as the answer) that
// leaves a branch as soon as a lower bound on its routes' figures ranks behind the last route kept.
// The bounds are each figure's least value to the destination over the whole network (metres,
// minutes and stops by Dijkstra's search from the destination, changes of line by a search over
// the lines), so no route that ranks among the best is ever left out.
//
// The routes are those the answer is chosen from, walks included, as a rider takes them: every
// ride passes a stop (so no route changes line and back at one station), no walk leaves the start
// or leads to the destination, and no route is another route with a change and back: a ride
// boarded by a change at one station, whose stations the line left also reaches with no more
// metres, minutes or stops, would be that line's ride with a change more, and is not taken.

#include <cstddef>
#include <vector>

#include "engine/chosen_leg.h"
#include "engine/criteria.h"
#include "engine/rounds/ride_network.h"
#include "engine/route_choice.h"
#include "network/network_model.h"

namespace velquon {

struct RankedRoute {
  RouteChoice figures;  // chosenMetres, chosenMinutes, chosenTransfers (changes and walks), chosenStops
  std::vector<ChosenLeg> legs;
};

// Whether the search leaves the branches its bounds rank behind (the program), or tries every
// route the rules allow (tests, which check that the bounds leave out no route that ranks).
enum class RouteBounds { Used, Ignored };

// The `count` best in the order of the criterion's keys, the earlier found first among equals;
// of two routes by the same stations (a change station once) only one no worse than the other in
// metres, minutes and changes is kept. Its time grows with the routes whose bounds rank among the
// best, not with every route there is.
[[nodiscard]] std::vector<RankedRoute> FindBestRoutes(const NetworkModel& network, const RideNetwork& rides,
                                                      StationId start, StationId dest,
                                                      RouteCriterion criterion, std::size_t count,
                                                      RouteBounds bounds = RouteBounds::Used);

}  // namespace velquon
