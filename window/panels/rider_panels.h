#pragma once
// The window's search, itinerary and copy: the parts the rider opens on request, each made the
// first time it is asked for. A station found
// by name goes to the query flow as a click on it would; the itinerary follows every route the
// flow shows; Copy puts the route on the clipboard as text.

#include <optional>
#include <string>
#include <vector>

#include <QObject>

#include "network/network_model.h"
#include "window/flow/map_state.h"
#include "window/panels/rider_actions.h"

namespace velquon {

class ItineraryPanel;
class MapStage;
class QueryFlow;
class StationHover;
class StationPassThrough;
class StationSearchField;

class RiderPanels : public QObject {
 public:
  // Everything given outlives the panels; their controls are children of the stage. The itinerary
  // follows the routes the flow draws and clears, the search field the flow's state.
  RiderPanels(QueryFlow& flow, const NetworkModel& network, MapStage& stage, const RiderActions& actions,
              const StationHover& hover, QObject* parent);

  // The itinerary of the route drawn; no rows once it is cleared.
  void ShowItinerary(const RouteAnswer& answer);
  void ClearItinerary();
  // Rows written elsewhere (a timed journey's) in place of the route's.
  void ShowRows(const std::vector<std::string>& rows);
  // The search field asks for the start, or for the destination once a start is selected.
  void FollowState(const MapState& state);

 private:
  StationSearchField& EnsureSearchField();
  ItineraryPanel& EnsureItineraryPanel();
  void AskForWanted();
  void FillItinerary(const RouteAnswer& answer);
  // The itinerary where it covers none of the route's stations.
  void PlaceBesideRoute(const RouteAnswer& answer);
  void TakeSearchedStation(StationId station);
  void CopyRoute() const;

  QueryFlow& flow_;
  const NetworkModel& network_;
  MapStage& stage_;  // zoomed in, brought to the station the search chose
  RiderActions actions_;
  StationPassThrough* passThrough_ = nullptr;
  StationSearchField* search_ = nullptr;
  ItineraryPanel* itinerary_ = nullptr;
  std::optional<RouteAnswer> shown_;                   // the route the itinerary writes out, once it is made
  std::optional<std::vector<std::string>> shownRows_;  // or the rows it shows instead
  bool startSelected_ = false;                         // the field then asks for the destination
};

}  // namespace velquon
