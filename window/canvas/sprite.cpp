/*
 * Both constructors fix the widget's size from the map size and leave it hidden. A named picture
 * stays undecoded until Picture() first runs, for instance from painting or copying. MoveTo keeps
 * the exact map position and derives the whole-pixel place from it, so MakeCopy can pass on the
 * unrounded one.
 */
#include "window/canvas/sprite.h"

#include <QGuiApplication>
#include <QPainter>

namespace velquon {

Sprite::Sprite(const QString& pictureName, const Pictures& pictures, const MapTransform& transform,
               SpriteLayer layer, QWidget* parent)
    : QWidget(parent),
      pictures_(&pictures),
      transform_(&transform),
      layer_(layer),
      pictureName_(pictureName),
      mapSize_(pictures.Size(pictureName)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFixedSize(transform_->ToScreen(mapSize_));
  hide();
}

Sprite::Sprite(const QPixmap& picture, QSize mapSize, const Pictures& pictures, const MapTransform& transform,
               SpriteLayer layer, QWidget* parent)
    : QWidget(parent),
      pictures_(&pictures),
      transform_(&transform),
      layer_(layer),
      picture_(picture),
      mapSize_(mapSize) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFixedSize(transform_->ToScreen(mapSize_));
  hide();
}

Sprite* Sprite::MakeCopy() const {
  // Picture() decodes a named picture here, so later copies reuse that pixmap instead of decoding
  // again.
  auto* copy = new Sprite(Picture(), mapSize_, *pictures_, *transform_, layer_, parentWidget());
  copy->MoveTo(left_, top_);
  copy->SetTag(tag_);
  return copy;
}

void Sprite::MoveTo(double left, double top) {
  left_ = left;
  top_ = top;
  if (!transform_->Zoomed()) {
    move(transform_->ToScreenPixel({left, top}));
    return;
  }
  // Zoomed, the picture keeps its size and its centre keeps to its map point.
  const QPointF centre(left + mapSize_.width() / 2.0, top + mapSize_.height() / 2.0);
  // A picture 20 wide at left 100 has its centre at 110; if that lands on screen x 220, the widget
  // starts at 210.
  move(transform_->ToScreenPixel(centre) - QPoint(width() / 2, height() / 2));
}

const QPixmap& Sprite::Picture() const {
  if (!pictureName_.isEmpty()) {
    // The ratio is read at this first call only; the emptied name then makes later calls return
    // the stored pixmap.
    picture_ = pictures_->Load(pictureName_, transform_->PictureRatio(qApp->devicePixelRatio()));
    pictureName_.clear();
  }
  return picture_;
}

void Sprite::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPixmap& shown = Picture();
  // At its own size a picture is drawn pixel for pixel; on a map at another scale, smoothed.
  if (shown.deviceIndependentSize().toSize() == size()) {
    painter.drawPixmap(0, 0, shown);
  } else {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), shown);
  }
}

}  // namespace velquon
