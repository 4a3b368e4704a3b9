/*
 * Wraps a reference to a live MetroWindow and passes its sprites, timers, counters and routines on
 * to a test. The single-item getters hand out the window's own objects, so what they point to
 * changes as the window works. arrows() and shownMarkers() instead return snapshots, which a test
 * can take before and after a call such as drawRoute() or clickResets() and compare. The window
 * must outlive the access object and every pointer taken from it.
 */
#pragma once
// What the query tests need to see and call inside the window: the sprites, timers and counters,
// and the drawing and marker routines by themselves.

#include <string>
#include <string_view>
#include <vector>

#include <QCursor>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>

#include "window/input_blocker.h"
#include "window/map_stage.h"
#include "window/metro_window.h"
#include "window/result_label.h"

namespace velquon {

// One arrow copy as drawn: which array, which index, where.
struct DrawnArrow {
  std::string array;
  // Starts at 1 in what arrows() returns, since element 0 is left out there.
  int index = 0;
  double left = 0;
  double top = 0;
  // Taken from isVisible(), so it is false for every copy while the window itself is not shown.
  bool shown = false;
  // Compares all five members, the positions exactly. Two lists from arrows() are therefore equal
  // only if the same copies stand at the same places in the same order.
  friend bool operator==(const DrawnArrow&, const DrawnArrow&) = default;
};

// The const methods still return pointers through which the window can be changed, because only a
// reference to it is held.
class MetroWindowTestAccess {
 public:
  explicit MetroWindowTestAccess(MetroWindow& window) : w_(window) {}

  [[nodiscard]] MapStage* stage() const { return w_.stage; }
  [[nodiscard]] Sprite* lightPoint() const { return w_.imgLightPoint; }
  [[nodiscard]] Sprite* selected() const { return w_.imgSelected; }
  [[nodiscard]] Sprite* flashPoint1() const { return w_.imgFlashPoint1; }
  [[nodiscard]] Sprite* flashPoint2() const { return w_.imgFlashPoint2; }
  [[nodiscard]] Sprite* go() const { return w_.imgGo; }
  [[nodiscard]] Sprite* end() const { return w_.imgEnd; }
  // at() throws on an index outside the array. A negative one becomes a huge unsigned value in the
  // cast and throws as well.
  [[nodiscard]] Sprite* marker(int i) const { return w_.imgIStation.at(static_cast<std::size_t>(i)); }
  [[nodiscard]] Sprite* turned(int i) const { return w_.imgISFlash.at(static_cast<std::size_t>(i)); }
  [[nodiscard]] ResultLabel* tip() const { return w_.lblTip; }
  [[nodiscard]] QWidget* toolTip() const { return w_.picToolTip; }
  [[nodiscard]] QTimer* flashTimer() const { return w_.tmrFlash; }
  [[nodiscard]] QTimer* markerTimer() const { return w_.tmrISFlash; }
  [[nodiscard]] QRadioButton* optMilage() const { return w_.optMilage; }
  [[nodiscard]] QRadioButton* optInterchange() const { return w_.optInterchange; }
  [[nodiscard]] QRadioButton* optStation() const { return w_.optStation; }
  [[nodiscard]] QRadioButton* optMinute() const { return w_.optMinute; }
  [[nodiscard]] InputBlocker* blocker() const { return w_.blocker; }
  [[nodiscard]] const LineLists& lines() const { return w_.lstPoint; }
  [[nodiscard]] std::int16_t markerTicks() const { return w_.MarkerTicks; }
  [[nodiscard]] std::int16_t flashPhase() const { return w_.FlashPhase; }

  // The arrays in the order the click resets unload them.
  [[nodiscard]] std::vector<std::pair<std::string, SpriteArray*>> arrowArrays() const {
    return {{"imgE", &w_.imgE},   {"imgW", &w_.imgW},   {"imgS", &w_.imgS},   {"imgN", &w_.imgN},
            {"imgSE", &w_.imgSE}, {"imgSW", &w_.imgSW}, {"imgNE", &w_.imgNE}, {"imgNW", &w_.imgNW}};
  }

  // Every copy above element 0, array by array, in index order.
  [[nodiscard]] std::vector<DrawnArrow> arrows() const {
    std::vector<DrawnArrow> drawn;
    for (const auto& [name, array] : arrowArrays()) {
      for (int i = 1; i <= array->highestIndex(); ++i) {
        const Sprite* copy = array->element(i);
        // An index below the highest may have no sprite. With a highest index of 3 and element 2
        // absent, the result lists 1 and 3.
        if (copy == nullptr) continue;
        drawn.push_back({name, i, copy->left(), copy->top(), copy->isVisible()});
      }
    }
    return drawn;
  }

  // Indexes of markers shown.
  [[nodiscard]] std::vector<int> shownMarkers() const {
    std::vector<int> shown;
    for (int i = 0; i < kMarkerCount; ++i) {
      // isHidden() looks at the marker's own state, so this also works before the window is shown.
      if (!marker(i)->isHidden()) shown.push_back(i);
    }
    return shown;
  }

  // Position in the stacking order of the map's children: higher lies above.
  [[nodiscard]] int stackIndex(const QWidget* child) const {
    // Gives -1 for a widget that is not a direct child of the stage. Only the order of two results
    // has meaning, as the list may also hold objects that are not widgets.
    return static_cast<int>(w_.stage->children().indexOf(child));
  }

  void drawRoute(std::string_view path) { w_.DrawRoute(path); }
  void showMarker(std::int32_t x, std::int32_t y, std::string_view previous, std::string_view afterNext) {
    w_.ShowInterchangeMarker(x, y, previous, afterNext);
  }
  void hideMarkers() { w_.HideInterchangeMarkers(); }
  void markerTick() { w_.MarkerFlashTick(); }
  void startFlashing() { w_.StartMarkerFlashing(); }
  void unloadArrows(SpriteArray& array) { MetroWindow::UnloadArrowCopies(array); }
  void clickResets() { w_.ClickResets(); }

 private:
  MetroWindow& w_;
};

}  // namespace velquon
