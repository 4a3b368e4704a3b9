/*
 * Lets a test look at a MetroWindow's controls, sprites and counters and run its handlers
 * directly, without waiting for a timer or moving the pointer. A test calls hoverTest(),
 * blinkTick() or setBusy() and then reads the outcome through the getters, which return the
 * window's own objects and not copies. The window must therefore outlive this object.
 */
#pragma once
// What the window tests look at inside frmMetro: its controls under their own names, the
// counters and the handlers that timers call.

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>

#include "window/map_stage.h"
#include "window/metro_window.h"
#include "window/result_label.h"

namespace velquon {

// window_query_access.h defines a class of the same name, so one source file can include only one
// of the two headers.
class MetroWindowTestAccess {
 public:
  explicit MetroWindowTestAccess(MetroWindow& window) : w_(window) {}

  MapStage* stage() const { return w_.stage; }
  QRadioButton* optMilage() const { return w_.optMilage; }
  QRadioButton* optInterchange() const { return w_.optInterchange; }
  QRadioButton* optStation() const { return w_.optStation; }
  QRadioButton* optMinute() const { return w_.optMinute; }
  ResultLabel* lblTip() const { return w_.lblTip; }
  QWidget* picToolTip() const { return w_.picToolTip; }
  QLabel* lblToolTip() const { return w_.lblToolTip; }
  Sprite* imgLightPoint() const { return w_.imgLightPoint; }
  Sprite* imgSelected() const { return w_.imgSelected; }
  Sprite* imgFlashPoint1() const { return w_.imgFlashPoint1; }
  Sprite* imgFlashPoint2() const { return w_.imgFlashPoint2; }
  Sprite* imgGo() const { return w_.imgGo; }
  Sprite* imgEnd() const { return w_.imgEnd; }
  // The pointers are const: a test can inspect the arrow arrays here but not load or unload
  // copies.
  std::array<const SpriteArray*, 8> arrows() const {
    return {&w_.imgE, &w_.imgW, &w_.imgS, &w_.imgN, &w_.imgSE, &w_.imgSW, &w_.imgNE, &w_.imgNW};
  }
  Sprite* imgIStation(int i) const { return w_.imgIStation.at(static_cast<std::size_t>(i)); }
  Sprite* imgISFlash(int i) const { return w_.imgISFlash.at(static_cast<std::size_t>(i)); }
  QTimer* tmrFlash() const { return w_.tmrFlash; }
  QTimer* tmrISFlash() const { return w_.tmrISFlash; }
  const LineLists& lstPoint() const { return w_.lstPoint; }
  std::int16_t flashPhase() const { return w_.FlashPhase; }
  std::int16_t markerTicks() const { return w_.MarkerTicks; }

  void hoverTest(QPointF pointer) { w_.HoverTest(pointer); }
  void blinkTick() { w_.BlinkTick(); }
  // Calls the window's own enter and leave routines, so a test that sets busy should also clear
  // it.
  void setBusy(bool busy) {
    if (busy) {
      w_.EnterBusyState();
    } else {
      w_.LeaveBusyState();
    }
  }

 private:
  MetroWindow& w_;
};

}  // namespace velquon
