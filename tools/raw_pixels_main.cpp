// velquon-raw-pixels PICTURE OUT: writes an opaque picture's pixels to OUT exactly as the window
// paints them: 32-bit words 0xffRRGGBB in this machine's byte order, row after row, no header.
// The build compiles the map in this way, so the window's first frame decodes nothing.
#include <cstdio>

#include <QImage>
#include <QSaveFile>
#include <QString>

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
  QSaveFile out(QString::fromLocal8Bit(argv[2]));
  if (!out.open(QIODevice::WriteOnly) ||
      out.write(reinterpret_cast<const char*>(pixels.constBits()), pixels.sizeInBytes()) !=
          pixels.sizeInBytes() ||
      !out.commit()) {
    std::fprintf(stderr, "velquon-raw-pixels: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
