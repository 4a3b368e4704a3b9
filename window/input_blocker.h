#pragma once
// Keeps user input away from one window while it is busy, without disabling it: a disabled Qt
// window greys its pictures, and the map must keep its colours while a route is drawn.

#include <QObject>

class QWidget;

namespace velquon {

class InputBlocker : public QObject {
 public:
  explicit InputBlocker(QWidget* window);

  void setBlocking(bool blocking) { blocking_ = blocking; }
  [[nodiscard]] bool isBlocking() const { return blocking_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  bool blocking_ = false;
};

}  // namespace velquon
