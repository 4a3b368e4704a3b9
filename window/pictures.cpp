#include "window/pictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>

namespace velquon {

namespace {

// The file LoadPicture reads, and its device pixel ratio.
std::pair<QString, double> PictureFile(const QString& name) {
  if (qApp->devicePixelRatio() > 1.0) {
    QString doubled = QStringLiteral(":/%1@2x.png").arg(name);
    if (QFile::exists(doubled)) return {std::move(doubled), 2.0};
  }
  return {QStringLiteral(":/%1.png").arg(name), 1.0};
}

}  // namespace

QPixmap LoadPicture(const QString& name) {
  const auto [file, ratio] = PictureFile(name);
  QPixmap picture(file);
  picture.setDevicePixelRatio(ratio);
  return picture;
}

QSize PictureSize(const QString& name) {
  const auto [file, ratio] = PictureFile(name);
  const QSize pixels = QImageReader(file).size();
  return {static_cast<int>(pixels.width() / ratio), static_cast<int>(pixels.height() / ratio)};
}

}  // namespace velquon
