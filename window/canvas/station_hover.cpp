#include "window/canvas/station_hover.h"

#include <algorithm>

#include <QLabel>

#include "window/flow/qt_text.h"

namespace velquon {

StationHover::StationHover(const NetworkModel& network, const MapTransform& transform,
                           const HoverControls& controls, QObject* parent)
    : QObject(parent), network_(network), transform_(transform), c_(controls) {
  tmrFlash.setObjectName(QStringLiteral("tmrFlash"));
  tmrFlash.setInterval(500);
  connect(&tmrFlash, &QTimer::timeout, this, [this] { BlinkTick(); });
}

// The hit box is the hover dot's own size centred on the station, bounds included: on the screen,
// so zoomed in it is that much smaller in map pixels, as the dot is.
const Station* StationHover::StationAt(QPointF pointer) const {
  const double zoom = transform_.zoom();
  return network_.StationNear(pointer.x(), pointer.y(), c_.imgLightPoint->mapWidth() / 2.0 / zoom,
                              c_.imgLightPoint->mapHeight() / 2.0 / zoom);
}

StationId StationHover::HoverTest(QPointF pointer) {
  FlashPhase = 0;
  const double halfWidth = c_.imgLightPoint->mapWidth() / 2.0;
  const double halfHeight = c_.imgLightPoint->mapHeight() / 2.0;
  if (const Station* station = StationAt(pointer)) {
    c_.imgLightPoint->moveTo(station->x - halfWidth, station->y - halfHeight);
    c_.imgLightPoint->show();
    if (!tmrFlash.isActive()) tmrFlash.start();  // keeps its beat while the pointer moves
    ShowToolTip(FromUtf8(station->name), pointer);
    return station->id;
  }
  c_.imgLightPoint->hide();
  tmrFlash.stop();
  c_.imgFlashPoint1->hide();
  c_.imgFlashPoint2->hide();
  c_.picToolTip->hide();
  c_.lblToolTip->hide();
  return StationId();
}

// The panel hangs below the pointer, not the station. Where it would be cut off at the bottom of
// the client area it goes above the pointer instead, and at the right edge it is moved in.
void StationHover::ShowToolTip(const QString& name, QPointF pointer) {
  c_.lblToolTip->setText(name);
  c_.lblToolTip->adjustSize();
  const int labelWidth = c_.lblToolTip->width();
  const int labelHeight = c_.lblToolTip->height();
  c_.lblToolTip->show();
  // Centred on the pointer in window pixels, 5 map pixels right of it and 25 below (at zoom 1:
  // zoomed, the same distance on the screen).
  const double zoom = transform_.zoom();
  QPoint topLeft = transform_.ToScreenPixel(
      {pointer.x() - labelWidth / transform_.pixelsPerMapPixel() / 2.0 + 5 / zoom, pointer.y() + 25 / zoom});
  const QSize panel(labelWidth + 4, labelHeight + 4);
  const QSize client = c_.picToolTip->parentWidget()->size();
  if (topLeft.y() + panel.height() > client.height()) {
    // Its bottom 5 map pixels above the pointer, clear of the arrow's tip.
    topLeft.setY(transform_.ToScreenPixel({pointer.x(), pointer.y() - 5 / zoom}).y() - panel.height());
  }
  topLeft.setX(std::max(0, std::min(topLeft.x(), client.width() - panel.width())));
  c_.picToolTip->setGeometry(QRect(topLeft, panel));
  c_.picToolTip->show();
}

void StationHover::HideToolTip() const {
  c_.picToolTip->hide();
  c_.lblToolTip->hide();
}

void StationHover::ClearStation() {
  c_.imgLightPoint->hide();
  tmrFlash.stop();
  c_.imgFlashPoint1->hide();
  c_.imgFlashPoint2->hide();
  FlashPhase = 0;
}

void StationHover::BlinkTick() {
  if (c_.imgLightPoint->isHidden()) {
    c_.imgFlashPoint1->hide();
    c_.imgFlashPoint2->hide();
    tmrFlash.stop();
    HideToolTip();
    FlashPhase = 0;
    return;
  }
  switch (FlashPhase % 3) {
    case 1:
      ParkRing(c_.imgFlashPoint2);
      CentreRingOnDot(c_.imgFlashPoint1);
      if (c_.imgFlashPoint1->isHidden()) c_.imgFlashPoint1->show();
      break;
    case 2:
      ParkRing(c_.imgFlashPoint1);
      CentreRingOnDot(c_.imgFlashPoint2);
      if (c_.imgFlashPoint2->isHidden()) c_.imgFlashPoint2->show();
      break;
    default:
      ParkRing(c_.imgFlashPoint1);
      ParkRing(c_.imgFlashPoint2);
      break;
  }
  // Modulo 3 gives the same phases as an ever-growing count, and never overflows.
  FlashPhase = static_cast<std::int16_t>((FlashPhase + 1) % 3);
}

// Just beyond the left edge: out of sight, yet still shown, so the next phase only moves it.
void StationHover::ParkRing(Sprite* ring) {
  ring->moveTo(-ring->mapWidth() - 1, ring->top());
}

void StationHover::CentreRingOnDot(Sprite* ring) const {
  const Sprite* dot = c_.imgLightPoint;
  ring->moveTo(dot->left() + dot->mapWidth() / 2.0 - ring->mapWidth() / 2.0,
               dot->top() + dot->mapHeight() / 2.0 - ring->mapHeight() / 2.0);
}

}  // namespace velquon
