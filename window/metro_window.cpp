#include "window/metro_window.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>

#include "language/answer_words.h"
#include "look/app_font.h"
#include "look/icon_sizes.h"
#include "network/built_in_network.h"
#include "network/route_path.h"
#include "tools/map_picture.h"
#include "tools/name_visibility.h"
#include "tools/zoomed_map.h"
#include "window/canvas/drawn_pictures.h"
#include "window/canvas/input_blocker.h"
#include "window/canvas/interchange_markers.h"
#include "window/canvas/map_accessibility.h"
#include "window/canvas/map_stage.h"
#include "window/canvas/pictures.h"
#include "window/canvas/route_drawing.h"
#include "window/canvas/sprite.h"
#include "window/canvas/start_ring.h"
#include "window/canvas/station_hover.h"
#include "window/flow/qt_text.h"
#include "window/panels/leave_time_control.h"
#include "window/panels/map_menu.h"
#include "window/panels/result_label.h"
#include "window/panels/rider_actions.h"
#include "window/panels/rider_panels.h"
#include "window/platform/close_request_log.h"

namespace velquon {

namespace {

const char* PhaseName(MapPhase phase) {
  switch (phase) {
    case MapPhase::Idle:
      return "idle";
    case MapPhase::StartSelected:
      return "start selected";
    case MapPhase::Drawing:
      return "drawing";
    case MapPhase::ShowingRoute:
      return "showing a route";
  }
  return "?";
}

// The title bar's picture and the desktop sizes up to `largest` pixels. Added as pictures rather
// than files: for a file of no given size the icon probes every image format plugin (loading
// each, with its libraries) before it finds the file is a PNG.
QIcon WindowIcon(int largest) {
  QIcon icon(ReadPngFile(QStringLiteral(":/icon.png")));  // kTitleIconSize square
  for (const int size : kDesktopIconSizes) {
    if (size <= largest) icon.addPixmap(ReadPngFile(QStringLiteral(":/icons/velquon-%1.png").arg(size)));
  }
  return icon;
}

// Larger icons only serve task switchers and docks; they are decoded once the first frame is up.
constexpr int kFirstFrameIconSize = 32;

// The criterion buttons from the top down: optMilage, optInterchange, optStation, optMinute, in
// map pixels.
struct CriterionButton {
  RouteCriterion criterion = RouteCriterion::Distance;
  QPoint place;
  QSize size;
};
constexpr std::array<CriterionButton, kCriterionCount> kCriterionButtons{{
    {RouteCriterion::Distance, {15, 15}, {81, 21}},
    {RouteCriterion::Transfers, {15, 40}, {81, 21}},
    {RouteCriterion::Stops, {15, 65}, {91, 21}},
    {RouteCriterion::Time, {15, 90}, {121, 21}},
}};

constexpr QPoint kResultLabelPlace(15, 125);

// The buttons and the result text, from the left edge: a map smaller than the window stays right
// of them.
constexpr int kControlColumnWidth = 270;

}  // namespace

QSize MetroWindow::BuiltInMapSize() {
  return {BuiltInNetwork().map.width, BuiltInNetwork().map.height};
}

// A map smaller than the built-in one gets a window of the built-in one's size, with room for
// the option buttons and the result beside it.
QSize MetroWindow::ClientSize(double mapScale, QSize mapSize) {
  return MapTransform(mapScale).ToScreen(mapSize.expandedTo(BuiltInMapSize()));
}

MetroWindow::Home MetroWindow::MapHome(QSize client) const {
  const QSize map = transform_.ToScreen(MapSize());
  // The window grown from its own size grows the map as far as the zoom steps go.
  const QSize own = ClientSize(transform_.Scale(), MapSize());
  const double room = std::min(static_cast<double>(client.width()) / own.width(),
                               static_cast<double>(client.height()) / own.height());
  double zoom = 1.0;
  for (const double step : art::kZoomSteps) {
    if (step <= room) zoom = step;
  }
  const QSizeF shown = QSizeF(map) * zoom;
  if (zoom == 1.0 && map == client) return {{QPointF(0, 0), shown}, zoom};
  // Right of the controls' column where the map leaves room for it, else in the middle.
  const double column = kControlColumnWidth * transform_.Scale();
  const double middle = (client.width() - shown.width()) / 2.0;
  const double left = shown.width() + column <= client.width() ? std::max(column, middle) : middle;
  return {{QPointF(left, (client.height() - shown.height()) / 2.0), shown}, zoom};
}

MetroWindow::MetroWindow(double mapScale, const NetworkDescription& network, std::optional<Language> language,
                         std::shared_ptr<const Timetable> timetable, TimedJourneys::Clock clock)
    : translation_(ChosenLanguage(language, network.language)),
      network_(network),
      // The compiled-in map and markers are the built-in network's; another network's are drawn.
      builtIn_(&network == &BuiltInNetwork() || network == BuiltInNetwork()),
      pictures_(builtIn_ ? Pictures() : Pictures(NetworkPictures(network_))),
      transform_(mapScale),
      flow_(network_, ResultWordsIn(translation_)),
      clock_(std::move(clock)) {
  leavingSettles_.setSingleShot(true);
  leavingSettles_.setInterval(300);
  if (translation_.translator() != nullptr) QCoreApplication::installTranslator(translation_.translator());
  for (const Station& station : network_.Stations()) stationIds_.push_back(station.fileId);
  CreateControls();
  ComposeParts();
  ConnectInput();
  ConnectFlow();
  if (timetable != nullptr) UseTimetable(std::move(timetable));
}

MetroWindow::~MetroWindow() {
  if (translation_.translator() != nullptr) QCoreApplication::removeTranslator(translation_.translator());
}

void MetroWindow::CreateControls() {
  UseProgramFonts();  // every control and message box of the window draws in the compiled-in fonts
  setObjectName(QStringLiteral("frmMetro"));
  setWindowTitle(QStringLiteral("Velquon"));
  setWindowFlags(kWindowFlags);
  setMinimumSize(ClientSize(transform_.Scale(), MapSize()));
  resize(minimumSize());
  setWindowIcon(WindowIcon(kFirstFrameIconSize));
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);

