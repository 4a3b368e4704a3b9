/*
 * Converts the picture to three bytes a pixel and hands its rows to libpng, whose errors jump back
 * to one cleanup branch.
 */
#include "tools/opaque_png.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace velquon::art {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

bool SaveOpaquePng(const QImage& image, const QString& path) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(QFile::encodeName(path).constData(), "wb"));
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  // A libpng error further down returns here with a nonzero value, so the structs are freed before
  // the false result.
  if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {  // libpng reports errors by longjmp
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(rgb.width()), static_cast<png_uint_32>(rgb.height()), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  // Qt pads rows to four bytes, so each needs its own pointer: at width 5, 15 bytes are used but
  // the next row starts 16 on.
  std::vector<png_bytep> rows(static_cast<std::size_t>(rgb.height()));
  for (int y = 0; y < rgb.height(); ++y) {
    rows[static_cast<std::size_t>(y)] =
        const_cast<png_bytep>(rgb.constScanLine(y));  // libpng only reads them
  }
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Flushing here brings a failed write of buffered bytes into the result.
  return std::fflush(file.get()) == 0;
}

}  // namespace velquon::art
