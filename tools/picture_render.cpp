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
  // A picture on an opaque ground is stored without alpha: its PNG then decodes straight into the
  // format the window paints, with no conversion at start-up.
  return image.convertToFormat(ground.alpha() == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32);
}

}  // namespace velquon::art
