// frmMetro as it opens on a screen large enough: every control at its place, size and state, the
// pictures and the start-up steps that ran. The screen is 1024 x 768 (see window.cmake).

#include "window/platform/start_up.h"

#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "tests/window/metro_window_test_access.h"
#include "window/canvas/interchange_markers.h"
#include "window/canvas/pictures.h"
#include "window/platform/screen_fit.h"

using velquon::MetroWindow;
using velquon::MetroWindowTestAccess;
using velquon::Sprite;

class StartUpTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this before every test function and every row of a data-driven one. The order
  // matters: access_ is built from the window, which must exist first.
  void init() {
    window_ = std::make_unique<MetroWindow>();
    access_ = std::make_unique<MetroWindowTestAccess>(*window_);
  }
  // Runs even after a check has failed and returned early from the test. The access object goes
  // before the window it refers to.
  void cleanup() {
    access_.reset();
    window_.reset();
  }

  // It opens at the map's size and is never smaller; larger it may be, and maximised.
  void windowOpensAtTheMapsSizeWhiteAndTitled() {
    QCOMPARE(window_->windowTitle(), QStringLiteral("Velquon"));
    QCOMPARE(window_->size(), QSize(988, 701));
    QCOMPARE(window_->minimumSize(), QSize(988, 701));
    QCOMPARE(window_->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    const Qt::WindowFlags flags = window_->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!window_->windowIcon().isNull());
    QCOMPARE(window_->windowIcon().pixmap(16, 16).size(), QSize(16, 16));
    QCOMPARE(window_->palette().color(QPalette::Window), QColor(255, 255, 255));
  }

  // The map fills the client area exactly, drawn unscaled at the top left.
  void mapFillsClientArea() {
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QCOMPARE(access_->stage()->geometry(), QRect(0, 0, 988, 701));
    const QImage shot = window_->grab().toImage();
    // A grab is measured in device pixels. At a ratio of 2 it would be 1976 x 1402, and the points
    // below would no longer name the same place in both images.
    QCOMPARE(shot.size(), QSize(988, 701));
    const QImage map(QStringLiteral(":/map.png"));
    QCOMPARE(map.size(), QSize(988, 701));
    // A station disc's centre and a point of a line stroke, away from the buttons.
    for (const QPoint p : {QPoint(300, 510), QPoint(900, 650), QPoint(500, 400)}) {
      QCOMPARE(shot.pixelColor(p), map.pixelColor(p));
    }
  }

  // The map is painted from its compiled-in runs, and they are map.png's to the pixel, the whole
  // map and any band of it.
  void mapPaintedFromCompiledInRuns() {
    const std::optional<velquon::MapRuns> runs = velquon::CompiledInMapRuns({988, 701}, 1.0);
    QVERIFY(runs.has_value());
    // Size and scale must both match the compiled-in map: one pixel more in height, or a scale of
    // 2, gives no runs at all.
    QVERIFY(!velquon::CompiledInMapRuns({988, 702}, 1.0).has_value());
    QVERIFY(!velquon::CompiledInMapRuns({988, 701}, 2.0).has_value());
    // QImage equality also compares the pixel format, so the picture from the resources is brought
    // to the format the other images are compared in.
    const QImage map = QImage(QStringLiteral(":/map.png")).convertToFormat(QImage::Format_RGB32);
    QVERIFY(runs->ToImage() == map);
    QVERIFY(velquon::LoadMap({988, 701}, 1.0) == map);
    QImage painted(map.size(), QImage::Format_RGB32);
    // Black marks the pixels that Paint leaves alone; the last two checks rely on it.
    painted.fill(Qt::black);
    const QRect band(37, 5, 400, 90);  // across bands, starting inside a row and a band
    {
      // The inner scope ends the painter before the image is read.
      QPainter painter(&painted);
      runs->Paint(painter, band);
    }
    QVERIFY(painted.copy(band) == map.copy(band));
    // The band covers x 37 to 436 and y 5 to 94. These two points lie one pixel to its left and
    // one pixel below it, so they show that painting stops at the band's edges.
    QCOMPARE(painted.pixel(36, 5), qRgb(0, 0, 0));
    QCOMPARE(painted.pixel(37, 95), qRgb(0, 0, 0));
  }

  void optionButtons() {
    struct Expected {
      QRadioButton* button;
      QString caption;
      QRect place;
    };
    const Expected buttons[] = {
        {access_->optMilage(), QStringLiteral("最短里程"), {15, 15, 81, 21}},
        {access_->optInterchange(), QStringLiteral("最少换乘"), {15, 40, 81, 21}},
        {access_->optStation(), QStringLiteral("最少中途站"), {15, 65, 91, 21}},
        {access_->optMinute(), QStringLiteral("最少用时(参考值)"), {15, 90, 121, 21}},
    };
    // The first button's group is the reference for the rest. One shared exclusive group is what
    // makes checking one button uncheck the others.
    QButtonGroup* group = access_->optMilage()->group();
    QVERIFY(group != nullptr && group->exclusive());
    for (const Expected& e : buttons) {
      QCOMPARE(e.button->text(), e.caption);
      QCOMPARE(e.button->geometry(), e.place);
      // The window is not shown in this test, so isVisible() would be false for every child.
      // isHidden() tells whether the widget itself is hidden, which is what counts once the window
      // opens.
      QVERIFY(!e.button->isHidden());
      QCOMPARE(e.button->group(), group);
      QVERIFY(!e.button->testAttribute(Qt::WA_TransparentForMouseEvents));
      QCOMPARE(e.button->palette().color(e.button->backgroundRole()), QColor(Qt::white));
      QVERIFY(e.button->autoFillBackground());
    }
    QVERIFY(access_->optMilage()->isChecked());
    QCOMPARE(group->checkedButton(), access_->optMilage());
  }

  void resultLabel() {
    const QLabel* tip = access_->resultLabel();
    QVERIFY(tip->isHidden());
    QCOMPARE(tip->pos(), QPoint(15, 125));
    QCOMPARE(tip->text(), QStringLiteral("票价："));
    QVERIFY(!tip->testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(!tip->autoFillBackground());  // the map shows between the letters
    QCOMPARE(tip->palette().color(QPalette::WindowText), QColor(192, 0, 0));
    QCOMPARE(tip->textFormat(), Qt::PlainText);
    const QFont font = tip->font();
    QCOMPARE(font.pointSize(), 12);
    QVERIFY(font.bold());
    // QFontInfo gives the family really in use, while font.family() would only repeat the request.
    // The check therefore fails when the font cannot be found and another takes its place.
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("Velquon Serif"));
  }

  // An ampersand is a letter: "A&B" is wider than "AB", which it would not be as a mnemonic.
  void labelsShowAmpersands() {
    for (QLabel* label : {static_cast<QLabel*>(access_->resultLabel()), access_->toolTipText()}) {
      label->setText(QStringLiteral("AB"));
      label->adjustSize();
      const int plainWidth = label->width();
      label->setText(QStringLiteral("A&B"));
      label->adjustSize();
      // The loop runs the same check on two labels, so the failure message carries the label's
      // object name.
      QVERIFY2(label->width() > plainWidth, qPrintable(label->objectName()));
    }
  }

  void labelSizesToSeveralLines() {
    QLabel* tip = access_->resultLabel();
    tip->setText(QStringLiteral("票价：2元"));
    tip->adjustSize();
    const QSize oneLine = tip->size();
    tip->setText(QStringLiteral("票价：2元\r\n里程：3.5公里\r\n用时：6分钟"));
    tip->adjustSize();
    // Twice, not three times, because a margin counts once however many lines there are. With
    // lines of 20 pixels and 2 of margin, one line takes 22 and three take 62: more than 44, but
    // less than 66.
    QVERIFY(tip->height() > 2 * oneLine.height());
  }

  void toolTipPanel() {
    const QWidget* panel = access_->toolTipPanel();
    const QLabel* label = access_->toolTipText();
    QVERIFY(panel->isHidden());
    // The label is hidden in its own right, so showing the panel alone would not bring up the
    // text; both have to be shown.
    QVERIFY(label->isHidden());
    QCOMPARE(label->parentWidget(), panel);
    QCOMPARE(label->pos(), QPoint(1, 1));
    QVERIFY(panel->testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(label->testAttribute(Qt::WA_TransparentForMouseEvents));
    const QColor toolTipBase = QGuiApplication::palette().color(QPalette::ToolTipBase);
    QVERIFY(panel->autoFillBackground());
    QCOMPARE(panel->palette().color(QPalette::Window), toolTipBase);
    QVERIFY(label->autoFillBackground());
    QCOMPARE(label->palette().color(label->backgroundRole()), toolTipBase);
    QCOMPARE(label->palette().color(QPalette::WindowText),
             QGuiApplication::palette().color(QPalette::WindowText));
    QCOMPARE(label->textFormat(), Qt::PlainText);
    // Above every sprite: a sibling of the map stage, stacked after it.
    QCOMPARE(panel->parentWidget(), window_.get());
    const QObjectList children = window_->children();
    // Qt stacks sibling widgets in the order of their parent's child list. Calling raise() on the
    // stage would move it to the end of that list and over the panel, and this check would fail.
    QVERIFY(children.indexOf(panel) > children.indexOf(access_->stage()));
  }

  // The column names must match those fetched in sprites(), and each row's name must be a key of
  // the map there.
  void sprites_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::newRow("imgLightPoint") << "imgLightPoint" << QSize(18, 18);
    QTest::newRow("imgSelected") << "imgSelected" << QSize(22, 22);
    QTest::newRow("imgFlashPoint1") << "imgFlashPoint1" << QSize(32, 32);
    QTest::newRow("imgFlashPoint2") << "imgFlashPoint2" << QSize(44, 44);
    QTest::newRow("imgGo") << "imgGo" << QSize(20, 14);
    QTest::newRow("imgEnd") << "imgEnd" << QSize(30, 18);
  }

  void sprites() {
    QFETCH(QString, name);
    QFETCH(QSize, size);
    const std::map<QString, Sprite*> byName{
        {"imgLightPoint", access_->hoverDot()},   {"imgSelected", access_->startRing()},
        {"imgFlashPoint1", access_->smallRing()}, {"imgFlashPoint2", access_->largeRing()},
        {"imgGo", access_->goSprite()},           {"imgEnd", access_->endSprite()}};
    // at() throws on an unknown name, so a row without a map entry cannot pass unnoticed.
    const Sprite* sprite = byName.at(name);
    CheckInertHiddenSprite(sprite, size);
  }

  void arrowArraysHoldElementZeroOnly() {
    for (const auto& [name, arrows] : access_->arrowArrays()) {
      QCOMPARE(arrows->HighestIndex(), 0);
      CheckInertHiddenSprite(arrows->Element(0), QSize(20, 20));
    }
  }

  void markersAndTheirTags() {
    for (std::size_t i = 0; i < access_->markerCount(); ++i) {
      CheckInertHiddenSprite(access_->markerSprites(i), QSize(28, 28));
      CheckInertHiddenSprite(access_->turnedMarkerSprites(i), QSize(28, 28));
      QCOMPARE(access_->markerSprites(i)->Tag().toStdString(), access_->network().Markers()[i].tag);
    }
    QCOMPARE(access_->markerSprites(4)->Tag(), QStringLiteral("(580,340)1-300,3000"));
  }

  void timersOffAtHalfSeconds() {
    for (const QTimer* timer : {access_->blinkTimer(), access_->markerFlashTimer()}) {
      QVERIFY(!timer->isActive());
      QCOMPARE(timer->interval(), 500);
    }
    QCOMPARE(access_->flashPhase(), 0);
    QCOMPARE(access_->markerTicks(), 0);
  }

  void lineListsLoaded() {
    int entries = 0;
    for (const velquon::LineKey line : velquon::kFillOrder) entries += access_->network().Lines().Count(line);
    QCOMPARE(entries, 136);
    QCOMPARE(access_->network().Lines().EntryAt(1, 0).name, std::string("西朗"));
  }

  // Only the four option buttons show over the map when the window opens.
  void onlyTheButtonsShow() {
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QStringList visible;
    // The search goes through all levels, so sprites inside the stage are found too. A visible
    // child without an object name would add an empty string and fail the comparison.
    for (const QWidget* child : window_->findChildren<QWidget*>()) {
      if (child->isVisible() && child != access_->stage()) visible << child->objectName();
    }
    // The search returns widgets in tree order; sorting makes the result independent of the order
    // they were created in.
    visible.sort();
    QCOMPARE(visible, QStringList({"optInterchange", "optMilage", "optMinute", "optStation"}));
  }

  // The start-up decides before the window is built, with the frame the platform will put around
  // it (the offscreen platform's 2 pixels): the frame is centred in the 1024 x 768 screen, in the
  // height above the 30-pixel allowance, and the window shows where it was placed.
  void centredByTheStartUp() {
    // With the frame the window takes 992 x 705. Across, (1024 - 992) / 2 = 16; down, 768 - 30 =
    // 738 and (738 - 705) / 2 = 16.5, which becomes 16. Adding the 2-pixel frame puts the client
    // area at (18, 18).
    const velquon::StartUp startUp =
        velquon::DecideStartUp(MetroWindow::kWindowFlags, MetroWindow::ClientSize());
    QVERIFY(startUp.accepted);
    QCOMPARE(startUp.frame, QMargins(2, 2, 2, 2));
    QCOMPARE(startUp.clientArea, QRect(18, 18, 988, 701));  // frame top 16.5, half to even
    window_->setGeometry(startUp.clientArea);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // The real margins can be read only once the native window exists, hence after show(). They
    // must equal the ones predicted beforehand, or the centring would be off by the difference.
    QCOMPARE(window_->windowHandle()->frameMargins(), startUp.frame);
    QCOMPARE(window_->frameGeometry().topLeft(), QPoint(16, 16));
    QCOMPARE(window_->geometry(), startUp.clientArea);
  }

  // Busy or not, the pictures keep their colours: nothing is painted greyed.
  void picturesKeepColoursWhileBusy() {
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    Sprite* dot = access_->hoverDot();
    dot->MoveTo(291, 501);
    dot->show();
    const QImage before = window_->grab().toImage();
    window_->setCursor(Qt::WaitCursor);
    access_->setBusy(true);
    const QImage during = window_->grab().toImage();
    access_->setBusy(false);
    QCOMPARE(during, before);
  }

 private:
  static void CheckInertHiddenSprite(const Sprite* sprite, QSize size) {
    QVERIFY(sprite != nullptr);
    QCOMPARE(sprite->size(), size);
    QVERIFY(sprite->isHidden());
    QVERIFY(sprite->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(sprite->Picture().deviceIndependentSize().toSize(), size);
    QVERIFY(sprite->Picture().hasAlphaChannel());
  }

  std::unique_ptr<MetroWindow> window_;
  // Declared after window_, so it is also destroyed first should cleanup() not have run.
  std::unique_ptr<MetroWindowTestAccess> access_;
};

// Creates the QApplication that widgets need before it runs the slots.
QTEST_MAIN(StartUpTest)
#include "start_up_test.moc"
