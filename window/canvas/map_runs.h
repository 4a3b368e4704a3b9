#pragma once
// The built-in map as the window paints it at its own size: runs of one colour along each row,
// compiled in (":/map.runs", which the build makes from map.png), read in place. A paint expands
// only the rows it covers, a band at a time, so the first frame decodes no PNG and the window never
// holds the whole map's pixels.

#include <cstdint>
#include <optional>
#include <vector>

#include <QImage>
#include <QRect>
#include <QSize>

#include "tools/pixel_runs.h"

class QPainter;

namespace velquon {

class MapRuns {
 public:
  // The compiled-in runs, if they are there and of this size.
  [[nodiscard]] static std::optional<MapRuns> CompiledIn(QSize size);

  // The map's pixels within `area` (map pixels), drawn where they belong.
  void Paint(QPainter& painter, QRect area) const;
  // The whole map as one picture.
  [[nodiscard]] QImage ToImage() const;

 private:
  explicit MapRuns(art::PixelRuns runs) : runs_(runs) {}

  art::PixelRuns runs_;
  mutable QImage band_;  // the rows being painted, reused from one paint to the next
};

}  // namespace velquon
