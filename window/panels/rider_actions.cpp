/*
 * Creates the window's actions through one helper that names each and binds its key. The struct
 * holds plain pointers, so copies of it, such as the one RiderPanels keeps, refer to the same
 * actions, which belong to the window.
 */
#include "window/panels/rider_actions.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QWidget>

namespace velquon {

namespace {

QAction* MakeAction(QWidget* window, const QString& caption, const char* name, const QKeySequence& key) {
  auto* action = new QAction(caption, window);
  action->setObjectName(QString::fromLatin1(name));
  // An empty sequence, as startHere and goHere pass, leaves the action with no key.
  if (!key.isEmpty()) {
    action->setShortcut(key);
    // The window's keys, wherever the focus is inside it.
    action->setShortcutContext(Qt::WindowShortcut);
    action->setShortcutVisibleInContextMenu(true);
  }
  // Being the window's child is not enough: a shortcut fires only for an action added to a widget.
  window->addAction(action);
  return action;
}

}  // namespace

RiderActions CreateRiderActions(QWidget* window) {
  RiderActions actions;
  actions.findStation = MakeAction(window, QCoreApplication::translate("velquon::RiderActions", "查找车站"),
                                   "actFindStation", QKeySequence::Find);
  actions.itinerary = MakeAction(window, QCoreApplication::translate("velquon::RiderActions", "行程"),
                                 "actItinerary", QKeySequence(Qt::CTRL | Qt::Key_I));
  // Each trigger flips the checked state and emits toggled(), which RiderPanels follows to show or
  // hide the panel.
  actions.itinerary->setCheckable(true);
  actions.copy = MakeAction(window, QCoreApplication::translate("velquon::RiderActions", "复制"), "actCopy",
                            QKeySequence::Copy);
  actions.swap = MakeAction(window, QCoreApplication::translate("velquon::RiderActions", "交换起点和终点"),
                            "actSwap", QKeySequence(Qt::CTRL | Qt::Key_R));
  // While it has the focus, the search field claims Escape through ShortcutOverride, so the field
  // closes and the map stays.
  actions.clear = MakeAction(window, QCoreApplication::translate("velquon::RiderActions", "清除"), "actClear",
                             QKeySequence(Qt::Key_Escape));
  actions.startHere = MakeAction(window, QCoreApplication::translate("velquon::RiderActions", "从这里出发"),
                                 "actStartHere", QKeySequence());
  actions.goHere = MakeAction(window, QCoreApplication::translate("velquon::RiderActions", "到这里去"),
                              "actGoHere", QKeySequence());
  actions.zoomIn = MakeAction(window, QCoreApplication::translate("velquon::RiderActions", "放大"),
                              "actZoomIn", QKeySequence(Qt::Key_Plus));
  // setShortcuts replaces the key set just above, so Plus is listed again, first because menus
  // show the first.
  actions.zoomIn->setShortcuts({QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal)});
  actions.zoomOut = MakeAction(window, QCoreApplication::translate("velquon::RiderActions", "缩小"),
                               "actZoomOut", QKeySequence(Qt::Key_Minus));
  actions.fitMap = MakeAction(window, QCoreApplication::translate("velquon::RiderActions", "全图"),
                              "actFitMap", QKeySequence(Qt::Key_0));
  return actions;
}

}  // namespace velquon
