#pragma once
// Keeps user input away from the window while the map is busy, but for the key of the one action
// let through (Escape, which draws the rest of the route at once), without disabling it: a disabled Qt
// window greys its pictures, and the map must keep its colours while a route is drawn. Installed
// on the window's native window, through which every pointer, key and wheel event reaches its
// widgets; it watches the application's shortcut events itself.

#include <QObject>

#include "window/flow/map_state.h"

namespace velquon {

class InputBlocker : public QObject {
 public:
  // The state outlives the blocker.
  InputBlocker(const MapState& state, QObject* parent);

  // The one action whose key still works while busy (Escape's, which draws the rest at once).
  void LetThrough(const QObject* action) { letThrough_ = action; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const MapState& state_;
  const QObject* letThrough_ = nullptr;
};

}  // namespace velquon
