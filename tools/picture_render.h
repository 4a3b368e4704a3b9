#pragma once
// Renders one picture at a given scale: the drawing works in the picture's own pixels at 1x and the
// painter scales it, so the 2x picture is drawn afresh as vectors rather than enlarged.

#include <functional>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSize>

namespace velquon::art {

using PictureDrawing = std::function<void(QPainter&)>;

[[nodiscard]] QImage RenderPicture(QSize size, int scale, const QColor& ground, const PictureDrawing& draw);

// Fills the path over a stroke of its own outline: the outer half of the stroke stays visible as a
// halo that sets letters off from whatever lies beneath them.
void DrawHaloPath(QPainter& p, const QPainterPath& path, const QColor& halo, qreal haloWidth,
                  const QColor& fill);

}  // namespace velquon::art
