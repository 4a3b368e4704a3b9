#include "window/canvas/map_runs.h"

#include <algorithm>
#include <span>

#include <QPainter>
#include <QResource>

namespace velquon {

namespace {

// Rows expanded at once: large enough that a whole frame takes few draws, small enough that the
// buffer is a small part of what the map's pixels would take.
constexpr int kBandRows = 32;

}  // namespace

std::optional<MapRuns> MapRuns::CompiledIn(QSize size) {
  const QResource resource(QStringLiteral(":/map.runs"));
  // Read in place, as words: uncompressed, and aligned, which the resource compiler does not promise.
  if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression ||
      reinterpret_cast<quintptr>(resource.data()) % alignof(std::uint32_t) != 0)
    return std::nullopt;
  const std::span words(reinterpret_cast<const std::uint32_t*>(resource.data()),
                        static_cast<std::size_t>(resource.size()) / sizeof(std::uint32_t));
  const art::PixelRuns runs = art::ReadPixelRuns(words);
  if (static_cast<int>(runs.width) != size.width() || static_cast<int>(runs.height) != size.height() ||
      size.isEmpty())
    return std::nullopt;
  return MapRuns(runs);
}

void MapRuns::Paint(QPainter& painter, QRect area) const {
  area &= QRect(0, 0, static_cast<int>(runs_.width), static_cast<int>(runs_.height));
  if (area.isEmpty()) return;
  if (band_.isNull()) band_ = QImage(static_cast<int>(runs_.width), kBandRows, QImage::Format_RGB32);
  for (int top = area.top(); top <= area.bottom(); top += kBandRows) {
    const int rows = std::min(kBandRows, area.bottom() + 1 - top);
    art::ExpandPixelRuns(runs_, static_cast<std::uint32_t>(top), static_cast<std::uint32_t>(rows),
                         reinterpret_cast<std::uint32_t*>(band_.bits()),
                         static_cast<std::size_t>(band_.bytesPerLine()) / sizeof(std::uint32_t));
    painter.drawImage(QPoint(area.left(), top), band_, QRect(area.left(), 0, area.width(), rows));
  }
}

QImage MapRuns::ToImage() const {
  QImage image(static_cast<int>(runs_.width), static_cast<int>(runs_.height), QImage::Format_RGB32);
  art::ExpandPixelRuns(runs_, 0, runs_.height, reinterpret_cast<std::uint32_t*>(image.bits()),
                       static_cast<std::size_t>(image.bytesPerLine()) / sizeof(std::uint32_t));
  return image;
}

}  // namespace velquon
