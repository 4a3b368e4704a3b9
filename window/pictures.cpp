#include "window/pictures.h"

#include <QFile>
#include <QImageReader>
#include <QResource>

namespace velquon {

namespace {

// The file LoadPicture reads, and its device pixel ratio.
std::pair<QString, double> PictureFile(const QString& name, double ratio) {
  if (ratio > 1.0) {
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

QPixmap LoadPicture(const QString& name, double ratio) {
  const auto [file, fileRatio] = PictureFile(name, ratio);
  QPixmap picture = ReadPngFile(file);
  picture.setDevicePixelRatio(fileRatio);
  return picture;
}

QImage LoadMap(QSize size, double ratio) {
  if (ratio <= 1.0) {
    const QResource raw(QStringLiteral(":/map.rgb32"));
    const int bytesPerLine = size.width() * 4;
    // An image's pixels must be 32-bit aligned, which the resource compiler does not promise.
    if (raw.isValid() && raw.compressionAlgorithm() == QResource::NoCompression &&
        raw.size() == qint64{bytesPerLine} * size.height() &&
        reinterpret_cast<quintptr>(raw.data()) % alignof(quint32) == 0) {
      return {raw.data(), size.width(), size.height(), bytesPerLine, QImage::Format_RGB32};
    }
  }
  return LoadPicture(QStringLiteral("map"), ratio).toImage();
}

QSize PictureSize(const QString& name) {
  return PngFileSize(QStringLiteral(":/%1.png").arg(name));
}

}  // namespace velquon
