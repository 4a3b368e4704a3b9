// The committed pictures of the window: their sizes, the station circles of the map on every point
// key, the strokes and legend colours, and the transparent pixels that let the map show through
// the sprites. The pictures are read straight from window/assets, as the resources compile them;
// the stations, sizes and counts they must show come from the built-in network's model.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QString>
#include <QTransform>
#include <gtest/gtest.h>

#include "look/icon_sizes.h"
#include "network/built_in_network.h"
#include "network/network_model.h"

namespace {

const velquon::NetworkModel& Model() {
  static const velquon::NetworkModel model(velquon::BuiltInNetwork());
  return model;
}

QImage Picture(const QString& name, int scale = 1) {
  const QString file = QStringLiteral(VELQUON_ASSETS_DIR "/%1%2.png")
                           .arg(name, scale == 2 ? QStringLiteral("@2x") : QString());
  QImage image(file);
  return image.convertToFormat(QImage::Format_ARGB32);
}

std::string Name(const QString& s) {
  return s.toStdString();
}

int Luminance(QRgb c) {
  return (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000;
}

bool Near(QRgb c, const QColor& want, int tolerance) {
  return qAlpha(c) == 255 && std::abs(qRed(c) - want.red()) <= tolerance &&
         std::abs(qGreen(c) - want.green()) <= tolerance && std::abs(qBlue(c) - want.blue()) <= tolerance;
}

// Outline pixels: mostly opaque and dark. A one-pixel black outline at 1x is often spread over two
// pixels by antialiasing, so few of its pixels are pure black.
int CountDark(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y);
      count += qAlpha(c) >= 128 && Luminance(c) < 80;
    }
  }
  return count;
}

int CountNear(const QImage& image, const QColor& want, int tolerance) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += Near(image.pixel(x, y), want, tolerance);
  }
  return count;
}

struct PictureSize {
  QString name;
  int width;
  int height;
};

std::vector<PictureSize> AllPictures() {
  std::vector<PictureSize> out{
      {"map", Model().Map().width, Model().Map().height},
      {"light_point", 18, 18},
      {"selected", 22, 22},
      {"flash_point1", 32, 32},
      {"flash_point2", 44, 44},
      {"go", 20, 14},
      {"end", 30, 18},
      {"icon", velquon::kTitleIconSize, velquon::kTitleIconSize},
  };
  for (const char* d : {"e", "w", "s", "n", "se", "sw", "ne", "nw"}) {
    out.push_back({QStringLiteral("arrow_%1").arg(QLatin1String(d)), 20, 20});
  }
  for (std::size_t i = 0; i < Model().Markers().size(); ++i) {
    out.push_back({QStringLiteral("istation_%1").arg(i), 28, 28});
    out.push_back({QStringLiteral("isflash_%1").arg(i), 28, 28});
  }
  return out;
}

TEST(Assets, EveryPictureHasItsSizeAndTwiceItAtDoubleResolution) {
  for (const PictureSize& p : AllPictures()) {
    SCOPED_TRACE(Name(p.name));
    const QImage one = Picture(p.name);
    ASSERT_FALSE(one.isNull());
    EXPECT_EQ(one.width(), p.width);
    EXPECT_EQ(one.height(), p.height);
    const QImage two = Picture(p.name, 2);
    ASSERT_FALSE(two.isNull());
    EXPECT_EQ(two.width(), 2 * p.width);
    EXPECT_EQ(two.height(), 2 * p.height);
  }
}

TEST(Assets, DesktopIconsAreSquareAtTheirSizes) {
  for (const int size : velquon::kDesktopIconSizes) {
    const QImage icon = Picture(QStringLiteral("icons/velquon-%1").arg(size));
    ASSERT_FALSE(icon.isNull()) << size;
    EXPECT_EQ(icon.size(), QSize(size, size));
  }
}

