#include "window/platform/first_paint.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

namespace velquon {

namespace {

// The toolkit sends what it has queued for the X server when its event loop next waits.
void SendQueuedRequests() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (QGuiApplication::platformName() == QLatin1String("xcb") && x11 != nullptr &&
      x11->connection() != nullptr)
    xcb_flush(x11->connection());
}

// The text a control shows at start-up, if any.
QString ShownText(const QWidget& control) {
  if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) return button->text();
  if (const auto* label = qobject_cast<const QLabel*>(&control)) return label->text();
  return {};
}

}  // namespace

void PrepareFirstPaint(const QWidget& window) {
  SendQueuedRequests();
  QImage scratch(64, 64, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&scratch);
  for (const QWidget* control : window.findChildren<QWidget*>()) {
    const QString text = ShownText(*control);
    if (text.isEmpty() || !control->isVisibleTo(&window)) continue;
    painter.setFont(control->font());
    painter.drawText(QPointF(0, scratch.height() / 2.0), text);
  }
}

}  // namespace velquon
