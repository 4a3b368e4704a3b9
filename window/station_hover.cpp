// Station hover: the dot on the station under the pointer, the tooltip with its name, and the
// rings that pulse around the dot while the pointer rests.

#include <QLabel>
#include <QTimer>

#include "network/entry_fields.h"
#include "network/station_lookup.h"
#include "window/metro_window.h"

namespace velquon {

void MetroWindow::HoverTest(QPointF pointer) {
  FlashPhase = 0;
  // The hit box is the hover dot's own size centred on the station, bounds included.
  const double halfWidth = imgLightPoint->width() / 2.0;
  const double halfHeight = imgLightPoint->height() / 2.0;
  // The first hit in scan order names the station; entries of one station share a point.
  if (const StationEntry* entry =
          FindEntryNear(network_->Lines(), pointer.x(), pointer.y(), halfWidth, halfHeight)) {
    imgLightPoint->moveTo(EntryX(entry->text) - halfWidth, EntryY(entry->text) - halfHeight);
    imgLightPoint->show();
    if (!tmrFlash->isActive()) tmrFlash->start();  // keeps its beat while the pointer moves
    const std::string_view name = EntryName(entry->text);
    ShowToolTip(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), pointer);
    return;
  }
  imgLightPoint->hide();
  tmrFlash->stop();
  imgFlashPoint1->hide();
  imgFlashPoint2->hide();
  picToolTip->hide();
  lblToolTip->hide();
}

// The panel hangs below the pointer, not the station, and may run past the window's edge.
void MetroWindow::ShowToolTip(const QString& name, QPointF pointer) {
  lblToolTip->setText(name);
  lblToolTip->adjustSize();
  const int labelWidth = lblToolTip->width();
  const int labelHeight = lblToolTip->height();
  lblToolTip->show();
  picToolTip->setGeometry(WholePixels(pointer.x() - labelWidth / 2.0 + 5), WholePixels(pointer.y() + 25),
                          labelWidth + 4, labelHeight + 4);
  picToolTip->show();
}

void MetroWindow::BlinkTick() {
  if (imgLightPoint->isHidden()) {
    imgFlashPoint1->hide();
    imgFlashPoint2->hide();
    tmrFlash->stop();
    picToolTip->hide();
    lblToolTip->hide();
    FlashPhase = 0;
    return;
  }
  switch (FlashPhase % 3) {
    case 1:
      ParkRing(imgFlashPoint2);
      CentreRingOnDot(imgFlashPoint1);
      if (imgFlashPoint1->isHidden()) imgFlashPoint1->show();
      break;
    case 2:
      ParkRing(imgFlashPoint1);
      CentreRingOnDot(imgFlashPoint2);
      if (imgFlashPoint2->isHidden()) imgFlashPoint2->show();
      break;
    default:
      ParkRing(imgFlashPoint1);
      ParkRing(imgFlashPoint2);
      break;
  }
  // Modulo 3 gives the same phases as an ever-growing count, and never overflows.
  FlashPhase = static_cast<std::int16_t>((FlashPhase + 1) % 3);
}

// Just beyond the left edge: out of sight, yet still shown, so the next phase only moves it.
void MetroWindow::ParkRing(Sprite* ring) {
  ring->moveTo(-ring->width() - 1, ring->top());
}

void MetroWindow::CentreRingOnDot(Sprite* ring) {
  ring->moveTo(imgLightPoint->left() + imgLightPoint->width() / 2.0 - ring->width() / 2.0,
               imgLightPoint->top() + imgLightPoint->height() / 2.0 - ring->height() / 2.0);
}

}  // namespace velquon
