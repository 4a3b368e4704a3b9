#pragma once
// Renders one picture at a given scale: the drawing works in the picture's own pixels at 1x and the
// painter scales it, so the 2x picture is drawn afresh as vectors rather than enlarged.

#include <functional>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSize>

namespace velquon::art {

using PictureDrawing = std::function<void(QPainter&)>;

[[nodiscard]] QImage RenderPicture(QSize size, int scale, const QColor& ground, const PictureDrawing& draw);

}  // namespace velquon::art
