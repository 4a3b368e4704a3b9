#pragma once
// Opaque pictures (the map) are written as RGB rows without a PNG row filter: the filters make the
// file smaller but cost the window a third of its start-up decoding, and the map is decoded before
// the first frame.

#include <QFile>
#include <QImage>
#include <QString>

namespace velquon::art {

// Writes an image without alpha as an 8-bit RGB PNG with every row unfiltered; false on failure.
[[nodiscard]] bool SaveOpaquePng(const QImage& image, const QString& path);

}  // namespace velquon::art
