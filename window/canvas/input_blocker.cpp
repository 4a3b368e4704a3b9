#include "window/canvas/input_blocker.h"

#include <QCoreApplication>
#include <QEvent>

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

InputBlocker::InputBlocker(const MapState& state, QObject* parent) : QObject(parent), state_(state) {
  // A key that is some action's shortcut never reaches the native window: the toolkit's shortcut
  // map takes it first and sends the action a shortcut event, which only the application's
  // filters see.
  QCoreApplication::instance()->installEventFilter(this);
}

bool InputBlocker::eventFilter(QObject* watched, QEvent* event) {
  if (!state_.Busy()) return false;
  if (watched->isWindowType()) return IsUserInput(event->type());
  // A swallowed ShortcutOverride leaves the key to the shortcut map, which then sends the action
  // its shortcut event: so no focused field takes Escape first.
  if (event->type() == QEvent::Shortcut) return watched != letThrough_;
  return event->type() == QEvent::ShortcutOverride;
}

}  // namespace velquon
