/*
 * Paints the map unscaled at the top left corner and turns mouse events into pointerMoved and
 * clicked signals.
 */
#include "window/map_stage.h"

#include <QMouseEvent>
#include <QPainter>

namespace velquon {

MapStage::MapStage(const QImage& map, QWidget* parent) : QWidget(parent), map_(map) {
  setMouseTracking(true);  // the hover needs moves with no button held
}

void MapStage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, map_);
}

void MapStage::mouseMoveEvent(QMouseEvent* event) {
  emit pointerMoved(event->position());
}

// A double click counts as two clicks: QWidget passes its second press here by default.
void MapStage::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressed_ = true;
}

void MapStage::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return;
  pressed_ = false;
  emit clicked();
}

}  // namespace velquon
