#include "window/pictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QResource>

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

// Every picture is a PNG and is read as one: a reader left to detect the format, even one told the
// format, first asks every image plugin whether it reads it (loading each with its libraries),
// which costs the start-up more than all the decoding.
void ReadAsPng(QImageReader& reader) {
  reader.setFormat("png");
  reader.setAutoDetectImageFormat(false);
}

}  // namespace

QPixmap ReadPngFile(const QString& file) {
  QImageReader reader(file);
  ReadAsPng(reader);
  return QPixmap::fromImage(reader.read());
}

QSize PngFileSize(const QString& file) {
  QImageReader reader(file);
  ReadAsPng(reader);
  return reader.size();
}

QPixmap LoadPicture(const QString& name) {
  const auto [file, ratio] = PictureFile(name);
  QPixmap picture = ReadPngFile(file);
  picture.setDevicePixelRatio(ratio);
  return picture;
}

QImage LoadMap(QSize size) {
  if (qApp->devicePixelRatio() <= 1.0) {
    const QResource raw(QStringLiteral(":/map.rgb32"));
    const int bytesPerLine = size.width() * 4;
    // An image's pixels must be 32-bit aligned, which the resource compiler does not promise.
    if (raw.isValid() && raw.compressionAlgorithm() == QResource::NoCompression &&
        raw.size() == qint64{bytesPerLine} * size.height() &&
        reinterpret_cast<quintptr>(raw.data()) % alignof(quint32) == 0) {
      return {raw.data(), size.width(), size.height(), bytesPerLine, QImage::Format_RGB32};
    }
  }
  return LoadPicture(QStringLiteral("map")).toImage();
}

QSize PictureSize(const QString& name) {
  const auto [file, ratio] = PictureFile(name);
  const QSize pixels = PngFileSize(file);
  return {static_cast<int>(pixels.width() / ratio), static_cast<int>(pixels.height() / ratio)};
}

}  // namespace velquon
