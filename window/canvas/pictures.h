#pragma once
// The compiled-in pictures, each at the resolution that suits the screen.

#include <functional>
#include <map>
#include <optional>
#include <utility>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSize>
#include <QString>

#include "window/canvas/map_runs.h"

namespace velquon {

// A picture drawn at run time rather than read from the compiled-in files: its size in map
// pixels, the ground it is drawn on and the drawing, in the picture's own pixels at 1x.
struct DrawnPicture {
  QSize size;
  QColor ground;
  std::function<void(QPainter&)> draw;
};

// The pictures one window shows: the compiled-in files, except those a network other than the
// built-in one draws at run time (its markers: the compiled-in ones are the built-in network's).
// Each window holds its own, so windows on different networks can live in one process.
class Pictures {
 public:
  Pictures() = default;  // every picture read from the compiled-in files
  explicit Pictures(std::map<QString, DrawnPicture> drawn) : drawn_(std::move(drawn)) {}

  // ":/NAME.png", or ":/NAME@2x.png" (device pixel ratio 2) where one map pixel needs more than
  // one picture pixel: `ratio` is the map's scale times the screen's device pixel ratio. A drawn
  // picture is drawn at the scale that suits the ratio.
  [[nodiscard]] QPixmap Load(const QString& name, double ratio) const;

  // A picture's size in map pixels (the size of ":/NAME.png"), read from the file's header alone,
  // so a sprite can be laid out before its picture is decoded.
  [[nodiscard]] QSize Size(const QString& name) const;

 private:
  std::map<QString, DrawnPicture> drawn_;
};

// The compiled-in map's runs (map_runs.h), where one map pixel is one picture pixel or less. The
// compiled-in map is the built-in network's; another network's map is drawn (zoomed_map.h).
[[nodiscard]] std::optional<MapRuns> CompiledInMapRuns(QSize size, double ratio);

// The compiled-in map in map pixels of `size`: from its runs where CompiledInMapRuns has them, so
// it waits for no decoding; otherwise decoded from ":/map.png" or ":/map@2x.png".
[[nodiscard]] QImage LoadMap(QSize size, double ratio);

// A compiled-in PNG file read as PNG, never by asking the image plugins what it is.
[[nodiscard]] QPixmap ReadPngFile(const QString& file);
[[nodiscard]] QSize PngFileSize(const QString& file);

}  // namespace velquon
