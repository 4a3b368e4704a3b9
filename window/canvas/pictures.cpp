#include "window/canvas/pictures.h"

#include <algorithm>
#include <iterator>

#include <QFile>
#include <QImageReader>
#include <QResource>

#include "tools/picture_render.h"

namespace velquon {

namespace {

// A drawn picture at the scale that suits the ratio: 2 where one map pixel needs more than one.
QPixmap Draw(const DrawnPicture& picture, double ratio) {
  const int scale = ratio > 1.0 ? 2 : 1;
  QPixmap pixmap = QPixmap::fromImage(art::RenderPicture(picture.size, scale, picture.ground, picture.draw));
  pixmap.setDevicePixelRatio(scale);
  return pixmap;
}

// The compiled-in file of a picture, and its device pixel ratio.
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

// The size is the PNG header's (the IHDR chunk, first after the signature): the start-up reads
// one per sprite, and a reader would open each file and set up the image plugins for it.
QSize PngFileSize(const QString& file) {
  const QResource resource(file);
  constexpr qint64 kHeaderEnd = 24;  // signature 8, chunk length 4, "IHDR" 4, width 4, height 4
  if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression &&
      resource.size() >= kHeaderEnd) {
    const auto* bytes = resource.data();
    const auto bigEndian = [bytes](int at) {
      return static_cast<int>((quint32{bytes[at]} << 24U) | (quint32{bytes[at + 1]} << 16U) |
                              (quint32{bytes[at + 2]} << 8U) | quint32{bytes[at + 3]});
    };
    static constexpr uchar kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                           0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    if (std::equal(std::begin(kSignature), std::end(kSignature), bytes))
      return {bigEndian(16), bigEndian(20)};
  }
  QImageReader reader(file);
  ReadAsPng(reader);
  return reader.size();
}

namespace {

// The compiled-in file at the resolution that suits the ratio.
QPixmap LoadCompiledIn(const QString& name, double ratio) {
  const auto [file, fileRatio] = PictureFile(name, ratio);
  QPixmap picture = ReadPngFile(file);
  picture.setDevicePixelRatio(fileRatio);
  return picture;
}

}  // namespace

QPixmap Pictures::Load(const QString& name, double ratio) const {
  if (const auto drawn = drawn_.find(name); drawn != drawn_.end()) return Draw(drawn->second, ratio);
  return LoadCompiledIn(name, ratio);
}

QSize Pictures::Size(const QString& name) const {
  if (const auto drawn = drawn_.find(name); drawn != drawn_.end()) return drawn->second.size;
  return PngFileSize(QStringLiteral(":/%1.png").arg(name));
}

std::optional<MapRuns> CompiledInMapRuns(QSize size, double ratio) {
  if (ratio > 1.0) return std::nullopt;
  return MapRuns::CompiledIn(size);
}

QImage LoadMap(QSize size, double ratio) {
  if (const std::optional<MapRuns> runs = CompiledInMapRuns(size, ratio)) return runs->ToImage();
  return LoadCompiledIn(QStringLiteral("map"), ratio).toImage();
}

}  // namespace velquon