// The package installs every desktop icon in the folder: one of a size the program does not list
// would be shipped as well.
TEST(Assets, IconFolderHoldsTheDesktopIconsAndNoOthers) {
  std::vector<std::string> want;
  want.reserve(velquon::kDesktopIconSizes.size());
  for (const int size : velquon::kDesktopIconSizes)
    want.push_back(Name(QStringLiteral("velquon-%1.png").arg(size)));
  std::vector<std::string> found;
  for (const QString& file : QDir(QStringLiteral(VELQUON_ASSETS_DIR "/icons")).entryList(QDir::Files)) {
    found.push_back(Name(file));
  }
  std::ranges::sort(want);
  std::ranges::sort(found);
  EXPECT_EQ(found, want);
}

// A white disc of about 4 pixels radius in a dark ring reaching about 8 pixels from the centre,
// centred on the point key, at both resolutions.
TEST(Assets, MapHasAStationCircleCentredOnEveryPointKey) {
  const std::span<const velquon::Station> stations = Model().Stations();
  ASSERT_FALSE(stations.empty());
  for (int scale : {1, 2}) {
    const QImage map = Picture("map", scale);
    ASSERT_FALSE(map.isNull());
    for (const velquon::Station& s : stations) {
      SCOPED_TRACE(s.key + (scale == 2 ? " @2x" : ""));
      // The four pixels meeting at the point: the point key is a pixel corner.
      const int cx = s.x * scale, cy = s.y * scale;
      for (int dx : {-1, 0}) {
        for (int dy : {-1, 0}) {
          const QRgb c = map.pixel(cx + dx, cy + dy);
          EXPECT_GE(Luminance(c), 240) << "centre not white";
        }
      }
      // The ring, sampled on eight rays at 6 to 7 pixels out (in 1x pixels).
      for (int k = 0; k < 8; ++k) {
        const double a = k * M_PI / 4;
        for (double r : {6.0, 7.0}) {
          const int px = static_cast<int>(std::floor((s.x + r * std::cos(a)) * scale));
          const int py = static_cast<int>(std::floor((s.y + r * std::sin(a)) * scale));
          EXPECT_LE(Luminance(map.pixel(px, py)), 60) << "ring not dark at ray " << k << " r " << r;
        }
      }
      // The disc is symmetric: the same whiteness on every side at 2 pixels out.
      for (int k = 0; k < 4; ++k) {
        const double a = k * M_PI / 2;
        const int px = static_cast<int>(std::floor((s.x + 2.5 * std::cos(a)) * scale));
        const int py = static_cast<int>(std::floor((s.y + 2.5 * std::sin(a)) * scale));
        EXPECT_GE(Luminance(map.pixel(px, py)), 240) << "disc not white on side " << k;
      }
    }
  }
}

// Between two consecutive entries of a list runs a stroke in the line's colour: sampled every
// pixel from one circle's edge to the other's (the circles reach 8 pixels out, stations are at
// least 20 apart), at least a third of the samples lie on it: a name may cross a stroke where
// nothing else fits, but never hides it from circle to circle.
TEST(Assets, MapJoinsConsecutiveEntriesWithAStrokeInTheLineColour) {
  const struct {
    velquon::LineKey line{};
    QColor colour;
  } colours[] = {{1, {251, 197, 8}}, {2, {2, 99, 171}},  {300, {222, 94, 36}}, {3000, {222, 94, 36}},
                 {4, {7, 150, 67}},  {5, {190, 44, 54}}, {8, {10, 131, 132}},  {90, {187, 211, 27}}};
  const QImage map = Picture("map");
  ASSERT_FALSE(map.isNull());
  for (const velquon::LineKey line : velquon::kFillOrder) {
    QColor want;
    for (const auto& c : colours) {
      if (c.line == line) want = c.colour;
    }
    const std::span<const velquon::Entry> entries = Model().EntriesOf(Model().SlotOf(line));
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
      const velquon::Station& a = Model().At(entries[i].station);
      const velquon::Station& b = Model().At(entries[i + 1].station);
      SCOPED_TRACE(std::to_string(line) + " " + a.key + " to " + b.key);
      const double ax = a.x, ay = a.y;
      const double bx = b.x, by = b.y;
      const double length = std::hypot(bx - ax, by - ay);
      int samples = 0, onStroke = 0;
      for (double d = 10; d <= length - 10; d += 1) {
        const double x = ax + (bx - ax) * d / length, y = ay + (by - ay) * d / length;
        ++samples;
        onStroke +=
            Near(map.pixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))), want, 2);
      }
      ASSERT_GT(samples, 0);
      EXPECT_GE(3 * onStroke, samples) << onStroke << " of " << samples;
    }
  }
}

