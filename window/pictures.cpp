#include "window/pictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>

namespace velquon {

PictureFile PictureFileFor(const QString& name) {
  if (qApp->devicePixelRatio() > 1.0) {
    QString doubled = QStringLiteral(":/%1@2x.png").arg(name);
    if (QFile::exists(doubled)) return {std::move(doubled), 2.0};
  }
  return {QStringLiteral(":/%1.png").arg(name), 1.0};
}

QImage DecodePicture(const PictureFile& file) {
  QImage picture(file.path);
  picture.setDevicePixelRatio(file.ratio);
  return picture;
}

QPixmap LoadPicture(const QString& name) {
  const auto [path, ratio] = PictureFileFor(name);
  QPixmap picture(path);
  picture.setDevicePixelRatio(ratio);
  return picture;
}

QSize PictureSize(const QString& name) {
  const auto [path, ratio] = PictureFileFor(name);
  const QSize pixels = QImageReader(path).size();
  return {static_cast<int>(pixels.width() / ratio), static_cast<int>(pixels.height() / ratio)};
}

}  // namespace velquon
