#pragma once
// The rider's commands beyond clicking the map, each one QAction with its caption and key, shared
// by the keyboard and the right-click menu. The window creates them once; the parts that do the
// work connect to their triggered() signals.

class QAction;
class QWidget;

namespace velquon {

struct RiderActions {
  QAction* findStation = nullptr;  // 查找车站, Ctrl+F
  QAction* itinerary = nullptr;    // 行程, Ctrl+I; checkable: the panel is open while checked
  QAction* copy = nullptr;         // 复制, Ctrl+C
  QAction* swap = nullptr;         // 交换起点和终点, Ctrl+R
  QAction* clear = nullptr;        // 清除, Escape
  QAction* startHere = nullptr;    // 从这里出发 (the menu's, on a station)
  QAction* goHere = nullptr;       // 到这里去 (the menu's, on a station)
  QAction* zoomIn = nullptr;       // 放大, + (and =, the same key unshifted)
  QAction* zoomOut = nullptr;      // 缩小, -
  QAction* fitMap = nullptr;       // 全图, 0: the whole map at zoom 1
};

// The actions as children of the window, added to it so that their keys work anywhere in it.
[[nodiscard]] RiderActions CreateRiderActions(QWidget* window);

}  // namespace velquon
