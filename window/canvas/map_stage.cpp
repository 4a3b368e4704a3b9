#include "window/canvas/map_stage.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "window/canvas/pictures.h"

namespace velquon {

MapStage::MapStage(const MapTransform& transform, QSize mapSize, QWidget* parent)
    : QWidget(parent), transform_(&transform) {
  setMouseTracking(true);  // the hover needs moves with no button held
  setGeometry(QRect(QPoint(0, 0), transform.ToScreen(mapSize)));
  // At its own size the built-in map is painted from its runs, a band at a time.
  const double ratio = transform.PictureRatio(qApp->devicePixelRatio());
  if (size() == mapSize) runs_ = CompiledInMapRuns(mapSize, ratio);
  if (!runs_) map_ = LoadMap(mapSize, ratio);
}

void MapStage::placeControl(QWidget* control, QPointF mapTopLeft) const {
  control->move(transform_->ToScreenPixel(mapTopLeft));
}

void MapStage::placeControl(QWidget* control, QPointF mapTopLeft, QSize mapSize) const {
  control->setGeometry(transform_->ToScreen(mapTopLeft, mapSize));
}

void MapStage::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (runs_) {
    runs_->Paint(painter, event->rect());
    return;
  }
  // At scale 1 the map's pixels go to the screen as they are; at another scale, smoothed.
  if (map_.deviceIndependentSize().toSize() == size()) {
    painter.drawImage(0, 0, map_);
  } else {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), map_);
  }
}

void MapStage::mouseMoveEvent(QMouseEvent* event) {
  emit pointerMoved(transform_->ToMap(event->position()));
}

void MapStage::mousePressEvent(QMouseEvent* event) {
  click_.press(*event);
}

void MapStage::mouseDoubleClickEvent(QMouseEvent* event) {
  click_.doubleClick();
  event->accept();
}

void MapStage::mouseReleaseEvent(QMouseEvent* event) {
  if (click_.release(*event)) emit clicked();
}

QFont ScaledFont(QFont font, const MapTransform& transform) {
  if (transform.scale() != 1.0) font.setPointSizeF(font.pointSizeF() * transform.scale());
  return font;
}

}  // namespace velquon