// The legend and the compass rose are the only things at the top right: each of the seven line
// colours shows there once as a legend bar, line 3 with one bar for its two lists.
TEST(Assets, MapLegendAtTopRightShowsTheSevenLineColours) {
  const QImage legend = Picture("map").copy(700, 0, 288, 215);
  for (const QColor& c : {QColor(251, 197, 8), QColor(2, 99, 171), QColor(222, 94, 36), QColor(7, 150, 67),
                          QColor(190, 44, 54), QColor(10, 131, 132), QColor(187, 211, 27)}) {
    SCOPED_TRACE(Name(c.name()));
    EXPECT_GE(CountNear(legend, c, 0), 100);  // a bar of about 34 by 6 pixels
  }
}

// Sprites lie over the map: wherever the picture has nothing to show, the map must show through.
TEST(Assets, SpritesAreTransparentWhereTheMapMustShowThrough) {
  struct Clear {
    QString name;
    std::vector<QPoint> points;  // in 1x pixels
  };
  std::vector<Clear> cases{
      {"light_point", {{0, 0}, {17, 0}, {0, 17}, {17, 17}, {2, 9}, {9, 15}}},
      {"selected", {{0, 0}, {21, 0}, {0, 21}, {21, 21}, {11, 6}, {15, 11}}},
      {"flash_point1", {{0, 0}, {31, 31}, {16, 8}, {16, 0}, {0, 16}, {16, 31}}},
      {"flash_point2", {{0, 0}, {43, 43}, {22, 8}, {22, 17}, {22, 0}, {0, 22}}},
      {"go", {{0, 0}, {19, 0}, {0, 13}, {19, 13}}},
      {"end", {{0, 0}, {29, 0}, {0, 17}}},
  };
  for (const char* d : {"e", "w", "s", "n", "se", "sw", "ne", "nw"}) {
    cases.push_back({QStringLiteral("arrow_%1").arg(QLatin1String(d)), {{0, 0}, {19, 0}, {0, 19}, {19, 19}}});
  }
  for (std::size_t i = 0; i < Model().Markers().size(); ++i) {
    // Corners outside the ring and the hole 16 pixels across in its middle.
    const std::vector<QPoint> ring{{0, 0},   {27, 0}, {0, 27},  {27, 27}, {14, 14},
                                   {13, 13}, {8, 14}, {19, 14}, {14, 8},  {14, 19}};
    cases.push_back({QStringLiteral("istation_%1").arg(i), ring});
    cases.push_back({QStringLiteral("isflash_%1").arg(i), ring});
  }
  for (const Clear& c : cases) {
    for (int scale : {1, 2}) {
      const QImage image = Picture(c.name, scale);
      ASSERT_FALSE(image.isNull()) << Name(c.name);
      for (const QPoint& p : c.points) {
        // At 2x the 1x pixel is four pixels; all of them are clear.
        for (int sx = 0; sx < scale; ++sx) {
          for (int sy = 0; sy < scale; ++sy) {
            EXPECT_EQ(qAlpha(image.pixel(p.x() * scale + sx, p.y() * scale + sy)), 0)
                << Name(c.name) << " @" << scale << "x at " << p.x() << "," << p.y();
          }
        }
      }
    }
  }
}

