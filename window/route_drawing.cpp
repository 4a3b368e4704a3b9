// Route drawing: the chosen route appears leg by leg, an arrow on every station but the last,
// GO just behind the start, END on the destination, one leg every 200 ms.

#include <vector>

#include "network/entry_fields.h"
#include "network/route_path.h"
#include "window/metro_window.h"
#include "window/pause.h"

namespace velquon {

namespace {

// Only the signs of the differences count, so every leg along both axes is a diagonal.
struct Direction {
  SpriteArray* arrows;
  double goFactorX;  // fractions of the GO picture, against the direction of travel
  double goFactorY;
};

bool HasComma(std::string_view key) {
  return key.find(',') != std::string_view::npos;
}

// The numbers of a key "(x,y)": before and after its comma.
std::int32_t PointX(std::string_view key) {
  return ParseDecimal(key.substr(1, key.find(',') - 1));
}

std::int32_t PointY(std::string_view key) {
  return ParseDecimal(key.substr(key.find(',') + 1));
}

}  // namespace

void MetroWindow::DrawRoute(std::string_view path) {
  if (path.empty()) return;
  const std::vector<std::string_view> points = SplitRoutePath(path);
  const int last = static_cast<int>(points.size()) - 1;
  for (int i = 0; i < last; ++i) {
    bool drawn = false;
    const std::string_view from = points[i];
    const std::string_view to = points[i + 1];
    // A leg is drawn only between two points with a comma each.
    if (HasComma(from) && HasComma(to)) {
      const std::string_view previous = i >= 1 ? points[i - 1] : std::string_view();
      const std::string_view afterNext = i + 2 <= last ? points[i + 2] : std::string_view();
      DrawLeg(PointX(from), PointY(from), PointX(to), PointY(to), i == 0, drawn, previous, afterNext);
    }
    // A change of line at one station draws nothing and costs no time. When the application is
    // quitting nobody waits for the rest of the route.
    if (drawn && !PauseWithEvents(legPause_)) return;
  }
  if (last >= 0 && HasComma(points[last])) {
    imgEnd->moveTo(PointX(points[last]) - imgEnd->width() / 2.0,
                   PointY(points[last]) - imgEnd->height() / 2.0);
    imgEnd->bringToFront();
    imgEnd->show();
  }
}

void MetroWindow::DrawLeg(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, bool firstLeg,
                          bool& drawn, std::string_view previousKey, std::string_view keyAfterNext) {
  if (x1 == x2 && y1 == y2) {  // a change of line: its marker, no arrow
    if (!previousKey.empty() && !keyAfterNext.empty())
      ShowInterchangeMarker(x1, y1, previousKey, keyAfterNext);
    return;
  }
  const Direction direction =
      y1 == y2   ? (x1 < x2 ? Direction{&imgE, -27.0 / 32, 0} : Direction{&imgW, 27.0 / 32, 0})
      : x1 == x2 ? (y1 < y2 ? Direction{&imgS, 0, -31.0 / 32} : Direction{&imgN, 0, 31.0 / 32})
      : y1 < y2  ? (x1 < x2 ? Direction{&imgSE, -5.0 / 8, -5.0 / 8} : Direction{&imgSW, 5.0 / 8, -5.0 / 8})
                 : (x1 < x2 ? Direction{&imgNE, -5.0 / 8, 5.0 / 8} : Direction{&imgNW, 5.0 / 8, 5.0 / 8});
  if (firstLeg) {
    const double goWidth = imgGo->width();
    const double goHeight = imgGo->height();
    imgGo->moveTo(x1 - goWidth / 2 + direction.goFactorX * goWidth,
                  y1 - goHeight / 2 + direction.goFactorY * goHeight);
    imgGo->bringToFront();  // before the first arrow, which then lies above it
    imgGo->show();
  }
  Sprite* arrow = direction.arrows->create(direction.arrows->highestIndex() + 1);
  arrow->moveTo(x1 - arrow->width() / 2.0, y1 - arrow->height() / 2.0);
  arrow->bringToFront();
  arrow->show();
  drawn = true;
}

void MetroWindow::UnloadArrowCopies(SpriteArray& arrows) {
  const int highest = arrows.highestIndex();
  for (int i = 1; i <= highest; ++i) arrows.destroy(i);
}

void MetroWindow::HideRouteEnds() {
  imgGo->hide();
  imgEnd->hide();
}

}  // namespace velquon
