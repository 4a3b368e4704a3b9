#pragma once
// frmMetro, the one window: it creates the map and the controls over it under their names, owns the
// network, the engine and the state of the map, and composes the parts that do the work, each in
// the file named after it: station_hover, route_drawing, interchange_markers, map_accessibility
// (what screen readers learn), station_search_field, itinerary_panel; click_flow.cpp holds its own
// part, the click flow, rider_commands.cpp the rider's commands and rider_panels.cpp the search,
// the itinerary and copy. Where the window goes and whether the screen takes it is
// decided before it is built (start_up.h).

#include <optional>

#include <QWidget>

#include "engine/route_engine.h"
#include "network/built_in_network.h"
#include "network/network_model.h"
#include "window/canvas/map_transform.h"
#include "window/flow/command_decision.h"
#include "window/flow/map_state.h"
#include "window/panels/rider_actions.h"

class QButtonGroup;
class QLabel;

namespace velquon {

class InputBlocker;
class InterchangeMarkers;
class MapReaderDescription;
class ItineraryPanel;
class MapStage;
class ResultLabel;
class RouteDrawing;
class Sprite;
class StationHover;
class StationSearchField;

class MetroWindow : public QWidget {
 public:
  // A fixed single border with a title bar, minimise and close, no maximise.
  static constexpr Qt::WindowFlags kWindowFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                  Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                                  Qt::WindowCloseButtonHint;

  // The client area is the network's map at `mapScale` (window pixels per map pixel). The window
  // keeps its own model of the network.
  explicit MetroWindow(double mapScale = 1.0, const NetworkDescription& network = BuiltInNetwork());
  ~MetroWindow() override;

  // The client area for a map of this size (the built-in network's by default).
  [[nodiscard]] static QSize ClientSize(double mapScale = 1.0, QSize mapSize = BuiltInMapSize());
  [[nodiscard]] static QSize BuiltInMapSize();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The network's map, in map pixels.
  [[nodiscard]] QSize MapSize() const { return {network_.Map().width, network_.Map().height}; }
  // The map at zoom 1, in window pixels.
  [[nodiscard]] QRectF MapHome() const;
  void FollowView();
  friend class MetroWindowTestAccess;

  // Construction (metro_window.cpp).
  void createControls();
  void createCriterionButtons();
  void createResultLabel();
  void createToolTip();
  void composeParts();
  void connectParts();
  Sprite* makeSprite(const QString& picture, const char* name);

  // Click flow (click_flow.cpp).
  void ClickUnderPointer();
  void CarryOut(const ClickDecision& decision);
  void ClickOn(StationId clicked);
  void ClearLastRoute();
  void SelectStart(StationId station);
  void RunQuery(StationId start, StationId destination);
  void FinishQuery();
  void EnterBusyState();
  void LeaveBusyState();
  void FollowState();

  // The rider's commands: keys, the right-click menu, a criterion chosen (rider_commands.cpp).
  void ConnectRiderCommands();
  void Command(RiderCommand command, StationId station = StationId());
  void OpenMapMenu(QPoint stagePosition);
  // Search, itinerary and copy (rider_panels.cpp).
  void createRiderPanels();
  void TakeSearchedStation(StationId station);
  void ShowItinerary();
  void ClearItinerary();
  void CopyRoute() const;

  // The engine, built at the first query: its tables are half as large again as everything else the
  // window holds, and no frame needs them.
  [[nodiscard]] const RouteEngine& Engine();

  NetworkModel network_;  // the line lists (lstPoint) and their stations
  bool builtIn_ = true;
  std::optional<RouteEngine> engine_;
  MapTransform transform_;
  MapState state_;

  // The controls, under the names the rest of the program knows them by.
  MapStage* stage = nullptr;  // the client area; everything but the tooltip panel lies on it
  // optMilage, optInterchange, optStation, optMinute: a button's id is its criterion's index in
  // kCriteria.
  QButtonGroup* criterionGroup = nullptr;
  ResultLabel* lblTip = nullptr;
  QWidget* picToolTip = nullptr;  // a later sibling of the stage, so above every sprite
  QLabel* lblToolTip = nullptr;
  Sprite* imgLightPoint = nullptr;
  Sprite* imgSelected = nullptr;  // the click flow's: on the start station
  Sprite* imgFlashPoint1 = nullptr;
  Sprite* imgFlashPoint2 = nullptr;
  Sprite* imgGo = nullptr;
  Sprite* imgEnd = nullptr;
  std::array<Sprite*, 8> arrowTemplates{};  // element 0 of imgE, imgW, imgS, imgN, imgSE, ...
  std::vector<Sprite*> imgIStation;         // one per marker of the network, in its order
  std::vector<Sprite*> imgISFlash;

  // The rider's commands with their keys, for the keyboard and the right-click menu.
  RiderActions actions_;
  StationId menuStation_;  // the station the right-click menu was opened on, if any

  // The parts.
  StationHover* hover_ = nullptr;
  InterchangeMarkers* markers_ = nullptr;
  RouteDrawing* drawing_ = nullptr;
  InputBlocker* blocker_ = nullptr;
  MapReaderDescription* description_ = nullptr;  // for screen readers (map_accessibility.h)
  StationSearchField* search_ = nullptr;
  ItineraryPanel* itinerary_ = nullptr;

  bool fullIconSet_ = false;  // the large icon sizes, added after the first frame
  bool askedForFocus_ = false;
};

}  // namespace velquon
