#pragma once
// The compiled-in pictures, each at the resolution that suits the screen.

#include <functional>
#include <map>
#include <optional>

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

// From now on, the pictures of these names are drawn rather than read (for a network other than
// the built-in one, whose map and markers are not among the compiled-in files); none: read all.
void UseDrawnPictures(std::map<QString, DrawnPicture> pictures);

// ":/NAME.png", or ":/NAME@2x.png" (device pixel ratio 2) where one map pixel needs more than one
// picture pixel: `ratio` is the map's scale times the screen's device pixel ratio.
[[nodiscard]] QPixmap LoadPicture(const QString& name, double ratio);

// The compiled-in map's runs (map_runs.h), where one map pixel is one picture pixel or less and
// the map is not drawn for another network.
[[nodiscard]] std::optional<MapRuns> CompiledInMapRuns(QSize size, double ratio);

// The map in map pixels of `size`: from the compiled-in runs where CompiledInMapRuns has them, so
// it waits for no decoding; otherwise it is LoadPicture("map", ratio).
[[nodiscard]] QImage LoadMap(QSize size, double ratio);

// A compiled-in PNG file read as PNG, never by asking the image plugins what it is.
[[nodiscard]] QPixmap ReadPngFile(const QString& file);
[[nodiscard]] QSize PngFileSize(const QString& file);

// A picture's size in map pixels (the size of ":/NAME.png"), read from the file's header alone, so
// a sprite can be laid out before its picture is decoded.
[[nodiscard]] QSize PictureSize(const QString& name);

}  // namespace velquon
