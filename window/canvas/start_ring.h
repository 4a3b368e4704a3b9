#pragma once
// The ring on the selected start: it goes around the station the flow selects, centred on it like
// the hover dot, and goes when the start is dropped or its route is drawn.

#include <QObject>

#include "network/network_model.h"

namespace velquon {

class MapStage;
class QueryFlow;
class Sprite;

class StartRing : public QObject {
 public:
  // Makes the ring on the stage. The flow, the network and the stage outlive the part; the ring is
  // its alone.
  StartRing(const QueryFlow& flow, const NetworkModel& network, MapStage& stage, QObject* parent);

 private:
  void RingAround(StationId station);

  const NetworkModel& network_;
  Sprite* ring_ = nullptr;
};

}  // namespace velquon
