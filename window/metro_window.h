#pragma once
// frmMetro, the one window: the map with its option buttons, result label, tooltip panel and
// sprites, the two timers and the line lists. Its handlers live in files named after them:
// station_hover.cpp, click_flow.cpp, route_drawing.cpp, interchange_markers.cpp.

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <QMargins>
#include <QPoint>
#include <QPointF>
#include <QWidget>

#include "engine/criteria.h"
#include "engine/route_engine.h"
#include "network/city.h"
#include "network/network_model.h"
#include "window/sprite.h"
#include "window/sprite_array.h"

class QButtonGroup;
class QLabel;
class QTimer;

namespace velquon {

class InputBlocker;
class MapStage;
class ResultLabel;

class MetroWindow : public QWidget {
 public:
  // Runs the start-up: the screen test, the centring, the marker tags and the line lists. On a
  // screen that is too small the message is shown here and the window is left unused: see refused().
  MetroWindow();
  ~MetroWindow() override;

  [[nodiscard]] bool refused() const { return refused_; }

  // The pause after every drawn leg; tests shorten it, the drawing stays the same.
  static void setLegPauseMs(int ms) { legPause_ = std::chrono::milliseconds(ms); }
  [[nodiscard]] static int legPauseMs() { return static_cast<int>(legPause_.count()); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class MetroWindowTestAccess;

  // Start-up (metro_window.cpp).
  void createControls();
  void createTimers();
  void startUp();
  [[nodiscard]] bool passesScreenTest(QMargins frame);
  [[nodiscard]] QPoint centredFramePosition(QMargins frame) const;
  void centreOnScreen(QMargins frame);
  void recentreWithRealFrame();
  void loadLineLists();
  [[nodiscard]] QMargins frameEstimate();

  // Station hover (station_hover.cpp).
  void HoverTest(QPointF pointer);
  void BlinkTick();
  void ShowToolTip(const QString& name, QPointF pointer);
  void ParkRing(Sprite* ring);
  void CentreRingOnDot(Sprite* ring);

  // Click flow (click_flow.cpp).
  void ClickFlow();
  void ClickResets();
  void RunQuery();
  void EnterBusyState();
  void LeaveBusyState();
  [[nodiscard]] RouteCriterion SelectedCriterion() const;
  [[nodiscard]] std::string StartKey() const;
  [[nodiscard]] std::string DestKey() const;

  // Route drawing (route_drawing.cpp).
  void DrawRoute(std::string_view path);
  void DrawLeg(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, bool firstLeg, bool& drawn,
               std::string_view previousKey, std::string_view keyAfterNext);
  static void UnloadArrowCopies(SpriteArray& arrows);
  void HideRouteEnds();

  // Interchange markers (interchange_markers.cpp).
  void WriteMarkerTags();
  void ShowInterchangeMarker(std::int32_t x, std::int32_t y, std::string_view previousKey,
                             std::string_view nextKey);
  void HideInterchangeMarkers();
  void StartMarkerFlashing();
  void MarkerFlashTick();

  Sprite* makeSprite(const QString& picture, const char* name);

  // The controls, under the names the rest of the program knows them by.
  MapStage* stage = nullptr;  // the client area; everything but the tooltip panel lies on it
  // optMilage, optInterchange, optStation, optMinute: one button per criterion, its id in the group
  // the criterion's index in kCriteria.
  QButtonGroup* criterionGroup = nullptr;
  ResultLabel* lblTip = nullptr;
  QWidget* picToolTip = nullptr;  // a later sibling of the stage, so above every sprite
  QLabel* lblToolTip = nullptr;
  Sprite* imgLightPoint = nullptr;
  Sprite* imgSelected = nullptr;
  Sprite* imgFlashPoint1 = nullptr;
  Sprite* imgFlashPoint2 = nullptr;
  Sprite* imgGo = nullptr;
  Sprite* imgEnd = nullptr;
  SpriteArray imgE, imgW, imgS, imgN, imgSE, imgSW, imgNE, imgNW;
  std::array<Sprite*, city::kMarkerCount> imgIStation{};
  std::array<Sprite*, city::kMarkerCount> imgISFlash{};
  QTimer* tmrFlash = nullptr;
  QTimer* tmrISFlash = nullptr;

  // Loaded by the start-up once the screen has passed; the model owns the line lists (lstPoint
  // is its Lines()) and the engine reads it.
  std::optional<NetworkModel> network_;
  std::optional<RouteEngine> engine_;
  std::int16_t FlashPhase = 0;   // kept modulo 3: only the blink phase matters
  std::int16_t MarkerTicks = 0;  // kept modulo 2: only the parity matters

  InputBlocker* blocker = nullptr;
  bool refused_ = false;
  bool busy_ = false;
  bool centredWithRealFrame_ = false;
  bool fullIconSet_ = false;  // the large icon sizes, added after the first frame

  static inline std::chrono::milliseconds legPause_{200};
};

}  // namespace velquon
