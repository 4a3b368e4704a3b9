// Windows on different networks in one process: each shows its own network's pictures, however
// the windows are made and closed in between. A loaded network's interchange markers are drawn
// from it, the built-in network's are the compiled-in files; no window's pictures change another's.

#include <memory>
#include <string>

#include <QtTest>

#include "tests/support/inline_network.h"
#include "tests/window/metro_window_test_access.h"
#include "window/canvas/drawn_pictures.h"
#include "window/canvas/pictures.h"

using velquon::MetroWindow;
using velquon::MetroWindowTestAccess;

namespace {

// Three lines meeting at a hub, with a marker there in the colours of two of them: `colours`.
std::string NetworkWithMarker(const std::string& colours) {
  return R"(format = 1
name = "Hub"
[map]
width = 988
height = 701
[[map.marker]]
station = "hub"
colours = )" +
         colours +
         R"(
[fare]
kind = "flat"
flat-yuan = 2
[[station]]
id = "hub"
name = "Hub"
position = [500, 400]
[[station]]
id = "n"
name = "North"
position = [500, 200]
[[station]]
id = "e"
name = "East"
position = [700, 400]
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
)";
}

std::unique_ptr<MetroWindow> WindowOn(const std::string& text) {
  return std::make_unique<MetroWindow>(1.0, velquon::testing::NetworkFromToml(text, "hub.toml"));
}

// The marker's picture as a window shows it, decoded only now: sprites decode on first use.
QImage MarkerOf(MetroWindow& window, bool turned) {
  const MetroWindowTestAccess access(window);
  const velquon::Sprite* sprite = turned ? access.turnedMarkerSprites(0) : access.markerSprites(0);
  return sprite->Picture().toImage();
}

QImage Drawn(const velquon::NetworkModel& network, const char* name) {
  return velquon::Pictures(velquon::NetworkPictures(network)).Load(QString::fromLatin1(name), 1.0).toImage();
}

}  // namespace

class TwoNetworksTest : public QObject {
  Q_OBJECT

 private slots:
  // Made one after the other and all alive: each window's markers are its own network's.
  void eachWindowShowsItsOwnMarkers() {
    const std::unique_ptr<MetroWindow> redGreen = WindowOn(NetworkWithMarker(R"(["red", "green"])"));
    const std::unique_ptr<MetroWindow> builtIn = std::make_unique<MetroWindow>();
    const std::unique_ptr<MetroWindow> greenRed = WindowOn(NetworkWithMarker(R"(["green", "red"])"));
    QVERIFY(redGreen != nullptr && greenRed != nullptr);

    const QImage first = MarkerOf(*redGreen, false);
    const QImage second = MarkerOf(*greenRed, false);
    QCOMPARE(first, Drawn(MetroWindowTestAccess(*redGreen).network(), "istation_0"));
    QCOMPARE(second, Drawn(MetroWindowTestAccess(*greenRed).network(), "istation_0"));
    QVERIFY(first != second);
    QCOMPARE(MarkerOf(*redGreen, true), Drawn(MetroWindowTestAccess(*redGreen).network(), "isflash_0"));
    QCOMPARE(MarkerOf(*builtIn, false),
             velquon::Pictures().Load(QStringLiteral("istation_0"), 1.0).toImage());
  }

  // A window closed before another's pictures are decoded takes none of them with it.
  void aClosedWindowLeavesTheOthersPictures() {
    std::unique_ptr<MetroWindow> loaded = WindowOn(NetworkWithMarker(R"(["red", "green"])"));
    QVERIFY(loaded != nullptr);
    auto builtIn = std::make_unique<MetroWindow>();
    builtIn.reset();
    QCOMPARE(MarkerOf(*loaded, false), Drawn(MetroWindowTestAccess(*loaded).network(), "istation_0"));

    auto builtInAgain = std::make_unique<MetroWindow>();
    loaded.reset();
    QCOMPARE(MarkerOf(*builtInAgain, true),
             velquon::Pictures().Load(QStringLiteral("isflash_0"), 1.0).toImage());
  }
};

QTEST_MAIN(TwoNetworksTest)
#include "metro_window_two_networks_test.moc"
