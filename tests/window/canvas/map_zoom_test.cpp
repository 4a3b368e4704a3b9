// Zoom and pan on a loaded network: the wheel zooms about the pointer, a drag moves the map and is
// no click, the keys zoom and fit, and hover, clicks and the sprites follow the zoom. The names
// that meet at one zoom are left out and come back closer in; names in any script find a font.
// The built-in map zoomed in is drawn at the zoom, its names where its picture has them.

#include <memory>

#include <QAccessible>
#include <QGlyphRun>
#include <QLineEdit>
#include <QPainter>
#include <QTextLayout>
#include <QWheelEvent>
#include <QtTest>

#include "look/app_font.h"
#include "network/built_in_network.h"
#include "tests/support/window_fixture.h"
#include "tests/window/metro_window_test_access.h"
#include "tools/map_picture.h"
#include "tools/name_visibility.h"
#include "tools/zoomed_map.h"
#include "window/canvas/built_in_zoomed_map.h"

using velquon::MetroWindow;
using velquon::MetroWindowTestAccess;

namespace {

// A knot of five stations 20 pixels apart, too close for all their names at zoom 1, on two lines
// that change at its middle; names in scripts the program's own fonts do not hold.
constexpr std::string_view kNetwork = R"(format = 1
name = "Knot"
[map]
width = 988
height = 701
[fare]
kind = "flat"
flat-yuan = 2
[[station]]
id = "m"
name = "Château Œuf"
position = [500, 350]
[[station]]
id = "w"
name = "Łódź Fabryczna"
position = [480, 350]
[[station]]
id = "e"
name = "Москва-Сити"
position = [520, 350]
[[station]]
id = "n"
name = "鸟巢北"
position = [500, 330]
[[station]]
id = "s"
name = "Ñandú Norte"
position = [500, 370]
[[station]]
id = "far"
name = "Far"
position = [800, 550]
[[line]]
id = "a"
name = "A"
colour = "#ff0000"
stops = [["w", 500, 1], ["m", 500, 1], ["e", 900, 2], ["far"]]
[[line]]
id = "b"
name = "B"
colour = "#0000ff"
stops = [["n", 500, 1], ["m", 500, 1], ["s"]]
)";

const QPointF kMiddle(500, 350);
const QPointF kEast(520, 350);
const QPointF kWest(480, 350);
const QPointF kFar(800, 550);

// The built-in map's names that zoomed in do not keep the place the picture gives them, which is
// too tight there for the name with its halo: 白云大道北 and 黄阁汽车城, each moved a little along
// the top of its circle.
constexpr int kMovedBuiltInNames = 2;

// Every glyph of the text as laid out in the font, its fallbacks included, is a real one: index
// 0 is the box a font draws for a character it does not have.
bool DrawnWithoutBoxes(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  for (const QGlyphRun& run : layout.glyphRuns()) {
    for (const quint32 glyph : run.glyphIndexes()) {
      if (glyph == 0) return false;
    }
  }
  return true;
}

}  // namespace

class MapZoomTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(fixture_.openToml(kNetwork));
    access().setLegPause(1);
  }
  void init() {
    key(Qt::Key_0);
    key(Qt::Key_Escape);
  }
  void cleanupTestCase() { fixture_.close(); }

  // One notch of the wheel over a station zooms one step, and the station stays under the pointer.
  void wheelZoomsAboutThePointer() {
    const QPointF before = screenOf(kFar);
    wheel(before, 120);
    QCOMPARE(stage()->View().Zoom(), velquon::art::kZoomSteps[1]);
    QVERIFY((screenOf(kFar) - before).manhattanLength() < 1e-9);
    wheel(before, 240);
    QCOMPARE(stage()->View().Zoom(), velquon::art::kZoomSteps[3]);
    QVERIFY((screenOf(kFar) - before).manhattanLength() < 1e-9);
    wheel(before, -360);
    QVERIFY(!stage()->View().Zoomed());
  }

  // +, - and 0; at zoom 1 the map cannot be dragged off its place.
  void keysZoomAndFit() {
    key(Qt::Key_Plus);
    key(Qt::Key_Plus);
    QCOMPARE(stage()->View().Zoom(), velquon::art::kZoomSteps[2]);
    key(Qt::Key_Minus);
    QCOMPARE(stage()->View().Zoom(), velquon::art::kZoomSteps[1]);
    key(Qt::Key_0);
    QVERIFY(!stage()->View().Zoomed());
    QVERIFY(!velquon::MapView(stage()->View().Home()).Fit());
  }

  // A drag moves the zoomed map with the pointer and chooses no station, even one it starts or
  // ends on; a click that does not move still chooses.
  void dragMovesTheMapAndIsNoClick() {
    wheel(screenOf(kMiddle), 360);
    const QPointF start = screenOf(kMiddle);
    QTest::mousePress(fixture_.handle(), Qt::LeftButton, {}, start.toPoint());
    for (int step = 1; step <= 10; ++step) {
      QTest::mouseMove(fixture_.handle(), (start + QPointF(10 * step, 5 * step)).toPoint());
    }
    QTest::mouseRelease(fixture_.handle(), Qt::LeftButton, {}, (start + QPointF(100, 50)).toPoint());
    QCOMPARE(screenOf(kMiddle), start + QPointF(100, 50));
    QCOMPARE(access().state().phase, velquon::MapPhase::Idle);

    QTest::mouseClick(fixture_.handle(), Qt::LeftButton, {}, screenOf(kEast).toPoint());
    QCOMPARE(access().state().phase, velquon::MapPhase::StartSelected);
    QCOMPARE(access().network().At(access().state().start).name, std::string("Москва-Сити"));
    // The ring on the start is centred on the station where the zoom put it, at its own size.
    const velquon::Sprite* ring = access().startRing();
    QCOMPARE(QRectF(ring->geometry()).center().toPoint(), screenOf(kEast).toPoint());
    QCOMPARE(ring->size(), QSize(ring->MapWidth(), ring->MapHeight()));
  }

  // On the whole map nothing can move: a press that moves a little before its release is a
  // click.
  void pressThatMovesOnTheWholeMapIsAClick() {
    const QPointF east = screenOf(kEast);
    QTest::mousePress(fixture_.handle(), Qt::LeftButton, {}, east.toPoint());
    QTest::mouseMove(fixture_.handle(), (east + QPointF(6, 5)).toPoint());
    QTest::mouseRelease(fixture_.handle(), Qt::LeftButton, {}, (east + QPointF(6, 5)).toPoint());
    QVERIFY(!stage()->View().Zoomed());
    QCOMPARE(access().state().phase, velquon::MapPhase::StartSelected);
    QCOMPARE(access().network().At(access().state().start).name, std::string("Москва-Сити"));
  }

  // Hover after a zoom finds the station at its new place and names it, shown or not on the map.
  void hoverFollowsTheZoom() {
    wheel(screenOf(kMiddle), 120);
    const QPointF east = screenOf(kEast);
    QTest::mouseMove(fixture_.handle(), east.toPoint());
    QVERIFY(access().toolTipText()->isVisible());
    QCOMPARE(access().toolTipText()->text(), QStringLiteral("Москва-Сити"));
    QCOMPARE(QRectF(access().hoverDot()->geometry()).center().toPoint(), east.toPoint());
    // The hit box keeps the dot's size on the screen: at zoom 4, twelve pixels off the station
    // (three pixels of the map) is off it, four pixels still on it.
    for (int step = 0; step < 5; ++step) key(Qt::Key_Plus);
    QCOMPARE(stage()->View().Zoom(), 4.0);
    QTest::mouseMove(fixture_.handle(), (screenOf(kEast) + QPointF(0, 12)).toPoint());
    QVERIFY(!access().state().underPointer.valid());
    QTest::mouseMove(fixture_.handle(), (screenOf(kEast) + QPointF(0, 4)).toPoint());
    QVERIFY(access().state().underPointer.valid());
  }

  // Zoomed in, a station the search chose is brought to the middle of the map; at zoom 1 nothing
  // moves.
  void centresOnAStation() {
    stage()->CentreOn(kEast);
    QVERIFY(!stage()->View().Zoomed());
    for (int step = 0; step < 3; ++step) key(Qt::Key_Plus);
    stage()->CentreOn(kEast);
    QCOMPARE(screenOf(kEast), stage()->View().Home().center());
  }

  // While a route is drawn the map takes no input but Escape, as for clicks: the wheel, the zoom
  // keys and a drag leave the view as it was and the drawing goes on; once it is drawn, the wheel
  // zooms again and the route's arrows follow their stations.
  void zoomWaitsForTheRouteDrawing() {
    key(Qt::Key_Plus);
    key(Qt::Key_Plus);
    access().setLegPause(60000);
    QTest::mouseClick(fixture_.handle(), Qt::LeftButton, {}, screenOf(kWest).toPoint());
    QTest::mouseClick(fixture_.handle(), Qt::LeftButton, {}, screenOf(kEast).toPoint());
    QVERIFY(access().state().Busy());
    const double zoom = stage()->View().Zoom();
    const QPointF origin = stage()->View().Origin();
    const std::vector<velquon::DrawnArrow> arrows = access().arrows();
    const QPoint middle = screenOf(kMiddle).toPoint();
    windowWheel(middle, 120);
    windowWheel(middle, -240);
    for (const char typed : {'+', '=', '-', '0'}) QTest::keyClick(fixture_.handle(), typed);
    QTest::mousePress(fixture_.handle(), Qt::LeftButton, {}, middle);
    QTest::mouseMove(fixture_.handle(), middle + QPoint(60, 40));
    QTest::mouseRelease(fixture_.handle(), Qt::LeftButton, {}, middle + QPoint(60, 40));
    QCOMPARE(stage()->View().Zoom(), zoom);
    QCOMPARE(stage()->View().Origin(), origin);
    QVERIFY(access().state().Busy());
    QCOMPARE(access().arrows(), arrows);

    key(Qt::Key_Escape);  // the rest of the route at once
    access().setLegPause(1);
    QVERIFY(!access().state().Busy());
    QCOMPARE(access().state().phase, velquon::MapPhase::ShowingRoute);
    windowWheel(screenOf(kMiddle).toPoint(), 120);
    QVERIFY(stage()->View().Zoom() > zoom);
    const velquon::Sprite* end = access().endSprite();
    QVERIFY(end->isVisible());
    QVERIFY((QRectF(end->geometry()).center() - screenOf(kEast)).manhattanLength() < 2);
  }

  // Typed into the station search, + - 0 = are the name's characters and zoom nothing, zoomed in
  // or not.
  void zoomKeysTypeIntoTheSearchField() {
    fixture_.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fixture_.window()));
    key(Qt::Key_Plus);
    QTest::keyClick(fixture_.handle(), Qt::Key_F, Qt::ControlModifier);
    auto* field = access().find<QLineEdit>("txtFindStation");
    QVERIFY(field != nullptr && field->hasFocus());
    const double zoom = stage()->View().Zoom();
    for (const char typed : {'+', '-', '0', '='}) QTest::keyClick(fixture_.handle(), typed);
    QCOMPARE(field->text(), QStringLiteral("+-0="));
    QCOMPARE(stage()->View().Zoom(), zoom);
    field->clear();
    QTest::keyClick(fixture_.handle(), Qt::Key_Escape);
    QVERIFY(field->isHidden());
    key(Qt::Key_0);  // with the field closed the keys zoom again
    QVERIFY(!stage()->View().Zoomed());
  }

  // A screen reader hears of the station under the pointer wherever the zoom and the drag have
  // moved it, and finds the controls where they are drawn, which no zoom moves; the sprites stay
  // out of its tree at every zoom.
  void screenReaderFollowsTheZoomAndPan() {
    QAccessibleInterface* map = QAccessible::queryAccessibleInterface(stage());
    const QString overEast = QStringLiteral("指向：Москва-Сити；未选起点");
    const QString overNothing = QStringLiteral("未选起点");
    QRadioButton* button = access().optMilage();
    QAccessibleInterface* buttonReader = QAccessible::queryAccessibleInterface(button);
    const QRect buttonPlace = buttonReader->rect();
    QVERIFY(QRect(button->mapToGlobal(QPoint(0, 0)), button->size()).contains(buttonPlace));

    const QPoint pointer = screenOf(kEast).toPoint();
    QTest::mouseMove(fixture_.handle(), pointer);
    QCOMPARE(map->text(QAccessible::Description), overEast);
    // Zoomed about the middle of the map, the pointer is left between stations.
    for (int step = 0; step < 3; ++step) key(Qt::Key_Plus);
    QCOMPARE(map->text(QAccessible::Description), overNothing);
    // Dragged so that the station is under the pointer again.
    const QPoint from = screenOf(kMiddle).toPoint();
    const QPoint to = from + (pointer - screenOf(kEast).toPoint());
    QTest::mousePress(fixture_.handle(), Qt::LeftButton, {}, from);
    QTest::mouseMove(fixture_.handle(), (QPointF(from + to) / 2).toPoint());
    QTest::mouseMove(fixture_.handle(), to);
    QTest::mouseRelease(fixture_.handle(), Qt::LeftButton, {}, to);
    QTest::mouseMove(fixture_.handle(), pointer);
    QCOMPARE(map->text(QAccessible::Description), overEast);
    QVERIFY((access().hoverDot()->geometry().center() - pointer).manhattanLength() <= 2);

    QCOMPARE(buttonReader->rect(), buttonPlace);
    for (int i = 0; i < map->childCount(); ++i) {
      QVERIFY(dynamic_cast<velquon::Sprite*>(map->child(i)->object()) == nullptr);
    }
  }

  // The knot's names cannot all show at zoom 1; closer in, all do.
  void namesComeBackWhenZoomedIn() {
    const velquon::art::ZoomedMap* map = stage()->DrawnMap();
    QVERIFY(map != nullptr);
    const auto& stations = map->design().stations;
    int shownAtOne = 0;
    for (std::size_t i = 0; i < stations.size(); ++i) {
      shownAtOne += map->nameShown(i, 1.0) ? 1 : 0;
      QVERIFY2(map->nameShown(i, std::end(velquon::art::kZoomSteps)[-1]), qPrintable(stations[i].name));
    }
    QVERIFY(shownAtOne < static_cast<int>(stations.size()));
  }

  // Two stations half a pixel apart in a map box with room for one name beside them at zoom 1:
  // the name of higher priority (the first given, when equal) takes it, the other waits for the
  // zoom at which the box has room below them too (at 2.5, beside a lower corner).
  void nameOfHigherPriorityGoesFirst_data() {
    QTest::addColumn<int>("firstPriority");
    QTest::addColumn<int>("secondPriority");
    QTest::addColumn<double>("firstFrom");
    QTest::addColumn<double>("secondFrom");
    QTest::newRow("first higher") << 1 << 0 << 1.0 << 2.5;
    QTest::newRow("second higher") << 0 << 1 << 2.5 << 1.0;
    QTest::newRow("equal") << 0 << 0 << 1.0 << 2.5;
  }
  void nameOfHigherPriorityGoesFirst() {
    QFETCH(int, firstPriority);
    QFETCH(int, secondPriority);
    QFETCH(double, firstFrom);
    QFETCH(double, secondFrom);
    const std::vector<velquon::art::NameToPlace> names{
        {{100, 100}, {40, 12}, firstPriority, std::nullopt},
        {{100.5, 100}, {40, 12}, secondPriority, std::nullopt}};
    velquon::art::NameMap map;
    map.bounds = QRectF(90, 92, 70, 16);
    const std::vector<velquon::art::ZoomedName> placed = velquon::art::PlaceNamesByZoom(names, map);
    QCOMPARE(placed[0].shownFrom, firstFrom);
    QCOMPARE(placed[1].shownFrom, secondFrom);
  }

  // A name keeps off the line through its station where a place beside it is clear: below a
  // horizontal line, not on it.
  void nameKeepsOffTheLine() {
    const std::vector<velquon::art::NameToPlace> names{{{100, 100}, {40, 12}, 0, std::nullopt}};
    velquon::art::NameMap map;
    map.strokes = {QLineF(50, 100, 150, 100)};
    map.bounds = QRectF(0, 0, 200, 200);
    const std::vector<velquon::art::ZoomedName> placed = velquon::art::PlaceNamesByZoom(names, map);
    QCOMPARE(placed[0].shownFrom, 1.0);
    QCOMPARE(placed[0].box.center().x(), 0.0);
    QVERIFY(placed[0].box.top() > map.circleRadius);
  }

  // A map smaller than the built-in one: the window is the built-in one's size and the map lies
  // right of the option buttons and the result, with the name of every station shown, the one
  // where three lines meet too.
  void smallMapLiesBesideTheControls() {
    constexpr std::string_view kSmall = R"(format = 1
name = "Small"
[map]
width = 200
height = 200
[fare]
kind = "flat"
flat-yuan = 2
[[station]]
id = "hub"
name = "Hub"
position = [100, 100]
[[station]]
id = "n"
name = "North"
position = [100, 40]
[[station]]
id = "e"
name = "East"
position = [170, 100]
[[station]]
id = "s"
name = "South"
position = [100, 170]
[[line]]
id = "red"
name = "Red"
colour = "#ff0000"
stops = [["n", 900, 2], ["hub"]]
[[line]]
id = "green"
name = "Green"
colour = "#00ff00"
stops = [["hub", 900, 2], ["e"]]
[[line]]
id = "blue"
name = "Blue"
colour = "#0000ff"
stops = [["s", 900, 2], ["hub"]]
)";
    MetroWindow small(1.0, velquon::testing::NetworkFromToml(kSmall, "small.toml"));
    QCOMPARE(small.size(), QSize(988, 701));
    MetroWindowTestAccess smallAccess(small);
    const QRectF home = smallAccess.stage()->View().Home();
    QCOMPARE(home.size(), QSizeF(200, 200));
    for (QRadioButton* button : {smallAccess.optMilage(), smallAccess.optMinute()}) {
      QVERIFY(!home.intersects(QRectF(button->geometry())));
    }
    QVERIFY(!home.intersects(QRectF(smallAccess.resultLabel()->geometry())));
    const velquon::art::ZoomedMap* map = smallAccess.stage()->DrawnMap();
    for (std::size_t i = 0; i < map->design().stations.size(); ++i) {
      QVERIFY2(map->nameShown(i, 1.0), qPrintable(map->design().stations[i].name));
    }
  }

  // The built-in map zoomed in is drawn at the zoom, like a loaded one: every name has the place
  // the picture gives it, and keeps it from the first step in wherever it fits there.
  // The window made larger (or maximised) shows the whole map larger, by the largest zoom step it
  // grew by, in the middle; 0 comes back to that; zoomed, the result text has white behind it; at
  // its own size again the map is the picture at the top left, the text on the map's own white.
  void aLargerWindowShowsTheWholeMapLarger() {
    velquon::testing::WindowFixture builtIn;
    QVERIFY(builtIn.open());
    MetroWindowTestAccess builtInAccess = builtIn.access();
    velquon::MapStage* builtInStage = builtInAccess.stage();
    builtIn.window().resize(1280, 1000);  // 1.296 and 1.427 times as large: the step 1.25
    QTRY_COMPARE(builtInStage->size(), QSize(1280, 1000));
    const velquon::MapView& view = builtInStage->View();
    QCOMPARE(view.HomeZoom(), 1.25);
    QCOMPARE(view.Zoom(), 1.25);
    QVERIFY(!view.Zoomed());
    const QRectF whole(QPointF(0, 0), QSizeF(988, 701) * 1.25);
    QCOMPARE(view.Home(), whole.translated((1280 - whole.width()) / 2, (1000 - whole.height()) / 2));
    QVERIFY(QRectF(builtInStage->rect()).contains(view.Home()));
    QVERIFY(builtInAccess.resultLabel()->autoFillBackground());
    // The hover finds a station where it now lies, and its dot is there.
    const velquon::MapTransform& transform = builtInStage->Transform();
    const QPointF xiLang = transform.ToScreen(QPointF(300, 510));
    QTest::mouseMove(builtIn.handle(), xiLang.toPoint());
    QTRY_VERIFY(builtInAccess.hoverDot()->isVisible());
    QVERIFY(builtInAccess.hoverDot()->geometry().contains(xiLang.toPoint()));
    builtInStage->ZoomIn();
    builtInStage->ZoomIn();
    QCOMPARE(view.Zoom(), 2.0);
    builtInStage->FitMap();  // the 0 key's
    QCOMPARE(view.Zoom(), 1.25);
    QCOMPARE(view.Origin(), view.Home().topLeft());
    for (int step = 0; step < 3; ++step) builtInStage->ZoomOut();
    QCOMPARE(view.Zoom(), 1.25);  // never smaller than the whole map
    builtIn.window().showMaximized();
    QTRY_VERIFY(builtInStage->width() > 1000);
    QVERIFY(QRectF(builtInStage->rect()).contains(view.Home()));
    builtIn.window().showNormal();
    builtIn.window().resize(988, 701);
    QTRY_COMPARE(builtInStage->size(), QSize(988, 701));
    QCOMPARE(view.Zoom(), 1.0);
    QCOMPARE(view.Home(), QRectF(0, 0, 988, 701));
    QCOMPARE(transform.Origin(), QPointF(0, 0));
    QVERIFY(!builtInAccess.resultLabel()->autoFillBackground());
    const QImage shot = builtInStage->grab().toImage();
    const QImage picture(QStringLiteral(":/map.png"));
    for (const QPoint p : {QPoint(300, 510), QPoint(900, 650), QPoint(500, 400)}) {
      QCOMPARE(shot.pixelColor(p), picture.pixelColor(p));
    }
  }

  void builtInMapZoomedKeepsThePicturesNames() {
    const velquon::NetworkModel network(velquon::BuiltInNetwork());
    const std::unique_ptr<const velquon::art::ZoomedMap> map = velquon::BuiltInZoomedMap(network, 1.0, 1.0);
    const auto& stations = map->design().stations;
    int kept = 0;
    for (std::size_t i = 0; i < stations.size(); ++i) {
      QVERIFY2(stations[i].nameAt.has_value(), qPrintable(stations[i].name));
      QVERIFY2(map->nameShown(i, std::end(velquon::art::kZoomSteps)[-1]), qPrintable(stations[i].name));
      const bool same = (map->nameLettersAt(i) - *stations[i].nameAt).manhattanLength() < 1e-9;
      kept += map->nameShownFrom(i) == velquon::art::kZoomSteps[1] && same ? 1 : 0;
    }
    QCOMPARE(kept, static_cast<int>(stations.size()) - kMovedBuiltInNames);
  }

  // Zoomed in, the built-in window draws the map rather than enlarging its picture: at zoom 4 a
  // station's circle keeps its size on the screen, white in the middle and its ring dark 6 pixels
  // out, where the enlarged picture would still be inside the white disc. The legend in the corner
  // is the picture's, pixel for pixel.
  void builtInMapZoomedKeepsItsCirclesSize() {
    velquon::testing::WindowFixture builtIn;
    QVERIFY(builtIn.open(velquon::BuiltInNetwork()));
    MetroWindowTestAccess builtInAccess = builtIn.access();
    velquon::MapStage* builtInStage = builtInAccess.stage();
    const velquon::art::MapDesign design = velquon::art::DesignMapLines(builtInAccess.network());
    const QRect legend = velquon::art::LegendOutline(design, design.size.width())
                             .boundingRect()
                             .toAlignedRect()
                             .adjusted(3, 3, -3, -3);
    const QImage wholeLegend = builtInStage->grab(legend).toImage();
    const velquon::Station& station = builtInAccess.network().Stations().front();
    const QPointF centre(station.x, station.y);
    for (int step = 0; step < 6; ++step) builtInStage->ZoomIn();
    QCOMPARE(builtInStage->View().Zoom(), 4.0);
    builtInStage->CentreOn(centre);
    const QImage shot = builtInStage->grab().toImage();
    QCOMPARE(shot.copy(legend), wholeLegend);
    const QPoint at = builtInStage->Transform().ToScreen(centre).toPoint();
    const auto lightness = [&](QPoint offset) { return qGray(shot.pixel(at + offset)); };
    for (const QPoint direction : {QPoint(1, 0), QPoint(0, 1), QPoint(-1, 0), QPoint(0, -1)}) {
      QVERIFY(lightness(QPoint()) > 230);
      QVERIFY(lightness(direction * 6) < 100);
    }
  }

  // A map dragged is drawn from the layer of lines rendered at the zoom: every frame the same
  // pixels as the lines stroked there directly (the painter moved by whole pixels takes that
  // path), whether the layer is reused, rendered again past its margin, or left for a move of
  // half a pixel.
  void draggedMapIsDrawnAsTheLinesStrokedThere() {
    const velquon::NetworkModel network(velquon::BuiltInNetwork());
    const velquon::art::ZoomedMap dragged(velquon::art::DesignMapLines(network), 1.0, 1.0, false);
    const velquon::art::ZoomedMap stroked(velquon::art::DesignMapLines(network), 1.0, 1.0, false);
    const QSizeF window(988, 701);
    const auto paint = [&](const velquon::art::ZoomedMap& map, double zoom, QPointF origin,
                           QPointF painterAt) {
      QImage image(window.toSize(), QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::white);
      QPainter p(&image);
      p.translate(painterAt);
      map.Paint(p, zoom, origin - painterAt, window, QRectF(QPointF(0, 0), window).translated(-painterAt));
      return image;
    };
    for (const double zoom : {2.0, 6.0}) {
      QPointF origin(-700, -500);
      for (const QPointF move : {QPointF(), QPointF(5, 2), QPointF(-5, -2), QPointF(400, 300),
                                 QPointF(0.5, 0), QPointF(4.5, 2), QPointF(-300, 0)}) {
        origin += move;
        // The legend keeps to the painter's corner: the left half is the map alone.
        const QRect map(0, 0, 494, 701);
        QCOMPARE(paint(dragged, zoom, origin, QPointF()).copy(map),
                 paint(stroked, zoom, origin, QPointF(16, 16)).copy(map));
      }
    }
  }

  // Latin, accented Latin, Cyrillic and Chinese outside the program's own fonts: the map's face
  // and the tooltip's find every character in the system's fonts. The check itself sees a box.
  void namesInAnyScriptHaveNoBoxes() {
    for (const velquon::Station& station : access().network().Stations()) {
      const QString name = QString::fromStdString(station.name);
      QVERIFY2(DrawnWithoutBoxes(name, velquon::art::StationNameFont()), qPrintable(name));
      QVERIFY2(DrawnWithoutBoxes(name, velquon::InterfaceFont()), qPrintable(name));
    }
    QVERIFY(!DrawnWithoutBoxes(QString::fromUcs4(U"\U0010FFFD"), velquon::InterfaceFont()));
  }

 private:
  MetroWindowTestAccess access() const { return fixture_.access(); }
  [[nodiscard]] velquon::MapStage* stage() { return access().stage(); }
  [[nodiscard]] QPointF screenOf(QPointF map) { return stage()->Transform().ToScreen(map); }
  void key(Qt::Key k) { QTest::keyClick(fixture_.handle(), k); }
  // Through the window, as the wheel's events come, so the window's own filters see it.
  void windowWheel(QPoint at, int angle) {
    QWheelEvent event(at, fixture_.window().mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(fixture_.handle(), &event);
  }
  void wheel(QPointF at, int angle) {
    QWheelEvent event(at, stage()->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(stage(), &event);
  }

  velquon::testing::WindowFixture fixture_;
};

QTEST_MAIN(MapZoomTest)
#include "map_zoom_test.moc"
