#include "window/canvas/map_stage.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QTimer>
#include <QWheelEvent>

#include "tools/zoomed_map.h"
#include "window/canvas/built_in_zoomed_map.h"
#include "window/canvas/pictures.h"
#include "window/canvas/sprite.h"

namespace velquon {

MapStage::MapStage(MapTransform& transform, const NetworkModel& network, const Pictures& pictures,
                   QSize mapSize, QSize clientSize, const QRectF& home, QWidget* parent,
                   std::shared_ptr<const art::ZoomedMap> drawnMap)
    : QWidget(parent),
      transform_(&transform),
      network_(&network),
      pictures_(&pictures),
      drawnMap_(std::move(drawnMap)),
      view_(home) {
  if (!drawnMap_) {
    // Unzoomed at its own size the built-in map is painted from its runs, a band at a time.
    const double ratio = transform.PictureRatio(qApp->devicePixelRatio());
    if (clientSize == mapSize) runs_ = CompiledInMapRuns(mapSize, ratio);
    if (!runs_) map_ = LoadMap(mapSize, ratio);
  }
  setMouseTracking(true);  // the hover needs moves with no button held
  setGeometry(QRect(QPoint(0, 0), clientSize));
  transform_->SetView(view_.Zoom(), view_.Origin());
}

Sprite* MapStage::MakeSprite(SpriteLayer layer, const QString& picture, const char* name) {
  auto* sprite = new Sprite(picture, *pictures_, *transform_, layer, this);
  sprite->setObjectName(QString::fromLatin1(name));
  // Beneath the first control, or the first sprite of a higher layer, in the stacking.
  QWidget* above = nullptr;
  for (QObject* child : children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (widget == nullptr || widget == sprite) continue;
    const auto* other = dynamic_cast<const Sprite*>(widget);
    if (other == nullptr || other->Layer() > layer) {
      above = widget;
      break;
    }
  }
  if (above != nullptr) sprite->stackUnder(above);
  return sprite;
}

void MapStage::PlaceControl(QWidget* control, QPointF mapTopLeft) const {
  control->move(transform_->Unzoomed().ToScreenPixel(mapTopLeft));
}

void MapStage::PlaceControl(QWidget* control, QPointF mapTopLeft, QSize mapSize) const {
  control->setGeometry(transform_->Unzoomed().ToScreen(mapTopLeft, mapSize));
}

void MapStage::ZoomIn() {
  TakeView(view_.ZoomIn(view_.Home().center()));
}

void MapStage::ZoomOut() {
  TakeView(view_.ZoomOut(view_.Home().center()));
}

void MapStage::FitMap() {
  TakeView(view_.Fit());
}

void MapStage::CentreOn(QPointF mapPoint) {
  if (view_.Zoom() > 1.0) TakeView(view_.CentreOn(transform_->ToScreen(mapPoint)));
}

void MapStage::SetHome(const QRectF& home, double homeZoom) {
  if (home == view_.Home() && homeZoom == view_.HomeZoom()) return;
  view_.SetHome(home, homeZoom);
  TakeView(true);
}

void MapStage::TakeView(bool changed) {
  if (!changed) return;
  transform_->SetView(view_.Zoom(), view_.Origin());
  update();
  emit ViewChanged();
  // What lies under a pointer that has not moved has changed.
  if (rect().contains(pointer_.toPoint())) emit PointerMoved(transform_->ToMap(pointer_));
}

void MapStage::SetWalks(std::vector<QLineF> walks) {
  if (walks.empty() && walks_.empty()) return;
  walks_ = std::move(walks);
  update();
}

void MapStage::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  PaintMap(painter, event->rect());
  if (!walks_.empty()) {
    painter.resetTransform();
    PaintWalks(painter, event->rect());
  }
}