  InstallMapAccessibility();
  const QRectF home = MapHome(ClientSize(transform_.Scale(), MapSize())).area;
  std::shared_ptr<const art::ZoomedMap> drawnMap;
  if (!builtIn_) {
    // Where the map is the window's size, its corners lie under the controls, the legend and the
    // compass, and the names keep clear of them.
    const bool cornersTaken = home.topLeft().isNull();
    drawnMap = std::make_shared<const art::ZoomedMap>(art::DesignMapLines(network_), transform_.Scale(),
                                                      qApp->devicePixelRatio(), cornersTaken);
  }
  stage_ = new MapStage(transform_, network_, pictures_, MapSize(), ClientSize(transform_.Scale(), MapSize()),
                        home, this, std::move(drawnMap));
  stage_->setObjectName(QStringLiteral("stage"));
  stage_->setAccessibleName(MapAccessibleName());

  CreateCriterionButtons();
  CreateResultLabel();
  CreateToolTip();
}

// Named "opt" and the criterion's name as the outputs print it: optMilage.
void MetroWindow::CreateCriterionButtons() {
  criterionGroup_ = new QButtonGroup(this);
  for (const CriterionButton& place : kCriterionButtons) {
    const CriterionFacts& facts = FactsOf(place.criterion);
    auto* button = new QRadioButton(FromUtf8(CriterionCaption(translation_, place.criterion)), stage_);
    button->setObjectName(QStringLiteral("opt") + FromUtf8(facts.name));
    button->setAccessibleDescription(CriterionDescription(place.criterion));
    if (transform_.Scale() != 1.0) button->setFont(ScaledFont(button->font(), transform_));
    // The buttons are sized for their Chinese captions; a longer caption widens its button.
    QSize size = place.size;
    if (translation_.language() != Language::Chinese) {
      const double hinted = button->sizeHint().width() / transform_.Scale();
      size.setWidth(std::max(size.width(), static_cast<int>(std::ceil(hinted))));
    }
    stage_->PlaceControl(button, place.place, size);
    // White like the corner of the map the buttons sit on.
    QPalette palette = button->palette();
    palette.setColor(QPalette::Window, Qt::white);
    button->setPalette(palette);
    button->setBackgroundRole(QPalette::Window);
    button->setAutoFillBackground(true);
    // Moves and clicks over a button are the button's alone; the map's hover must not see them.
    button->setAttribute(Qt::WA_NoMousePropagation);
    criterionGroup_->addButton(button, static_cast<int>(CriterionIndex(place.criterion)));
  }
  criterionGroup_->button(static_cast<int>(CriterionIndex(flow_.State().criterion)))->setChecked(true);
}

