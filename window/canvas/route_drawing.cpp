#include "window/canvas/route_drawing.h"

#include <array>

#include <QCoreApplication>
#include <QLineF>

#include "engine/route_stations.h"
#include "window/canvas/map_stage.h"
#include "window/flow/query_flow.h"

namespace velquon {

namespace {

enum ArrowArray { kE, kW, kS, kN, kSE, kSW, kNE, kNW };
// The arrow arrays' pictures, in that order, by their direction names.
constexpr std::array<const char*, 8> kArrowDirections{"e", "w", "s", "n", "se", "sw", "ne", "nw"};

// Only the signs of the differences count, so every leg along both axes is a diagonal.
struct Direction {
  ArrowArray arrows;
  double goFactorX;  // fractions of the GO picture, against the direction of travel
  double goFactorY;
};

Direction DirectionOf(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  if (y1 == y2) return x1 < x2 ? Direction{kE, -27.0 / 32, 0} : Direction{kW, 27.0 / 32, 0};
  if (x1 == x2) return y1 < y2 ? Direction{kS, 0, -31.0 / 32} : Direction{kN, 0, 31.0 / 32};
  if (y1 < y2) return x1 < x2 ? Direction{kSE, -5.0 / 8, -5.0 / 8} : Direction{kSW, 5.0 / 8, -5.0 / 8};
  return x1 < x2 ? Direction{kNE, -5.0 / 8, 5.0 / 8} : Direction{kNW, 5.0 / 8, 5.0 / 8};
}

// Each walk of an answer as a line between its two stations, in map pixels.
std::vector<QLineF> WalkLines(const NetworkModel& network, const RouteAnswer& answer) {
  std::vector<QLineF> walks;
  for (const ChosenLeg& leg : answer.legs) {
    if (!leg.walk) continue;
    const Station& from = network.At(network.At(leg.board).station);
    const Station& to = network.At(network.At(leg.alight).station);
    walks.emplace_back(from.x, from.y, to.x, to.y);
  }
  return walks;
}

}  // namespace

RouteDrawing::RouteDrawing(QueryFlow& flow, const NetworkModel& network, InterchangeMarkers& markers,
                           MapStage& stage, QObject* parent)
    : QObject(parent), network_(network), markers_(markers) {
  for (std::size_t i = 0; i < arrows_.size(); ++i) {
    arrows_[i].SetElement0(
        stage.MakeSprite(SpriteLayer::RouteArrows,
                         QStringLiteral("arrow_%1").arg(QLatin1String(kArrowDirections[i])), "arrow"));
  }
  goSprite_ = stage.MakeSprite(SpriteLayer::RouteEnds, QStringLiteral("go"), "imgGo");
  endSprite_ = stage.MakeSprite(SpriteLayer::RouteEnds, QStringLiteral("end"), "imgEnd");
  pacer_.setSingleShot(true);
  pacer_.setTimerType(Qt::PreciseTimer);  // never early: each drawn leg stands its full pause
  connect(&pacer_, &QTimer::timeout, this, [this] { DrawUntilPause(); });
  // Nobody waits for the rest of the route once the application is leaving.
  connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
    if (drawing_) Finish();
  });
  connect(&flow, &QueryFlow::Cleared, this, [this, &stage] {
    HideRouteEnds();
    RemoveRouteArrows();
    stage.SetWalks({});
  });
  connect(&flow, &QueryFlow::RouteDrawn, this,
          [&network, &stage](const RouteAnswer& answer) { stage.SetWalks(WalkLines(network, answer)); });
  connect(&flow, &QueryFlow::RouteChosen, this,
          [this](const RouteAnswer& answer) { DrawRoute(RouteStations(network_, answer.legs)); });
  connect(&flow, &QueryFlow::RestOfRouteWanted, this, &RouteDrawing::DrawRestAtOnce);
  connect(this, &RouteDrawing::Finished, &flow, &QueryFlow::FinishDrawing);
}

void RouteDrawing::DrawRoute(std::vector<StationId> stations) {
  stations_ = std::move(stations);
  nextLeg_ = 0;
  drawing_ = true;
  DrawUntilPause();
}

void RouteDrawing::DrawRestAtOnce() {
  if (!drawing_) return;
  pacer_.stop();
  atOnce_ = true;
  DrawUntilPause();
}

// Draws legs until one draws an arrow, which the pause then follows; a change of line draws
// nothing and costs no time. After the last leg, END on the destination.
void RouteDrawing::DrawUntilPause() {
  while (nextLeg_ + 1 < stations_.size()) {
    const std::size_t i = nextLeg_++;
    bool drawn = false;
    const StationId previous = i >= 1 ? stations_[i - 1] : StationId();
    const StationId afterNext = i + 2 < stations_.size() ? stations_[i + 2] : StationId();
    DrawLeg(network_.At(stations_[i]), network_.At(stations_[i + 1]), i == 0, drawn, previous, afterNext);
    if (drawn && !atOnce_) {
      pacer_.start(legPause_);
      return;
    }
  }
  if (!stations_.empty()) {
    const Station& last = network_.At(stations_.back());
    endSprite_->MoveTo(last.x - endSprite_->MapWidth() / 2.0, last.y - endSprite_->MapHeight() / 2.0);
    endSprite_->BringToFront();
    endSprite_->show();
  }
  Finish();
}

void RouteDrawing::Finish() {
  pacer_.stop();
  drawing_ = false;
  atOnce_ = false;
  stations_.clear();
  emit Finished();
}

void RouteDrawing::DrawLeg(const Station& from, const Station& to, bool firstLeg, bool& drawn,
                           StationId previous, StationId afterNext) {
  const std::int32_t x1 = from.x;
  const std::int32_t y1 = from.y;
  const std::int32_t x2 = to.x;
  const std::int32_t y2 = to.y;
  if (x1 == x2 && y1 == y2) {  // a change of line: its marker, no arrow
    if (previous.valid() && afterNext.valid()) markers_.ShowInterchangeMarker(from.id, previous, afterNext);
    return;
  }
  const Direction direction = DirectionOf(x1, y1, x2, y2);
  if (firstLeg) {
    const double goWidth = goSprite_->MapWidth();
    const double goHeight = goSprite_->MapHeight();
    goSprite_->MoveTo(x1 - goWidth / 2 + direction.goFactorX * goWidth,
                      y1 - goHeight / 2 + direction.goFactorY * goHeight);
    goSprite_->BringToFront();  // before the first arrow, which then lies above it
    goSprite_->show();
  }
  SpriteArray& arrows = arrows_[direction.arrows];
  Sprite* arrow = arrows.Create(arrows.HighestIndex() + 1);
  arrow->MoveTo(x1 - arrow->MapWidth() / 2.0, y1 - arrow->MapHeight() / 2.0);
  arrow->BringToFront();
  arrow->show();
  drawn = true;
}

void RouteDrawing::UnloadArrowCopies(SpriteArray& arrows) {
  const int highest = arrows.HighestIndex();
  for (int i = 1; i <= highest; ++i) arrows.Destroy(i);
}

void RouteDrawing::RemoveRouteArrows() {
  for (SpriteArray& arrows : arrows_) UnloadArrowCopies(arrows);
}

void RouteDrawing::HideRouteEnds() {
  goSprite_->hide();
  endSprite_->hide();
}

}  // namespace velquon
