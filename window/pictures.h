#pragma once
// The compiled-in pictures, each at the resolution that suits the screen.

#include <QPixmap>
#include <QSize>
#include <QString>

namespace velquon {

// ":/NAME.png", or ":/NAME@2x.png" at device pixel ratio 2 on a high-density screen.
[[nodiscard]] QPixmap LoadPicture(const QString& name);

// A compiled-in PNG file read as PNG, never by asking the image plugins what it is.
[[nodiscard]] QPixmap ReadPngFile(const QString& file);
[[nodiscard]] QSize PngFileSize(const QString& file);

// The size in screen pixels that LoadPicture(name) will have, read from the picture's header
// alone, so a sprite can be laid out before its picture is decoded.
[[nodiscard]] QSize PictureSize(const QString& name);

}  // namespace velquon
