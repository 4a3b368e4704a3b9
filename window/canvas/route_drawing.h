#pragma once
// Route drawing: the chosen route appears leg by leg, an arrow on every station but the last, GO
// just behind the start, END on the destination, the markers where it changes line. A timer paces
// it: one leg per tick, 200 ms after every drawn leg, none after a change of line.

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

#include <QObject>
#include <QTimer>

#include "network/network_model.h"
#include "network/strong_id.h"
#include "window/canvas/interchange_markers.h"
#include "window/canvas/sprite.h"
#include "window/canvas/sprite_array.h"

namespace velquon {

class MapStage;
class QueryFlow;

class RouteDrawing : public QObject {
  Q_OBJECT

 public:
  // Makes the templates of the eight arrow arrays, GO and END. Draws the route the flow chooses and
  // tells the flow when it is all drawn, then the route's walks on the stage as lines between
  // their stations; the rest at once when the flow wants it, and the route goes when the flow
  // clears the map. The markers part shows the changes of line; the flow, the network, the markers
  // and the stage outlive the part; the sprites are its alone.
  RouteDrawing(QueryFlow& flow, const NetworkModel& network, InterchangeMarkers& markers, MapStage& stage,
               QObject* parent);

  // Starts drawing a route by its stations in travel order, a change of line standing twice
  // (engine/route_stations.h); finished() follows its last leg, at once for a route with no drawn
  // leg. An exit of the application stops the drawing where it is and finishes it.
  void DrawRoute(std::vector<StationId> stations);
  // The legs still to come, all now with no pause between them, then finished(); nothing while no
  // route is being drawn.
  void DrawRestAtOnce();
  [[nodiscard]] bool Drawing() const { return drawing_; }

  // What clearing the map takes away of the last route.
  void HideRouteEnds();
  static void UnloadArrowCopies(SpriteArray& arrows);
  void RemoveRouteArrows();

  // The pause after a drawn leg; tests shorten it, the drawing stays the same.
  void SetLegPause(std::chrono::milliseconds pause) { legPause_ = pause; }
  [[nodiscard]] std::chrono::milliseconds LegPause() const { return legPause_; }

  // In the order clearing the map removes them.
  [[nodiscard]] const std::array<SpriteArray, 8>& ArrowArrays() const { return arrows_; }
  [[nodiscard]] std::array<SpriteArray, 8>& ArrowArrays() { return arrows_; }

 signals:
  void Finished();

 private:
  void DrawUntilPause();
  void DrawLeg(const Station& from, const Station& to, bool firstLeg, bool& drawn, StationId previous,
               StationId afterNext);
  void Finish();

  const NetworkModel& network_;
  InterchangeMarkers& markers_;
  std::array<SpriteArray, 8> arrows_;  // imgE, imgW, imgS, imgN, imgSE, imgSW, imgNE, imgNW
  Sprite* goSprite_ = nullptr;
  Sprite* endSprite_ = nullptr;
  QTimer pacer_{this};
  std::chrono::milliseconds legPause_{200};

  // The route being drawn: its stations, the next leg to draw.
  std::vector<StationId> stations_;
  std::size_t nextLeg_ = 0;
  bool drawing_ = false;
  bool atOnce_ = false;  // the rest is drawn with no pause
};

}  // namespace velquon
