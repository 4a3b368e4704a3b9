#pragma once
// The compiled-in pictures, each at the resolution that suits the screen.

#include <QPixmap>
#include <QSize>
#include <QString>

namespace velquon {

// ":/NAME.png", or ":/NAME@2x.png" at device pixel ratio 2 on a high-density screen.
[[nodiscard]] QPixmap LoadPicture(const QString& name);

// The size in screen pixels that LoadPicture(name) will have, read from the picture's header
// alone, so a sprite can be laid out before its picture is decoded.
[[nodiscard]] QSize PictureSize(const QString& name);

}  // namespace velquon