// Each arrow points the way its array is named: opaque just short of its tip, clear at the same
// distance behind its centre. East is towards larger x, south towards larger y.
TEST(Assets, ArrowsPointInTheirCompassDirection) {
  const struct {
    const char* suffix;
    int dx;
    int dy;
  } arrows[] = {{"e", 1, 0},  {"w", -1, 0},  {"s", 0, 1},   {"n", 0, -1},
                {"se", 1, 1}, {"sw", -1, 1}, {"ne", 1, -1}, {"nw", -1, -1}};
  for (const auto& a : arrows) {
    const QImage arrow = Picture(QStringLiteral("arrow_%1").arg(QLatin1String(a.suffix)));
    SCOPED_TRACE(a.suffix);
    const double len = std::hypot(a.dx, a.dy);
    const double ux = a.dx / len, uy = a.dy / len;
    const auto at = [&](double r) {
      return arrow.pixel(static_cast<int>(std::floor(10 + r * ux)),
                         static_cast<int>(std::floor(10 + r * uy)));
    };
    EXPECT_GE(qAlpha(at(6)), 200) << "no body towards the tip";
    EXPECT_EQ(qAlpha(at(-6)), 0) << "body behind the centre";
    EXPECT_GE(CountNear(arrow, {102, 204, 0}, 8), 12) << "green body";
    EXPECT_GE(CountNear(arrow, {255, 51, 0}, 8), 8) << "red core";
    EXPECT_GE(CountDark(arrow), 30) << "black outline";
  }
}

TEST(Assets, GoAndEndMarkersUseTheirColours) {
  const QImage go = Picture("go");
  EXPECT_GE(CountNear(go, {102, 204, 0}, 8), 35);
  EXPECT_GE(CountDark(go), 50);
  const QImage end = Picture("end");
  EXPECT_GE(CountNear(end, {255, 51, 0}, 8), 60);
  EXPECT_GE(CountNear(end, {76, 76, 76}, 10), 10);
  EXPECT_GE(CountDark(end), 60);
}

// The quarters of each ring, clockwise from the upper left: first, second, first, second colour.
struct MarkerColours {
  QColor first;   // upper left and lower right
  QColor second;  // upper right and lower left
};

const QColor kYellow{251, 202, 30}, kBlue{25, 113, 178}, kOrange{225, 109, 57}, kGreen{27, 158, 82},
    kRed{195, 63, 72}, kTeal{32, 142, 143}, kYellowGreen{192, 214, 45};

// One row per interchange marker of the built-in network, in its order.
const MarkerColours kMarkers[] = {
    {kBlue, kRed},      {kBlue, kYellow}, {kRed, kYellow},        {kOrange, kYellow}, {kOrange, kYellow},
    {kOrange, kOrange}, {kOrange, kRed},  {kOrange, kTeal},       {kGreen, kRed},     {kGreen, kTeal},
    {kBlue, kOrange},   {kBlue, kTeal},   {kYellow, kYellowGreen}};

// A point inside quarter q (0 upper left, 1 upper right, 2 lower right, 3 lower left), 11 pixels
// from the centre, off the dividing lines and the diagonal strokes.
QPoint InQuarter(int q, int scale, bool nearVertical) {
  const double sx = (q == 1 || q == 2) ? 1 : -1;
  const double sy = (q >= 2) ? 1 : -1;
  const double a = (nearVertical ? 60 : 30) * M_PI / 180;
  return {static_cast<int>(std::floor((14 + sx * 11 * std::cos(a)) * scale)),
          static_cast<int>(std::floor((14 + sy * 11 * std::sin(a)) * scale))};
}

TEST(Assets, InterchangeMarkersCarryTheColoursOfTheirLines) {
  ASSERT_EQ(std::size(kMarkers), Model().Markers().size()) << "expected colours for every marker";
  for (std::size_t i = 0; i < Model().Markers().size(); ++i) {
    for (int scale : {1, 2}) {
      SCOPED_TRACE("marker " + std::to_string(i) + " @" + std::to_string(scale) + "x");
      const QImage marker = Picture(QStringLiteral("istation_%1").arg(i), scale);
      const QImage alternate = Picture(QStringLiteral("isflash_%1").arg(i), scale);
      for (int q = 0; q < 4; ++q) {
        const QColor& own = q % 2 == 0 ? kMarkers[i].first : kMarkers[i].second;
        const QColor& other = q % 2 == 0 ? kMarkers[i].second : kMarkers[i].first;
        for (bool vertical : {false, true}) {
          const QPoint p = InQuarter(q, scale, vertical);
          EXPECT_TRUE(Near(marker.pixel(p), own, 3)) << "quarter " << q;
          EXPECT_TRUE(Near(alternate.pixel(p), other, 3)) << "alternate quarter " << q;
        }
      }
    }
  }
}

