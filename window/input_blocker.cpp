/*
 * Swallows mouse, wheel, key, touch and tablet events sent to the watched object while the map's
 * state is busy.
 */
#include "window/input_blocker.h"

#include <QEvent>

namespace velquon {

namespace {

// Paint, expose and close events fall to the default and pass, so drawing goes on.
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

InputBlocker::InputBlocker(const MapState& state, QObject* parent) : QObject(parent), state_(state) {}

// Returning true ends the event here; busy is read afresh at each event.
bool InputBlocker::eventFilter(QObject* /*watched*/, QEvent* event) {
  return state_.busy() && IsUserInput(event->type());
}

}  // namespace velquon
