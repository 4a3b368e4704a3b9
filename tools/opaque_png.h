#pragma once
// Opaque pictures (the map) are written as RGB rows without a PNG row filter: the filters make the
// file smaller but triple its decoding time. On a high-density screen the window decodes
// map@2x.png before its first frame; at ratio 1 it paints raw pixels the build unpacks from
// map.png.

#include <QFile>
#include <QImage>
#include <QString>

namespace velquon::art {

// Writes an image without alpha as an 8-bit RGB PNG with every row unfiltered; false on failure.
[[nodiscard]] bool SaveOpaquePng(const QImage& image, const QString& path);

}  // namespace velquon::art
