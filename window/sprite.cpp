#include "window/sprite.h"

#include <cmath>

#include <QPainter>

namespace velquon {

int WholePixels(double value) {
  return static_cast<int>(std::nearbyint(value));
}

Sprite::Sprite(const QPixmap& picture, QWidget* parent) : QWidget(parent), picture_(picture) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFixedSize(picture_.deviceIndependentSize().toSize());
  hide();
}

void Sprite::moveTo(double left, double top) {
  left_ = left;
  top_ = top;
  move(WholePixels(left), WholePixels(top));
}

void Sprite::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, picture_);
}

}  // namespace velquon
