#include "tools/picture_render.h"

namespace velquon::art {

QImage RenderPicture(QSize size, int scale, const QColor& ground, const PictureDrawing& draw) {
  QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
  image.fill(ground);
  QPainter painter(&image);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                         QPainter::SmoothPixmapTransform);
  painter.scale(scale, scale);
  draw(painter);
  painter.end();
  return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace velquon::art
