#pragma once
// frmMetro, the one window: it creates the map and the controls over it under their names, holds
// the network's model, and composes the parts that show what the query flow (flow/query_flow.h)
// announces, each in the file named after it: the canvas (canvas/: the map stage, its sprites,
// the hover, the route drawing, the interchange markers, what screen readers learn) and the
// rider's panels (panels/: the result label, the search field, the itinerary, the menu). Every
// part makes its own sprites and connects itself to the flow; the window connects the rider's
// input to the flow (connectInput). Where the window goes
// and whether the screen takes it is decided before it is built (platform/start_up.h).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QTimer>
#include <QWidget>

#include "language/translation.h"
#include "network/built_in_network.h"
#include "network/network_model.h"
#include "window/canvas/map_transform.h"
#include "window/canvas/pictures.h"
#include "window/flow/query_flow.h"
#include "window/flow/timed_journeys.h"
#include "window/panels/rider_actions.h"

class QButtonGroup;
class QLabel;

namespace velquon {

class InputBlocker;
class InterchangeMarkers;
class LeaveTimeControl;
class RiderPanels;
class MapStage;
class ResultLabel;
class RouteDrawing;
class StationHover;

class MetroWindow : public QWidget {
 public:
  // A border with a title bar, minimise, maximise and close. The window opens at its client size
  // (ClientSize) and is never smaller.
  static constexpr Qt::WindowFlags kWindowFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                  Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                                  Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;

  // The client area is the network's map at `mapScale` (window pixels per map pixel). The window
  // keeps its own model of the network, and speaks `language`, or where none is given the
  // network's (language/program_language.h). A network with a timetable (a feed's) gets the
  // leaving time and the timed journeys, the clock telling them the present.
  explicit MetroWindow(double mapScale = 1.0, const NetworkDescription& network = BuiltInNetwork(),
                       std::optional<Language> language = std::nullopt,
                       std::shared_ptr<const Timetable> timetable = nullptr, TimedJourneys::Clock clock = {});
  ~MetroWindow() override;

  // The client area for a map of this size (the built-in network's by default).
  [[nodiscard]] static QSize ClientSize(double mapScale = 1.0, QSize mapSize = BuiltInMapSize());
  [[nodiscard]] static QSize BuiltInMapSize();

  // The network's timetable, read after the window is up (a large feed's takes a good part of a
  // second): the leaving time appears, and a route shown is answered at it.
  void UseTimetable(std::shared_ptr<const Timetable> timetable);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The network's map, in map pixels.
  [[nodiscard]] QSize MapSize() const { return {network_.Map().width, network_.Map().height}; }
  // Where the whole map lies in a client area of this size, in window pixels, and at which zoom:
  // 1 in the window's own size; in a larger one the largest zoom step the window grew by in both
  // directions, so the whole map still fits.
  struct Home {
    QRectF area;
    double zoom = 1.0;
  };
  [[nodiscard]] Home MapHome(QSize client) const;
  friend class MetroWindowTestAccess;

  // Construction.
  void CreateControls();
  void CreateCriterionButtons();
  void CreateResultLabel();
  void CreateToolTip();
  void ComposeParts();
  void ConnectInput();
  void ConnectFlow();
  void ConnectLeaveTime();

  // What the flow's announcements show on the window itself.
  // The timed journeys of the route shown, in the result text and the itinerary, when the rider
  // leaves at a time; the route's own result otherwise.
  void ShowTimedResult();
  // The rider's changes of the leaving time and of the journey chosen, once they have settled:
  // the route shown is answered again or the journey chosen drawn; after the drawing under way.
  void FollowLeaving();
  void FollowState(const MapState& state) const;
  void OpenMapMenu(QPoint stagePosition);
  // The sprites to their stations again after a zoom or a move of the map.
  void FollowView();

  // The window's words: its own through the translator it installs in the application while it
  // lives, the result text's through the flow's words.
  Translation translation_;
  NetworkModel network_;  // the line lists (lstPoint) and their stations
  bool builtIn_ = true;
  Pictures pictures_;  // the compiled-in ones, and another network's markers drawn from network_
  MapTransform transform_;
  QueryFlow flow_;
  std::vector<std::string> stationIds_;  // each station's file id, by StationId: its station in a timetable
  TimedJourneys::Clock clock_;
  std::shared_ptr<const Timetable> timetable_;
  std::optional<TimedJourneys> timed_;  // on a network with a timetable
  // A change of the leaving time or of the journey waits this long for the next before the map is
  // drawn again: a rider stepping the hour up or the choice down gets one drawing, not a drawing
  // that swallows the next keys.
  QTimer leavingSettles_;
  bool answerAgain_ = false;          // the leaving time changed since the route was answered
  std::optional<int> journeyChosen_;  // another journey chosen since the route was drawn

  // The controls, under the names the rest of the program knows them by.
  MapStage* stage_ = nullptr;  // the client area; everything but the tooltip panel lies on it
  // optMilage, optInterchange, optStation, optMinute: a button's id is its criterion's index in
  // kCriteria.
  QButtonGroup* criterionGroup_ = nullptr;
  ResultLabel* resultLabel_ = nullptr;
  QWidget* toolTipPanel_ = nullptr;  // a later sibling of the stage, so above every sprite
  QLabel* toolTipText_ = nullptr;

  // The rider's commands with their keys, for the keyboard and the right-click menu.
  RiderActions actions_;
  StationId menuStation_;  // the station the right-click menu was opened on, if any

  // The parts the window's input reaches; the others (the start ring, what screen readers learn,
  // the rider's panels) are children of the window that follow the flow alone.
  StationHover* hover_ = nullptr;
  InterchangeMarkers* markers_ = nullptr;
  RouteDrawing* drawing_ = nullptr;
  InputBlocker* blocker_ = nullptr;
  RiderPanels* panels_ = nullptr;
  LeaveTimeControl* leaveTime_ = nullptr;

  bool fullIconSet_ = false;  // the large icon sizes, added after the first frame
  bool askedForFocus_ = false;
};

}  // namespace velquon