void MetroWindow::CreateResultLabel() {
  resultLabel_ = new ResultLabel(flow_, stage_);
  resultLabel_->setObjectName(QStringLiteral("lblTip"));
  resultLabel_->setAccessibleDescription(ResultDescription());  // its name is the whole result text
  resultLabel_->setFont(ScaledFont(ResultFont(), transform_));
  QPalette darkRed = resultLabel_->palette();
  darkRed.setColor(QPalette::WindowText, QColor(192, 0, 0));
  darkRed.setColor(QPalette::Window, Qt::white);  // behind the text where the map is zoomed (FollowView)
  resultLabel_->setPalette(darkRed);
  resultLabel_->setTextFormat(Qt::PlainText);  // an ampersand is a letter like any other
  stage_->PlaceControl(resultLabel_, kResultLabelPlace);
  // Not sized to its text here: that would load the Chinese face before the first frame, for a
  // label that stays hidden until a query sizes it to its own text.
  resultLabel_->ClearResult();
}

void MetroWindow::CreateToolTip() {
  // A thin plain border in the letters' colour sets the panel off from the map.
  auto* panel = new QFrame(this);
  panel->setFrameStyle(QFrame::Box | QFrame::Plain);
  panel->setLineWidth(1);
  toolTipPanel_ = panel;
  toolTipPanel_->setObjectName(QStringLiteral("picToolTip"));
  toolTipPanel_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The tooltip background behind the name, in the ordinary window-text colour.
  QPalette tipColours = QGuiApplication::palette();
  tipColours.setColor(QPalette::Window, tipColours.color(QPalette::ToolTipBase));
  toolTipPanel_->setPalette(tipColours);
  toolTipPanel_->setAutoFillBackground(true);
  toolTipText_ = new QLabel(toolTipPanel_);
  toolTipText_->setObjectName(QStringLiteral("lblToolTip"));
  toolTipText_->setAttribute(Qt::WA_TransparentForMouseEvents);
  toolTipText_->setTextFormat(Qt::PlainText);
  toolTipText_->setAutoFillBackground(true);
  if (transform_.Scale() != 1.0) toolTipText_->setFont(ScaledFont(toolTipText_->font(), transform_));
  toolTipText_->move(1, 1);
  toolTipText_->hide();
  toolTipPanel_->hide();
}

// Each part makes its own sprites (stacked by sprite_layers.h) and connects itself to the flow;
// made in this order, each signal reaches the result label first and the panels last.
void MetroWindow::ComposeParts() {
  actions_ = CreateRiderActions(this);
  new StartRing(flow_, network_, *stage_, this);
  hover_ = new StationHover(flow_, network_, transform_, *stage_, toolTipPanel_, toolTipText_, this);
  markers_ = new InterchangeMarkers(flow_, network_, *stage_, this);
  drawing_ = new RouteDrawing(flow_, network_, *markers_, *stage_, this);
  blocker_ = new InputBlocker(flow_.State(), this);
  blocker_->LetThrough(actions_.clear);
  new MapReaderDescription(flow_, network_, stage_, this);
  panels_ = new RiderPanels(flow_, network_, *stage_, actions_, *hover_, this);
  FollowState(flow_.State());
}

