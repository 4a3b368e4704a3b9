#pragma once
// The compiled-in pictures, each at the resolution that suits the screen.

#include <QPixmap>
#include <QString>

namespace velquon {

// ":/NAME.png", or ":/NAME@2x.png" at device pixel ratio 2 on a high-density screen.
[[nodiscard]] QPixmap LoadPicture(const QString& name);

}  // namespace velquon
