// velquon-raw-pixels PICTURE OUT: writes an opaque picture's pixels to OUT exactly as the window
// paints them, as runs of one colour along each row (pixel_runs.h). The build compiles the map in
// this way, so the window's first frame decodes no PNG and holds no copy of the whole map.
#include <cstdio>
#include <span>

#include <QImage>
#include <QSaveFile>
#include <QString>

#include "tools/pixel_runs.h"

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: velquon-raw-pixels PICTURE OUT\n");
    return 2;
  }
  const QImage picture(QString::fromLocal8Bit(argv[1]));
  if (picture.isNull()) {
    std::fprintf(stderr, "velquon-raw-pixels: cannot read %s\n", argv[1]);
    return 1;
  }
  // The words carry no transparency; a picture that has some would come out wrong.
  if (picture.hasAlphaChannel()) {
    std::fprintf(stderr, "velquon-raw-pixels: %s is not opaque\n", argv[1]);
    return 1;
  }
  const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
  const auto width = static_cast<std::uint32_t>(pixels.width());
  const auto height = static_cast<std::uint32_t>(pixels.height());
  // Each row of an RGB32 image is its width in words, with no padding.
  const std::vector<std::uint32_t> words = velquon::art::EncodePixelRuns(
      std::span(reinterpret_cast<const std::uint32_t*>(pixels.constBits()), std::size_t{width} * height),
      width, height);
  const qint64 bytes = static_cast<qint64>(words.size()) * qint64{sizeof(std::uint32_t)};
  QSaveFile out(QString::fromLocal8Bit(argv[2]));
  if (!out.open(QIODevice::WriteOnly) ||
      out.write(reinterpret_cast<const char*>(words.data()), bytes) != bytes || !out.commit()) {
    std::fprintf(stderr, "velquon-raw-pixels: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
