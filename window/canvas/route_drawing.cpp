#include "window/canvas/route_drawing.h"

#include <array>

#include <QCoreApplication>
#include <QLineF>

#include "network/route_path.h"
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

bool HasComma(std::string_view key) {
  return key.find(',') != std::string_view::npos;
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
    : QObject(parent), markers_(markers) {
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
          [this](const RouteAnswer& answer) { DrawRoute(answer.choice.chosenPath); });
  connect(&flow, &QueryFlow::RestOfRouteWanted, this, &RouteDrawing::DrawRestAtOnce);
  connect(this, &RouteDrawing::Finished, &flow, &QueryFlow::FinishDrawing);
}

void RouteDrawing::DrawRoute(std::string_view path) {
  path_ = path;
  points_ = SplitRoutePath(path_);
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
  while (nextLeg_ + 1 < points_.size()) {
    const std::size_t i = nextLeg_++;
    const std::string_view from = points_[i];
    const std::string_view to = points_[i + 1];
    bool drawn = false;
    // A leg is drawn only between two points with a comma each.
    if (HasComma(from) && HasComma(to)) {
      const std::string_view previous = i >= 1 ? points_[i - 1] : std::string_view();
      const std::string_view afterNext = i + 2 < points_.size() ? points_[i + 2] : std::string_view();
      DrawLeg(PointKeyX(from), PointKeyY(from), PointKeyX(to), PointKeyY(to), i == 0, drawn, previous,
              afterNext);
    }
    if (drawn && !atOnce_) {
      pacer_.start(legPause_);
      return;
    }
  }
  if (!points_.empty() && HasComma(points_.back())) {
    const std::string_view last = points_.back();
    endSprite_->MoveTo(PointKeyX(last) - endSprite_->MapWidth() / 2.0,
                       PointKeyY(last) - endSprite_->MapHeight() / 2.0);
    endSprite_->BringToFront();
    endSprite_->show();
  }
  Finish();
}

void RouteDrawing::Finish() {
  pacer_.stop();
  drawing_ = false;
  atOnce_ = false;
  points_.clear();
  emit Finished();
}

void RouteDrawing::DrawLeg(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, bool firstLeg,
                           bool& drawn, std::string_view previousKey, std::string_view keyAfterNext) {
  if (x1 == x2 && y1 == y2) {  // a change of line: its marker, no arrow
    if (!previousKey.empty() && !keyAfterNext.empty()) {
      markers_.ShowInterchangeMarker(x1, y1, previousKey, keyAfterNext);
    }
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