// The rider's pointer, keys and menu go to the flow.
void MetroWindow::ConnectInput() {
  connect(stage_, &MapStage::PointerMoved, this,
          [this](QPointF pointer) { flow_.PointAt(hover_->HoverTest(pointer)); });
  connect(stage_, &MapStage::Clicked, this, [this] { flow_.Click(); });
  connect(stage_, &MapStage::ViewChanged, this, [this] { FollowView(); });
  connect(actions_.zoomIn, &QAction::triggered, stage_, &MapStage::ZoomIn);
  connect(actions_.zoomOut, &QAction::triggered, stage_, &MapStage::ZoomOut);
  connect(actions_.fitMap, &QAction::triggered, stage_, &MapStage::FitMap);
  connect(resultLabel_, &ResultLabel::Clicked, this, [this] { flow_.Click(); });
  connect(criterionGroup_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (checked) flow_.ChooseCriterion(kCriteria.at(static_cast<std::size_t>(id)).criterion);
  });
  connect(actions_.clear, &QAction::triggered, this, [this] { flow_.Command(RiderCommand::Clear); });
  connect(actions_.swap, &QAction::triggered, this, [this] { flow_.Command(RiderCommand::Swap); });
  connect(actions_.startHere, &QAction::triggered, this,
          [this] { flow_.Command(RiderCommand::StartHere, menuStation_); });
  connect(actions_.goHere, &QAction::triggered, this,
          [this] { flow_.Command(RiderCommand::GoHere, menuStation_); });
  stage_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(stage_, &QWidget::customContextMenuRequested, this, [this](QPoint at) { OpenMapMenu(at); });
  // Input reaches the widgets through the native window; while busy it stops there. The first
  // exposure brings the rest of the icons.
  create();
  windowHandle()->installEventFilter(blocker_);
  windowHandle()->installEventFilter(this);
}

void MetroWindow::UseTimetable(std::shared_ptr<const Timetable> timetable) {
  if (timetable_ != nullptr || timetable == nullptr) return;
  timetable_ = std::move(timetable);
  timed_.emplace(*timetable_, stationIds_, clock_);
  leaveTime_ = new LeaveTimeControl(*timed_, *stage_, *this);
  // Below the leaving time; the rows of a timed journey reach down over the map, on the corner's
  // white.
  stage_->PlaceControl(resultLabel_, QPoint(kResultLabelPlace.x(), LeaveTimeControl::kBottom));
  resultLabel_->setAutoFillBackground(true);
  flow_.UseTimedJourneys(*timed_);
  ConnectLeaveTime();
  // A route shown, or being drawn, is answered at the leaving time.
  answerAgain_ = true;
  FollowLeaving();
}

void MetroWindow::ConnectLeaveTime() {
  connect(&leavingSettles_, &QTimer::timeout, this, &MetroWindow::FollowLeaving);
  connect(leaveTime_, &LeaveTimeControl::LeavingChanged, this, [this] {
    answerAgain_ = true;
    leavingSettles_.start();
  });
  connect(leaveTime_, &LeaveTimeControl::JourneyChosen, this, [this](int alternative) {
    journeyChosen_ = alternative;
    leavingSettles_.start();
  });
}

void MetroWindow::FollowLeaving() {
  if (flow_.Busy()) return;  // the drawing's end comes back here
  const bool answerAgain = std::exchange(answerAgain_, false);
  const std::optional<int> chosen = std::exchange(journeyChosen_, std::nullopt);
  // Answered again, the journeys found are new and the first is chosen.
  if (answerAgain) {
    flow_.AnswerAtLeaving();
  } else if (chosen) {
    flow_.ChooseJourney(static_cast<std::size_t>(*chosen));
  }
  // A choice the flow did not take (no route shown) shows the one shown again.
  if (!flow_.Busy()) leaveTime_->FollowJourneys();
}

// What the flow announces that the window itself shows; the parts connect themselves. Connected
// after the parts, so that a timed journey's rows take the place of the result the parts show.
void MetroWindow::ConnectFlow() {
  connect(&flow_, &QueryFlow::Cleared, this, [this] {
    if (!timed_) return;
    // A new trip is answered at the leaving time as it is now, with its own journeys.
    answerAgain_ = false;
    journeyChosen_.reset();
    leavingSettles_.stop();
    leaveTime_->FollowJourneys();
  });
  connect(&flow_, &QueryFlow::BusyChanged, this, [this](bool busy) {
    if (busy) {
      setCursor(Qt::WaitCursor);
    } else {
      unsetCursor();
    }
  });
  connect(&flow_, &QueryFlow::RouteDrawn, this, [this] {
    if (!timed_) return;
    ShowTimedResult();
    // What the rider changed while the route was drawn is drawn next.
    if (answerAgain_ || journeyChosen_) leavingSettles_.start();
  });
  connect(&flow_, &QueryFlow::StateChanged, this, &MetroWindow::FollowState);
}

