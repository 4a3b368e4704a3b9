/*
 * Holds a picture by name until first use, or as a ready pixmap, and paints it at the widget's
 * corner.
 */
#include "window/sprite.h"

#include <cmath>

#include <QPainter>

#include "window/pictures.h"

namespace velquon {

int WholePixels(double value) {
  // Follows the current rounding mode; by default 2.5 gives 2 and 3.5 gives 4.
  return static_cast<int>(std::nearbyint(value));
}

Sprite::Sprite(const QString& pictureName, QWidget* parent) : QWidget(parent), pictureName_(pictureName) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFixedSize(PictureSize(pictureName_));
  hide();
}

Sprite::Sprite(const QPixmap& picture, QWidget* parent) : QWidget(parent), picture_(picture) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // Logical size: 64 pixels at device ratio 2 take 32.
  setFixedSize(picture_.deviceIndependentSize().toSize());
  hide();
}

void Sprite::moveTo(double left, double top) {
  left_ = left;
  top_ = top;
  move(WholePixels(left), WholePixels(top));
}

const QPixmap& Sprite::picture() const {
  if (!pictureName_.isEmpty()) {
    picture_ = LoadPicture(pictureName_);
    // Whatever LoadPicture returned is kept; later calls never load again.
    pictureName_.clear();
  }
  return picture_;
}

void Sprite::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, picture());
}

}  // namespace velquon
