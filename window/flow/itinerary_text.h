#pragma once
// The chosen route written out as a rider reads it, from the engine's legs (engine/route_legs.h),
// the facts velquon-route prints: per leg the line (a service of line 3 by its two termini), the
// direction of travel towards its terminus, where to board and alight, how many stops and the
// stations passed; each change of line; then the result text's fare, distance and time.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/chosen_leg.h"
#include "engine/result_text.h"
#include "engine/route_choice.h"
#include "network/network_model.h"

namespace velquon {

struct Itinerary {
  std::vector<std::string> ride;     // the legs and the changes, in travel order
  std::vector<std::string> figures;  // fare, distance, time, as the result text has them
};

// The ride's words come from the application's translator (the window installs it), the figures'
// from `words`.
[[nodiscard]] Itinerary ItineraryOf(const NetworkModel& network, const RouteChoice& choice,
                                    std::span<const ChosenLeg> chosen, const ResultWords& words,
                                    StationId start, StationId destination);

// What Copy puts on the clipboard: the result text written with "\n" line ends, an empty line, the
// ride, "\n" line ends and a last line end.
[[nodiscard]] std::string CopiedText(std::string_view resultText, const Itinerary& itinerary);

}  // namespace velquon