void MetroWindow::ShowTimedResult() {
  leaveTime_->FollowJourneys();
  const std::optional<RouteAnswer>& answer = flow_.State().lastAnswer;
  if (!timed_->Asked()) {
    if (answer) {
      resultLabel_->ShowResult(QString::fromStdString(flow_.ResultText(*answer)));
      panels_->ShowItinerary(*answer);
    }
    return;
  }
  const std::vector<std::string> rows = timed_->Rows();
  QStringList lines;
  for (const std::string& row : rows) lines << FromUtf8(row);
  resultLabel_->ShowResult(lines.join(QLatin1Char('\n')));
  panels_->ShowRows(rows);
}

// The commands that have something to act on.
void MetroWindow::FollowState(const MapState& state) const {
  const bool showingRoute = state.phase == MapPhase::ShowingRoute && state.lastAnswer.has_value();
  actions_.swap->setEnabled(showingRoute);
  actions_.copy->setEnabled(showingRoute);
}

void MetroWindow::OpenMapMenu(QPoint stagePosition) {
  if (flow_.Busy()) return;  // the right click is swallowed before it gets here; a menu key too
  // The station there as a pointer move finds it: a route just drawn has forgotten the last one.
  flow_.PointAt(hover_->HoverTest(transform_.ToMap(QPointF(stagePosition))));
  menuStation_ = flow_.State().underPointer;
  actions_.goHere->setEnabled(CanGoHere(flow_.State(), menuStation_));
  BuildMapMenu(actions_, menuStation_.valid(), this)->popup(stage_->mapToGlobal(stagePosition));
}

// The window takes the keyboard when it first shows: a window manager would give it, but with
// none (a kiosk, a bare X server) the keys would do nothing until a first click.
void MetroWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!askedForFocus_) {
    askedForFocus_ = true;
    activateWindow();  // on X waits for the window to be mapped
  }
}

bool MetroWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == windowHandle() && event->type() == QEvent::Close) {
    qCDebug(closeLog) << "close request to the native window; phase:" << PhaseName(flow_.State().phase)
                      << "drawing:" << drawing_->Drawing() << "state:" << windowHandle()->windowStates()
                      << "visible:" << isVisible() << "spontaneous:" << event->spontaneous();
  }
  if (watched == windowHandle() && event->type() == QEvent::Expose && !fullIconSet_) {
    fullIconSet_ = true;
    // Runs after this exposure has been painted and flushed.
    QTimer::singleShot(0, this, [this] { setWindowIcon(WindowIcon(std::numeric_limits<int>::max())); });
  }
  return QWidget::eventFilter(watched, event);
}

// Every sprite to its map place again after a zoom or a move of the map.
void MetroWindow::FollowView() {
  hover_->HideToolTip();
  // The picture keeps the top left corner white under the text; a map drawn at a zoom or moved
  // puts lines and names there, and the text gets the corner's white behind it.
  resultLabel_->setAutoFillBackground(transform_.Zoomed() || timed_.has_value());
  // Sprites are plain widgets to the meta-object system: told apart by their C++ type.
  for (QObject* child : stage_->children()) {
    if (auto* sprite = dynamic_cast<Sprite*>(child)) sprite->MoveTo(sprite->Left(), sprite->Top());
  }
}

// The map takes the whole client area; its home follows the window's size.
void MetroWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (stage_ == nullptr) return;
  stage_->resize(size());
  const Home home = MapHome(size());
  stage_->SetHome(home.area, home.zoom);
}

void MetroWindow::closeEvent(QCloseEvent* event) {
  // While a route is drawn the window is busy and cannot be closed; the window manager still
  // asks (its close button, Alt+F4), and so does an application quit.
  if (flow_.Busy()) {
    qCDebug(closeLog) << "close refused; phase:" << PhaseName(flow_.State().phase);
    event->ignore();
    return;
  }
  qCDebug(closeLog) << "close accepted; phase:" << PhaseName(flow_.State().phase);
  event->accept();
}

}  // namespace velquon
