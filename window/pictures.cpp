#include "window/pictures.h"

#include <QFile>
#include <QGuiApplication>

namespace velquon {

QPixmap LoadPicture(const QString& name) {
  if (qApp->devicePixelRatio() > 1.0) {
    const QString doubled = QStringLiteral(":/%1@2x.png").arg(name);
    if (QFile::exists(doubled)) {
      QPixmap picture(doubled);
      picture.setDevicePixelRatio(2.0);
      return picture;
    }
  }
  return QPixmap(QStringLiteral(":/%1.png").arg(name));
}

}  // namespace velquon
