/*
 * The event filter turns a pointer position into stage coordinates, asks the callback about the
 * matching map point and sends the stage a rebuilt event where the map should react. Returning
 * true keeps the original from the control. Two flags, shared by all watched widgets, carry state
 * from one event to the next: the last move's result and an unfinished press.
 */
#include "window/canvas/station_pass_through.h"

#include <utility>

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include "window/canvas/map_stage.h"

namespace velquon {

StationPassThrough::StationPassThrough(MapStage& stage, std::function<bool(QPointF)> stationAt,
                                       QObject* parent)
    : QObject(parent), stage_(stage), stationAt_(std::move(stationAt)) {}

// Moves with no button held reach a widget's filters only while it tracks the pointer.
void StationPassThrough::Watch(QWidget* control) {
  QList<QWidget*> widgets = control->findChildren<QWidget*>();
  // findChildren returns descendants at every depth but not the control itself.
  widgets.append(control);
  for (QWidget* widget : widgets) {
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
  }
}

QPointF StationPassThrough::OnStage(const QWidget* watched, QPointF position) const {
  // Only the widget's origin is mapped as whole pixels; the fraction in the position survives. The
  // widget must be a descendant of the stage.
  return QPointF(watched->mapTo(&stage_, QPoint(0, 0))) + position;
}

bool StationPassThrough::OnStation(QPointF stagePosition) const {
  return stationAt_(stage_.Transform().ToMap(stagePosition));
}

void StationPassThrough::Forward(const QMouseEvent& event, QPointF stagePosition) const {
  QMouseEvent onMap(event.type(), stagePosition, event.scenePosition(), event.globalPosition(),
                    event.button(), event.buttons(), event.modifiers(), event.pointingDevice());
  QCoreApplication::sendEvent(&stage_, &onMap);
}

bool StationPassThrough::eventFilter(QObject* watched, QEvent* event) {
  const auto* control = qobject_cast<QWidget*>(watched);
  if (control == nullptr) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseMove: {
      const auto& move = static_cast<const QMouseEvent&>(*event);
      const QPointF at = OnStage(control, move.position());
      const bool onStation = OnStation(at);
      // The first move off a station is forwarded as well, yet returns false, so the control
      // receives it too.
      if (onStation || onStation_) Forward(move, at);
      onStation_ = onStation;
      return onStation;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      const auto& press = static_cast<const QMouseEvent&>(*event);
      const QPointF at = OnStage(control, press.position());
      if (!OnStation(at)) return false;
      Forward(press, at);
      pressForwarded_ = true;
      return true;
    }
    case QEvent::MouseButtonRelease: {
      if (!pressForwarded_) return false;
      const auto& release = static_cast<const QMouseEvent&>(*event);
      // At a release, buttons() holds those still down: with left and right pressed, releasing
      // left keeps the flag set until right follows.
      pressForwarded_ = release.buttons() != Qt::NoButton;
      // No station test here, so a press that began on a station gets its release even after the
      // pointer has left it.
      Forward(release, OnStage(control, release.position()));
      return true;
    }
    case QEvent::ContextMenu: {
      const auto& menu = static_cast<const QContextMenuEvent&>(*event);
      const QPointF at = OnStage(control, QPointF(menu.pos()));
      if (!OnStation(at)) return false;
      QContextMenuEvent onMap(menu.reason(), at.toPoint(), menu.globalPos(), menu.modifiers());
      QCoreApplication::sendEvent(&stage_, &onMap);
      return true;
    }
    default:
      return QObject::eventFilter(watched, event);
  }
}

}  // namespace velquon
