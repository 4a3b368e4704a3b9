#include "window/map_stage.h"

#include <utility>

#include <QMouseEvent>
#include <QPainter>

namespace velquon {

MapStage::MapStage(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);  // the hover needs moves with no button held
}

void MapStage::setMap(QPixmap map) {
  map_ = std::move(map);
  update();
}

void MapStage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, map_);
}

void MapStage::mouseMoveEvent(QMouseEvent* event) {
  emit pointerMoved(event->position());
}

void MapStage::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressed_ = true;
}

void MapStage::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return;
  pressed_ = false;
  emit clicked();
}

}  // namespace velquon
