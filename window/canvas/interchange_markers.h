#pragma once
// Interchange markers: a ring in the colours of the two lines wherever the drawn route changes
// line, turning by a quarter every 500 ms (markerFlashTimer) until the next click; and the rule, by the
// network's markers, which of them a change of line shows.

#include <cstdint>
#include <vector>

#include <QObject>
#include <QTimer>

#include "network/network_model.h"
#include "network/strong_id.h"
#include "window/canvas/sprite.h"

namespace velquon {

class MapStage;
class QueryFlow;

// Whether the marker stands for the change of line at station `at`, reached from `previous` and
// left towards `next`.
[[nodiscard]] bool MarkerFits(const NetworkModel& network, const MarkerInfo& marker, StationId at,
                              StationId previous, StationId next);

using MarkerSprites = std::vector<Sprite*>;  // one per marker of the network, in its order

class InterchangeMarkers : public QObject {
 public:
  // Makes a sprite for each of the network's markers and one for its picture turned by a quarter,
  // and writes the markers' tags. The flow, the network and the stage outlive the part; the sprites
  // are its alone. They flash while a route with a change of line is shown, and go when the flow
  // clears the map.
  InterchangeMarkers(const QueryFlow& flow, const NetworkModel& network, MapStage& stage, QObject* parent);

  // For the change of line at station `at` between the route's stations before and after it.
  void ShowInterchangeMarker(StationId at, StationId previous, StationId next);
  void HideInterchangeMarkers();
  void StartFlashing();
  void StopFlashing() { markerFlashTimer_.stop(); }
  // A markerFlashTimer tick.
  void MarkerFlashTick();

  [[nodiscard]] const QTimer& Timer() const { return markerFlashTimer_; }
  [[nodiscard]] const MarkerSprites& Sprites() const { return markerSprites_; }
  [[nodiscard]] const MarkerSprites& TurnedSprites() const { return turnedMarkerSprites_; }
  [[nodiscard]] std::int16_t MarkerTicks() const { return markerTicks_; }

 private:
  void WriteMarkerTags();

  const NetworkModel& network_;
  MarkerSprites markerSprites_;
  MarkerSprites turnedMarkerSprites_;
  QTimer markerFlashTimer_{this};
  std::int16_t markerTicks_ = 0;  // kept modulo 2: only the parity matters
};

}  // namespace velquon
