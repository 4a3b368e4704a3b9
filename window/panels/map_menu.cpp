/*
 * Puts the window's shared actions into a fresh popup, so a menu entry and its key fire the same
 * signals.
 */
#include "window/panels/map_menu.h"

#include <QMenu>

namespace velquon {

QMenu* BuildMapMenu(const RiderActions& actions, bool onStation, QWidget* parent) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(QStringLiteral("mapMenu"));
  // Only the menu goes: addAction takes no ownership, so the actions stay with their parent for
  // the next menu.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  if (onStation) {
    menu->addAction(actions.startHere);
    menu->addAction(actions.goHere);
    menu->addSeparator();
  }
  menu->addAction(actions.swap);
  menu->addAction(actions.itinerary);
  menu->addAction(actions.copy);
  menu->addAction(actions.clear);
  menu->addAction(actions.findStation);
  menu->addSeparator();
  menu->addAction(actions.zoomIn);
  menu->addAction(actions.zoomOut);
  menu->addAction(actions.fitMap);
  return menu;
}

}  // namespace velquon
