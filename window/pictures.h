#pragma once
// The compiled-in pictures, each at the resolution that suits the screen.

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace velquon {

// ":/NAME.png", or ":/NAME@2x.png" at device pixel ratio 2 on a high-density screen.
[[nodiscard]] QPixmap LoadPicture(const QString& name);

// The file LoadPicture(name) reads and its device pixel ratio, chosen for the screen.
struct PictureFile {
  QString path;
  double ratio = 1.0;
};
[[nodiscard]] PictureFile PictureFileFor(const QString& name);

// Decodes a picture file into an image; touches nothing of the windowing system, so it may run on
// a helper thread.
[[nodiscard]] QImage DecodePicture(const PictureFile& file);

// The size in screen pixels that LoadPicture(name) will have, read from the picture's header
// alone, so a sprite can be laid out before its picture is decoded.
[[nodiscard]] QSize PictureSize(const QString& name);

}  // namespace velquon
