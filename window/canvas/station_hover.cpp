#include "window/canvas/station_hover.h"

#include <algorithm>

#include <QLabel>

#include "network/station_labels.h"
#include "window/canvas/map_stage.h"
#include "window/flow/qt_text.h"
#include "window/flow/query_flow.h"

namespace velquon {

StationHover::StationHover(const QueryFlow& flow, const NetworkModel& network, const MapTransform& transform,
                           MapStage& stage, QWidget* toolTipPanel, QLabel* toolTipText, QObject* parent)
    : QObject(parent), network_(network), transform_(transform), labels_(StationLabels(network)) {
  c_.largeRing = stage.MakeSprite(SpriteLayer::HoverRings, QStringLiteral("flash_point2"), "imgFlashPoint2");
  c_.smallRing = stage.MakeSprite(SpriteLayer::HoverRings, QStringLiteral("flash_point1"), "imgFlashPoint1");
  c_.hoverDot = stage.MakeSprite(SpriteLayer::HoverDot, QStringLiteral("light_point"), "imgLightPoint");
  c_.toolTipPanel = toolTipPanel;
  c_.toolTipText = toolTipText;
  blinkTimer_.setObjectName(QStringLiteral("tmrFlash"));
  blinkTimer_.setInterval(500);
  connect(&blinkTimer_, &QTimer::timeout, this, [this] { BlinkTick(); });
  connect(&flow, &QueryFlow::Cleared, this, [this] { HideToolTip(); });
  connect(&flow, &QueryFlow::RouteDrawn, this, [this] { ClearStation(); });
}

// The hit box is the hover dot's own size centred on the station, bounds included: on the screen,
// so zoomed in it is that much smaller in map pixels, as the dot is. Where the boxes of stations a
// few pixels apart overlap (a real feed's stations, drawn at zoom 1), the station nearest the
// pointer wins, ties in station order; where one box alone holds the pointer it is that station's.
const Station* StationHover::StationAt(QPointF pointer) const {
  const double zoom = transform_.Zoom();
  const double halfWidth = c_.hoverDot->MapWidth() / 2.0 / zoom;
  const double halfHeight = c_.hoverDot->MapHeight() / 2.0 / zoom;
  const Station* nearest = nullptr;
  double nearestSquare = 0;
  for (const Station& station : network_.Stations()) {
    const double dx = pointer.x() - station.x;
    if (dx < -halfWidth || dx > halfWidth) continue;
    const double dy = pointer.y() - station.y;
    if (dy < -halfHeight || dy > halfHeight) continue;
    const double square = dx * dx + dy * dy;
    if (nearest == nullptr || square < nearestSquare) {
      nearest = &station;
      nearestSquare = square;
    }
  }
  return nearest;
}

StationId StationHover::HoverTest(QPointF pointer) {
  flashPhase_ = 0;
  const double halfWidth = c_.hoverDot->MapWidth() / 2.0;
  const double halfHeight = c_.hoverDot->MapHeight() / 2.0;
  if (const Station* station = StationAt(pointer)) {
    c_.hoverDot->MoveTo(station->x - halfWidth, station->y - halfHeight);
    c_.hoverDot->show();
    if (!blinkTimer_.isActive()) blinkTimer_.start();  // keeps its beat while the pointer moves
    // A name other stations share comes with its lines, as the search lists it.
    ShowToolTip(FromUtf8(labels_[station->id.index()]), pointer);
    return station->id;
  }
  c_.hoverDot->hide();
  blinkTimer_.stop();
  c_.smallRing->hide();
  c_.largeRing->hide();
  c_.toolTipPanel->hide();
  c_.toolTipText->hide();
  return StationId();
}

// The panel hangs below the pointer, not the station. Where it would be cut off at the bottom of
// the client area it goes above the pointer instead, and at the right edge it is moved in.
void StationHover::ShowToolTip(const QString& name, QPointF pointer) {
  c_.toolTipText->setText(name);
  c_.toolTipText->adjustSize();
  const int labelWidth = c_.toolTipText->width();
  const int labelHeight = c_.toolTipText->height();
  c_.toolTipText->show();
  // Centred on the pointer in window pixels, 5 map pixels right of it and 25 below (at zoom 1:
  // zoomed, the same distance on the screen).
  const double zoom = transform_.Zoom();
  QPoint topLeft = transform_.ToScreenPixel(
      {pointer.x() - labelWidth / transform_.PixelsPerMapPixel() / 2.0 + 5 / zoom, pointer.y() + 25 / zoom});
  const QSize panel(labelWidth + 4, labelHeight + 4);
  const QSize client = c_.toolTipPanel->parentWidget()->size();
  if (topLeft.y() + panel.height() > client.height()) {
    // Its bottom 5 map pixels above the pointer, clear of the arrow's tip.
    topLeft.setY(transform_.ToScreenPixel({pointer.x(), pointer.y() - 5 / zoom}).y() - panel.height());
  }
  topLeft.setX(std::max(0, std::min(topLeft.x(), client.width() - panel.width())));
  c_.toolTipPanel->setGeometry(QRect(topLeft, panel));
  c_.toolTipPanel->show();
}

void StationHover::HideToolTip() const {
  c_.toolTipPanel->hide();
  c_.toolTipText->hide();
}

void StationHover::ClearStation() {
  c_.hoverDot->hide();
  blinkTimer_.stop();
  c_.smallRing->hide();
  c_.largeRing->hide();
  flashPhase_ = 0;
}

void StationHover::BlinkTick() {
  if (c_.hoverDot->isHidden()) {
    c_.smallRing->hide();
    c_.largeRing->hide();
    blinkTimer_.stop();
    HideToolTip();
    flashPhase_ = 0;
    return;
  }
  switch (flashPhase_ % 3) {
    case 1:
      ParkRing(c_.largeRing);
      CentreRingOnDot(c_.smallRing);
      if (c_.smallRing->isHidden()) c_.smallRing->show();
      break;
    case 2:
      ParkRing(c_.smallRing);
      CentreRingOnDot(c_.largeRing);
      if (c_.largeRing->isHidden()) c_.largeRing->show();
      break;
    default:
      ParkRing(c_.smallRing);
      ParkRing(c_.largeRing);
      break;
  }
  // Modulo 3 gives the same phases as an ever-growing count, and never overflows.
  flashPhase_ = static_cast<std::int16_t>((flashPhase_ + 1) % 3);
}

// Just beyond the left edge: out of sight, yet still shown, so the next phase only moves it.
void StationHover::ParkRing(Sprite* ring) {
  ring->MoveTo(-ring->MapWidth() - 1, ring->Top());
}

void StationHover::CentreRingOnDot(Sprite* ring) const {
  const Sprite* dot = c_.hoverDot;
  ring->MoveTo(dot->Left() + dot->MapWidth() / 2.0 - ring->MapWidth() / 2.0,
               dot->Top() + dot->MapHeight() / 2.0 - ring->MapHeight() / 2.0);
}

}  // namespace velquon
