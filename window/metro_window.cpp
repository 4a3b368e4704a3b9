#include "window/metro_window.h"

#include <limits>

#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "network/network_tables.h"
#include "window/app_font.h"
#include "window/input_blocker.h"
#include "window/map_stage.h"
#include "window/pictures.h"
#include "window/result_label.h"
#include "window/screen_fit.h"

namespace velquon {

namespace {

constexpr int kClientWidth = city::kMapSize.width;  // the map is the whole client area
constexpr int kClientHeight = city::kMapSize.height;

// The frame of a typical window manager at 96 dpi (a 4-pixel border, a 23-pixel title bar), for
// platforms that do not tell the frame before the window is first shown.
constexpr QMargins kTypicalFrame{4, 27, 4, 4};

const char kScreenTooSmall[] = "屏幕分辨率太小，请设置好适当分辨率再试。分辨率应不小于 1024 x 768 。";

// The title bar's picture and the desktop sizes up to `largest` pixels. Added as pictures rather
// than files: for a file of no given size the icon probes every image format plugin (loading
// each, with its libraries) before it finds the file is a PNG.
QIcon WindowIcon(int largest) {
  QIcon icon(ReadPngFile(QStringLiteral(":/icon.png")));  // city::kTitleIconSize square
  for (const int size : city::kDesktopIconSizes) {
    if (size <= largest) icon.addPixmap(ReadPngFile(QStringLiteral(":/icons/velquon-%1.png").arg(size)));
  }
  return icon;
}

// Larger icons only serve task switchers and docks; they are decoded once the first frame is up.
constexpr int kFirstFrameIconSize = 32;

// The criterion buttons from the top down: optMilage, optInterchange, optStation, optMinute.
struct CriterionButton {
  RouteCriterion criterion = RouteCriterion::Milage;
  QRect place;
};
constexpr std::array<CriterionButton, kCriterionCount> kCriterionButtons{{
    {RouteCriterion::Milage, {15, 15, 81, 21}},
    {RouteCriterion::Interchange, {15, 40, 81, 21}},
    {RouteCriterion::Station, {15, 65, 91, 21}},
    {RouteCriterion::Minute, {15, 90, 121, 21}},
}};

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Named "opt" and the criterion's name as the outputs print it: optMilage.
QRadioButton* MakeOptionButton(const CriterionButton& place, QWidget* parent) {
  const CriterionFacts& facts = FactsOf(place.criterion);
  auto* button = new QRadioButton(FromUtf8(facts.caption), parent);
  button->setObjectName(QStringLiteral("opt") + FromUtf8(facts.name));
  button->setGeometry(place.place);
  // White like the corner of the map the buttons sit on.
  QPalette palette = button->palette();
  palette.setColor(QPalette::Window, Qt::white);
  button->setPalette(palette);
  button->setBackgroundRole(QPalette::Window);
  button->setAutoFillBackground(true);
  // Moves and clicks over a button are the button's alone; the map's hover must not see them.
  button->setAttribute(Qt::WA_NoMousePropagation);
  return button;
}

}  // namespace

MetroWindow::MetroWindow() {
  createControls();
  createTimers();
  startUp();
}

MetroWindow::~MetroWindow() = default;

void MetroWindow::createControls() {
  UseProgramFonts();  // every control and message box of the window draws in the compiled-in fonts
  setObjectName(QStringLiteral("frmMetro"));
  setWindowTitle(QStringLiteral("Velquon"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFixedSize(kClientWidth, kClientHeight);
  setWindowIcon(WindowIcon(kFirstFrameIconSize));
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);

  stage = new MapStage(LoadMap({kClientWidth, kClientHeight}), this);
  stage->setObjectName(QStringLiteral("stage"));
  stage->setGeometry(0, 0, kClientWidth, kClientHeight);

  // Created bottom to top: markers lowest, then the route, the rings and the dot, the controls.
  for (std::size_t i = 0; i < city::kMarkerCount; ++i) {
    imgIStation[i] = makeSprite(QStringLiteral("istation_%1").arg(i), "imgIStation");
    imgISFlash[i] = makeSprite(QStringLiteral("isflash_%1").arg(i), "imgISFlash");
  }
  const std::array<std::pair<SpriteArray*, const char*>, 8> arrows{{{&imgE, "e"},
                                                                    {&imgW, "w"},
                                                                    {&imgS, "s"},
                                                                    {&imgN, "n"},
                                                                    {&imgSE, "se"},
                                                                    {&imgSW, "sw"},
                                                                    {&imgNE, "ne"},
                                                                    {&imgNW, "nw"}}};
  for (const auto& [array, direction] : arrows) {
    array->setElement0(makeSprite(QStringLiteral("arrow_%1").arg(QLatin1String(direction)), "arrow"));
  }
  imgGo = makeSprite(QStringLiteral("go"), "imgGo");
  imgEnd = makeSprite(QStringLiteral("end"), "imgEnd");
  imgFlashPoint2 = makeSprite(QStringLiteral("flash_point2"), "imgFlashPoint2");
  imgFlashPoint1 = makeSprite(QStringLiteral("flash_point1"), "imgFlashPoint1");
  imgSelected = makeSprite(QStringLiteral("selected"), "imgSelected");
  imgLightPoint = makeSprite(QStringLiteral("light_point"), "imgLightPoint");

  criterionGroup = new QButtonGroup(this);
  for (const CriterionButton& place : kCriterionButtons) {
    criterionGroup->addButton(MakeOptionButton(place, stage),
                              static_cast<int>(CriterionIndex(place.criterion)));
  }
  criterionGroup->button(static_cast<int>(CriterionIndex(RouteCriterion::Milage)))->setChecked(true);

  lblTip = new ResultLabel(stage);
  lblTip->setObjectName(QStringLiteral("lblTip"));
  lblTip->setFont(ResultFont());
  QPalette darkRed = lblTip->palette();
  darkRed.setColor(QPalette::WindowText, QColor(192, 0, 0));
  lblTip->setPalette(darkRed);
  lblTip->setTextFormat(Qt::PlainText);  // an ampersand is a letter like any other
  lblTip->setText(QStringLiteral("票价："));
  lblTip->move(15, 125);
  // Not sized to its text here: that would load the Chinese face before the first frame, for a
  // label that stays hidden until a query sizes it to its own text.
  lblTip->hide();

  // A thin plain border in the letters' colour sets the panel off from the map.
  auto* panel = new QFrame(this);
  panel->setFrameStyle(QFrame::Box | QFrame::Plain);
  panel->setLineWidth(1);
  picToolTip = panel;
  picToolTip->setObjectName(QStringLiteral("picToolTip"));
  picToolTip->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The tooltip background behind the name, in the ordinary window-text colour.
  QPalette tipColours = QGuiApplication::palette();
  tipColours.setColor(QPalette::Window, tipColours.color(QPalette::ToolTipBase));
  picToolTip->setPalette(tipColours);
  picToolTip->setAutoFillBackground(true);
  lblToolTip = new QLabel(picToolTip);
  lblToolTip->setObjectName(QStringLiteral("lblToolTip"));
  lblToolTip->setAttribute(Qt::WA_TransparentForMouseEvents);
  lblToolTip->setTextFormat(Qt::PlainText);
  lblToolTip->setAutoFillBackground(true);
  lblToolTip->move(1, 1);
  lblToolTip->hide();
  picToolTip->hide();

  connect(stage, &MapStage::pointerMoved, this, [this](QPointF pointer) { HoverTest(pointer); });
  connect(stage, &MapStage::clicked, this, [this] { ClickFlow(); });
  connect(lblTip, &ResultLabel::clicked, this, [this] { ClickFlow(); });
  blocker = new InputBlocker(this);
}

Sprite* MetroWindow::makeSprite(const QString& picture, const char* name) {
  auto* sprite = new Sprite(picture, stage);
  sprite->setObjectName(QString::fromLatin1(name));
  return sprite;
}

void MetroWindow::createTimers() {
  tmrFlash = new QTimer(this);
  tmrFlash->setObjectName(QStringLiteral("tmrFlash"));
  tmrFlash->setInterval(500);
  connect(tmrFlash, &QTimer::timeout, this, [this] { BlinkTick(); });
  tmrISFlash = new QTimer(this);
  tmrISFlash->setObjectName(QStringLiteral("tmrISFlash"));
  tmrISFlash->setInterval(500);
  connect(tmrISFlash, &QTimer::timeout, this, [this] { MarkerFlashTick(); });
}

void MetroWindow::startUp() {
  const QMargins frame = frameEstimate();
  if (!passesScreenTest(frame)) {
    refused_ = true;
    return;
  }
  centreOnScreen(frame);
  WriteMarkerTags();
  loadLineLists();
}

QMargins MetroWindow::frameEstimate() {
  // A platform that knows its frame before the window is shown reports it on the native window;
  // one that learns it only from the window manager reports nothing yet.
  create();
  windowHandle()->installEventFilter(this);
  const QMargins reported = windowHandle()->frameMargins();
  return reported.isNull() ? kTypicalFrame : reported;
}

bool MetroWindow::passesScreenTest(QMargins frame) {
  const QSize screenSize = screen()->geometry().size();
  const ScreenFit fit =
      FitToScreen(kClientWidth + frame.left() + frame.right(), kClientHeight + frame.top() + frame.bottom(),
                  screenSize.width(), screenSize.height());
  if (fit.accepted) return true;
  QMessageBox message(QMessageBox::NoIcon, QCoreApplication::applicationName(),
                      QString::fromUtf8(kScreenTooSmall), QMessageBox::Ok);
  message.exec();
  return false;
}

// Where the outer frame's top-left corner goes on the window's screen.
QPoint MetroWindow::centredFramePosition(QMargins frame) const {
  const QRect screenArea = screen()->geometry();
  const ScreenFit fit =
      FitToScreen(kClientWidth + frame.left() + frame.right(), kClientHeight + frame.top() + frame.bottom(),
                  screenArea.width(), screenArea.height());
  return screenArea.topLeft() + QPoint(WholePixels(fit.left), WholePixels(fit.top));
}

// Placed by its client area: before the window manager has framed the window, the toolkit takes a
// frame position as the client's and the window would land off by the frame.
void MetroWindow::centreOnScreen(QMargins frame) {
  setGeometry(QRect(centredFramePosition(frame) + QPoint(frame.left(), frame.top()),
                    QSize(kClientWidth, kClientHeight)));
}

void MetroWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  recentreWithRealFrame();
}

bool MetroWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == windowHandle() && event->type() == QEvent::Expose) {
    recentreWithRealFrame();
    if (!fullIconSet_) {
      fullIconSet_ = true;
      // Runs after this exposure has been painted and flushed.
      QTimer::singleShot(0, this, [this] { setWindowIcon(WindowIcon(std::numeric_limits<int>::max())); });
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Once the window manager has framed the window (by its first exposure at the latest) the real
// frame is known. Some window managers put the client area, not the frame, where the window was
// asked to go before it was framed, and the estimate may be off; either way the frame is put
// where the centring wants it, once.
void MetroWindow::recentreWithRealFrame() {
  if (centredWithRealFrame_ || refused_ || !isVisible() || windowHandle() == nullptr) return;
  const QMargins real = windowHandle()->frameMargins();
  if (real.isNull()) return;
  centredWithRealFrame_ = true;
  const QPoint wanted = centredFramePosition(real);
  if (frameGeometry().topLeft() != wanted) move(wanted);
}

void MetroWindow::loadLineLists() {
  network_.emplace(LoadedNetwork());
  engine_.emplace(*network_);
}

void MetroWindow::closeEvent(QCloseEvent* event) {
  // While a route is drawn the window is busy and cannot be closed; the window manager still
  // asks, and a nested event loop must not run on over a closing window.
  if (busy_) {
    event->ignore();
    return;
  }
  event->accept();
}

}  // namespace velquon
