#include "window/input_blocker.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace velquon {

namespace {

bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
      return true;
    default:
      return false;
  }
}

}  // namespace

InputBlocker::InputBlocker(QWidget* window) : QObject(window), window_(window) {
  qApp->installEventFilter(this);
}

bool InputBlocker::eventFilter(QObject* watched, QEvent* event) {
  if (!blocking_ || !IsUserInput(event->type())) return false;
  // Swallowed where Qt hands the event to a widget of this window, so nothing of it reacts.
  const auto* widget = qobject_cast<QWidget*>(watched);
  return widget != nullptr && widget->window() == window_;
}

}  // namespace velquon
