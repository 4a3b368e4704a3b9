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

void DrawHaloPath(QPainter& p, const QPainterPath& path, const QColor& halo, qreal haloWidth,
                  const QColor& fill) {
  p.setPen(QPen(halo, haloWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawPath(path);
}

}  // namespace velquon::art
