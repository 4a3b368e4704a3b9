#pragma once
// The compiled-in pictures, each at the resolution that suits the screen.

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace velquon {

// ":/NAME.png", or ":/NAME@2x.png" at device pixel ratio 2 on a high-density screen.
[[nodiscard]] QPixmap LoadPicture(const QString& name);

// The map, `size` in screen pixels. At a device pixel ratio of 1 it is painted straight from the
// compiled-in pixels (":/map.rgb32", which the build makes from map.png), so the first frame waits
// for no decoding; otherwise it is LoadPicture("map").
[[nodiscard]] QImage LoadMap(QSize size);

// A compiled-in PNG file read as PNG, never by asking the image plugins what it is.
[[nodiscard]] QPixmap ReadPngFile(const QString& file);
[[nodiscard]] QSize PngFileSize(const QString& file);

// The size in screen pixels that LoadPicture(name) will have, read from the picture's header
// alone, so a sprite can be laid out before its picture is decoded.
[[nodiscard]] QSize PictureSize(const QString& name);

}  // namespace velquon
