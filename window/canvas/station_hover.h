#pragma once
// Station hover: the dot on the station under the pointer, the tooltip with its name (with its
// lines where other stations share it), and the rings that pulse around the dot while the
// pointer rests (blinkTimer, every 500 ms).

#include <cstdint>
#include <string>
#include <vector>

#include <QObject>
#include <QPointF>
#include <QTimer>

#include "network/network_model.h"
#include "window/canvas/map_transform.h"
#include "window/canvas/sprite.h"

class QLabel;
class QWidget;

namespace velquon {

class MapStage;
class QueryFlow;

struct HoverControls {
  Sprite* hoverDot = nullptr;       // the dot
  Sprite* smallRing = nullptr;      // the small ring
  Sprite* largeRing = nullptr;      // the large ring
  QWidget* toolTipPanel = nullptr;  // the tooltip panel, above everything on the map
  QLabel* toolTipText = nullptr;    // the station's name in it
};

class StationHover : public QObject {
 public:
  // Makes the dot and the rings on the stage, and shows the name in the tooltip panel given. The
  // tooltip goes when the flow clears the map, the dot and the rings once a route is drawn. The
  // flow, the network, the transform and the stage outlive the hover; the controls are its alone.
  StationHover(const QueryFlow& flow, const NetworkModel& network, const MapTransform& transform,
               MapStage& stage, QWidget* toolTipPanel, QLabel* toolTipText, QObject* parent);

  // A pointer move at a map position: marks the station there, or clears the marks. Returns the
  // station under the pointer (no station off every station).
  StationId HoverTest(QPointF pointer);
  // The station a pointer at that map position is on, marking nothing; nullptr off every station.
  [[nodiscard]] const Station* StationAt(QPointF pointer) const;
  // A blinkTimer tick.
  void BlinkTick();

  // The tooltip goes at every click and comes back with the next move onto a station.
  void HideToolTip() const;
  // After a query: no dot, no rings, no blink until the pointer finds a station again.
  void ClearStation();

  [[nodiscard]] const QTimer& Timer() const { return blinkTimer_; }
  [[nodiscard]] std::int16_t FlashPhase() const { return flashPhase_; }

 private:
  void ShowToolTip(const QString& name, QPointF pointer);
  static void ParkRing(Sprite* ring);
  void CentreRingOnDot(Sprite* ring) const;

  const NetworkModel& network_;
  const MapTransform& transform_;
  HoverControls c_;
  QTimer blinkTimer_{this};
  std::int16_t flashPhase_ = 0;      // kept modulo 3: only the blink phase matters
  std::vector<std::string> labels_;  // by station index: the name the tooltip shows
};

}  // namespace velquon