// The diagonal stroke of a quarter, at its middle: white, or clear so the map shows through.
QRgb DiagonalStroke(const QImage& marker, int q, int scale) {
  const double sx = (q == 1 || q == 2) ? 1 : -1;
  const double sy = (q >= 2) ? 1 : -1;
  const double r = 11 * M_SQRT1_2;
  // The stroke runs through pixel corners on the diagonal; sample the pixel it crosses fully.
  const double x = 14 + sx * r, y = 14 + sy * r;
  return marker.pixel(static_cast<int>(std::floor(x * scale)), static_cast<int>(std::floor(y * scale)));
}

TEST(Assets, DiagonalStrokesAreWhiteOnlyWhereTheMarkerTableSaysSo) {
  // Per marker, white strokes per quarter (upper left, upper right, lower right, lower left).
  const auto white = [](std::size_t marker, int q, bool alternate) {
    if (marker == 4) return true;
    if (marker == 5) return (q % 2 == 1) != alternate;
    return false;
  };
  for (std::size_t i = 0; i < Model().Markers().size(); ++i) {
    for (bool alternate : {false, true}) {
      const QString name = QString(alternate ? "isflash_%1" : "istation_%1").arg(i);
      for (int scale : {1, 2}) {
        const QImage marker = Picture(name, scale);
        for (int q = 0; q < 4; ++q) {
          const QRgb c = DiagonalStroke(marker, q, scale);
          SCOPED_TRACE(Name(name) + " @" + std::to_string(scale) + "x quarter " + std::to_string(q));
          if (white(i, q, alternate)) {
            EXPECT_GE(qAlpha(c), 200);
            EXPECT_GE(Luminance(c), 200);
          } else {
            EXPECT_LE(qAlpha(c), 128) << "stroke not clear";
          }
        }
      }
    }
  }
}

// The alternate image is the marker's ring turned by a quarter.
TEST(Assets, AlternateImageIsTheMarkerTurnedByAQuarter) {
  for (std::size_t i = 0; i < Model().Markers().size(); ++i) {
    for (int scale : {1, 2}) {
      SCOPED_TRACE("marker " + std::to_string(i) + " @" + std::to_string(scale) + "x");
      const QImage marker = Picture(QStringLiteral("istation_%1").arg(i), scale);
      const QImage alternate = Picture(QStringLiteral("isflash_%1").arg(i), scale);
      EXPECT_NE(marker, alternate);
      const QImage turned = marker.transformed(QTransform().rotate(90));
      ASSERT_EQ(turned.size(), alternate.size());
      int far = 0;
      for (int y = 0; y < turned.height(); ++y) {
        for (int x = 0; x < turned.width(); ++x) {
          const QRgb a = turned.pixel(x, y), b = alternate.pixel(x, y);
          const int d = std::max({std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)),
                                  std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
          far += d > 24;
        }
      }
      // Antialiased edges may round differently once turned; the design may not.
      EXPECT_LE(far, turned.width() * turned.height() / 100);
    }
  }
}

TEST(Assets, WindowIconIsAnOrangeArrowOnClear) {
  const QImage icon = Picture("icon");
  const int size = icon.width();
  EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(icon.pixel(size - 1, size - 1)), 0);
  int orange = 0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const QRgb c = icon.pixel(x, y);
      orange += qAlpha(c) == 255 && qRed(c) > 200 && qGreen(c) > 90 && qGreen(c) < 170 && qBlue(c) < 80;
    }
  }
  EXPECT_GE(orange, 20);
  // The arrow's head is on the right: more orange right of the middle than left of it.
  int right = 0, left = 0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const QRgb c = icon.pixel(x, y);
      const bool isOrange = qAlpha(c) == 255 && qRed(c) > 200 && qBlue(c) < 80;
      (x >= size / 2 ? right : left) += isOrange;
    }
  }
  EXPECT_GT(right, left);
}

}  // namespace
