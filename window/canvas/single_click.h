#pragma once
// What counts as one click on the map and on the controls that pass their clicks to it: a press
// and a release of the left button. The second press of a double click is no second click: the
// toolkit sends the double click after that press, before its release, which then counts for
// nothing.

#include <QMouseEvent>

namespace velquon {

class SingleClick {
 public:
  void Press(const QMouseEvent& event) {
    if (event.button() == Qt::LeftButton) pressed_ = true;
  }
  void DoubleClick() { pressed_ = false; }
  // Whether the release ends a click.
  [[nodiscard]] bool Release(const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton || !pressed_) return false;
    pressed_ = false;
    return true;
  }

 private:
  bool pressed_ = false;
};

}  // namespace velquon
