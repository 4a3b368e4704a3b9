/*
 * Moves one ring sprite from station to station as the flow signals, keeping no record of the
 * selection.
 */
#include "window/canvas/start_ring.h"

#include "window/canvas/map_stage.h"
#include "window/canvas/sprite.h"
#include "window/flow/query_flow.h"

namespace velquon {

StartRing::StartRing(const QueryFlow& flow, const NetworkModel& network, MapStage& stage, QObject* parent)
    : QObject(parent),
      network_(network),
      ring_(stage.MakeSprite(SpriteLayer::StartRing, QStringLiteral("selected"), "imgSelected")) {
  connect(&flow, &QueryFlow::StartSelected, this, &StartRing::RingAround);
  connect(&flow, &QueryFlow::StartDropped, ring_, &QWidget::hide);
  connect(&flow, &QueryFlow::RouteDrawn, ring_, &QWidget::hide);
}

void StartRing::RingAround(StationId station) {
  const Station& start = network_.At(station);
  // MoveTo takes the top-left corner, so half the ring comes off: 15 wide around x 100 gives left
  // 92.5.
  ring_->MoveTo(start.x - ring_->MapWidth() / 2.0, start.y - ring_->MapHeight() / 2.0);
  ring_->show();
}

}  // namespace velquon
