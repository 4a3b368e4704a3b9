// Frame times of the map window while the map is zoomed and dragged, on the platform it is run on
// (under Xvfb: software rendering into the X server).
//
//   velquon-bench-zoom-frames [NETWORK.toml]
//
// Without a file, the built-in network. For each zoom step shown, the map is dragged 5 pixels at
// a time (and 2 down or up), 200 times, each move sent to the map as the toolkit would and the frame painted
// and flushed at once (repaint()); each zoom step is timed the same way. Prints the median, the 95th
// percentile and the slowest frame in milliseconds, and the frames a second the 95th percentile
// allows. Nothing is timed before the window is exposed: under a window manager the window is
// mapped some time after show(), and until then a repaint paints nothing (a frame of 0.00 ms).

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <variant>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTest>

#include "look/app_font.h"
#include "network/built_in_network.h"
#include "network/network_file.h"
#include "tools/name_visibility.h"
#include "window/canvas/map_stage.h"
#include "window/metro_window.h"

namespace {

struct Figures {
  double median = 0;
  double p95 = 0;
  double slowest = 0;
};

Figures Summarise(std::vector<double> ms) {
  std::ranges::sort(ms);
  const auto at = [&](double share) {
    return ms[static_cast<std::size_t>(share * static_cast<double>(ms.size() - 1))];
  };
  return {at(0.5), at(0.95), ms.back()};
}

void Print(double zoom, const Figures& f) {
  std::printf(
      "drag at zoom %5.2f: median %6.2f ms, 95%% %6.2f ms, slowest %6.2f ms  (%5.0f frames/s at the 95%%)\n",
      zoom, f.median, f.p95, f.slowest, 1000.0 / f.p95);
}

void Send(QWidget* to, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
  QMouseEvent event(type, at, to->mapToGlobal(at), button, held, Qt::NoModifier);
  QApplication::sendEvent(to, &event);
}

// One frame: the event, then the paint and the flush it causes, timed together.
template <typename Event>
double Frame(velquon::MapStage* stage, Event&& event) {
  QElapsedTimer timer;
  timer.start();
  event();
  stage->repaint();
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  velquon::UseProgramFonts();
  velquon::NetworkDescription network = velquon::BuiltInNetwork();
  if (argc > 1) {
    std::ifstream file(argv[1]);
    std::stringstream text;
    text << file.rdbuf();
    auto read = velquon::ParseNetworkFile(text.str(), argv[1]);
    if (!std::holds_alternative<velquon::NetworkDescription>(read)) {
      std::fprintf(stderr, "cannot read %s\n", argv[1]);
      return 1;
    }
    network = std::get<velquon::NetworkDescription>(std::move(read));
  }
  velquon::MetroWindow window(1.0, network);
  window.show();
  auto* stage = window.findChild<velquon::MapStage*>(QStringLiteral("stage"));
  if (!QTest::qWaitForWindowExposed(&window, 10000)) {
    std::fprintf(stderr, "the window was not exposed within 10 s\n");
    return 1;
  }
  for (int i = 0; i < 20; ++i) QApplication::processEvents();

  const QPointF middle = stage->View().Home().center();
  std::vector<double> zoomFrames;
  for (std::size_t step = 0; step < std::size(velquon::art::kZoomSteps); ++step) {
    if (step > 0) zoomFrames.push_back(Frame(stage, [&] { stage->ZoomIn(); }));
    std::vector<double> drag;
    Send(stage, QEvent::MouseButtonPress, middle, Qt::LeftButton, Qt::LeftButton);
    QPointF at = middle;
    for (int move = 0; move < 200; ++move) {
      // Back and forth, so the map never stops at its edge; in whole pixels, as a mouse moves.
      const double dx = (move / 25) % 2 == 0 ? 5 : -5;
      at += QPointF(dx, dx * 2 / 5);
      drag.push_back(Frame(stage, [&] { Send(stage, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }));
    }
    Send(stage, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    Print(stage->View().Zoom(), Summarise(drag));
  }
  const Figures zoom = Summarise(zoomFrames);
  std::printf("zoom steps 1 to 16: median %6.2f ms, 95%% %6.2f ms, slowest %6.2f ms\n", zoom.median, zoom.p95,
              zoom.slowest);
  return 0;
}