// A walk is no line's ride: a dashed grey line, its width kept on the screen at every zoom.
// Only the walks that meet `area` are drawn: dashing a zoomed walk off the screen, a round cap
// to each dash, cost more than the map's frame.
void MapStage::PaintWalks(QPainter& painter, const QRect& area) const {
  constexpr double kWalkWidth = 3.0;
  painter.setRenderHint(QPainter::Antialiasing);
  const double width = kWalkWidth * transform_->Scale();
  painter.setPen(QPen(QColor(96, 96, 96), width, Qt::DashLine, Qt::RoundCap));
  for (const QLineF& walk : walks_) {
    const QLineF line(transform_->ToScreen(walk.p1()), transform_->ToScreen(walk.p2()));
    if (QRectF(line.p1(), line.p2()).normalized().adjusted(-width, -width, width, width).intersects(area)) {
      painter.drawLine(line);
    }
  }
}

void MapStage::PaintMap(QPainter& painter, const QRect& area) {
  if (drawnMap_) {
    painter.fillRect(area, Qt::white);
    drawnMap_->Paint(painter, view_.Zoom(), view_.Origin(), size(), area);
    if (!namesPlacedAtEveryZoom_) {
      // Left out of the first frame; a zoom that comes first places the steps it needs itself.
      namesPlacedAtEveryZoom_ = true;
      QTimer::singleShot(0, this, [map = drawnMap_] { map->PlaceNamesAtEveryZoom(); });
    }
    return;
  }
  if (transform_->Zoom() == 1.0) {
    // The picture, where the window is larger than it in the middle of white.
    const QPoint offset = transform_->Origin().toPoint();
    if (!offset.isNull()) {
      painter.fillRect(area, Qt::white);
      painter.translate(offset);
    }
    if (runs_) {
      runs_->Paint(painter, area.translated(-offset));
      return;
    }
    // At scale 1 the map's pixels go to the screen as they are; at another scale, smoothed.
    const QSize mapSize = transform_->ToScreen(QSize(network_->Map().width, network_->Map().height));
    if (map_.deviceIndependentSize().toSize() == mapSize) {
      painter.drawImage(0, 0, map_);
    } else {
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      painter.drawImage(QRect(QPoint(0, 0), mapSize), map_);
    }
    return;
  }
  // Zoomed in, drawn at the zoom.
  if (!zoomedBuiltIn_)
    zoomedBuiltIn_ = BuiltInZoomedMap(*network_, transform_->Scale(), qApp->devicePixelRatio());
  painter.fillRect(area, Qt::white);
  zoomedBuiltIn_->Paint(painter, view_.Zoom(), view_.Origin(), size(), area);
}

void MapStage::mouseMoveEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  // Only a map zoomed in can be moved: on the whole map a press that moves before its release is a
  // click.
  if (leftDown_ && !dragging_ && view_.Zoomed() &&
      (at - pressedAt_).manhattanLength() >= QApplication::startDragDistance()) {
    dragging_ = true;
    click_.DoubleClick();  // a drag is no click
  }
  const QPointF last = pointer_;
  pointer_ = at;
  if (dragging_ && view_.PanBy(at - last)) {
    TakeView(true);
    return;
  }
  emit PointerMoved(transform_->ToMap(at));
}

void MapStage::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    leftDown_ = true;
    dragging_ = false;
    pressedAt_ = event->position();
    pointer_ = pressedAt_;
  }
  click_.Press(*event);
}

void MapStage::mouseDoubleClickEvent(QMouseEvent* event) {
  click_.DoubleClick();
  event->accept();
}

void MapStage::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    leftDown_ = false;
    dragging_ = false;
  }
  if (click_.Release(*event)) emit Clicked();
}

void MapStage::wheelEvent(QWheelEvent* event) {
  // One step of the zoom per notch of an ordinary wheel (15 degrees).
  constexpr int kNotch = 120;
  wheelTurn_ += event->angleDelta().y();
  pointer_ = event->position();
  bool changed = false;
  for (; wheelTurn_ >= kNotch; wheelTurn_ -= kNotch) changed |= view_.ZoomIn(pointer_);
  for (; wheelTurn_ <= -kNotch; wheelTurn_ += kNotch) changed |= view_.ZoomOut(pointer_);
  TakeView(changed);
  event->accept();
}

QFont ScaledFont(QFont font, const MapTransform& transform) {
  if (transform.Scale() != 1.0) font.setPointSizeF(font.pointSizeF() * transform.Scale());
  return font;
}

}  // namespace velquon
