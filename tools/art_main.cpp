// velquon-art DIR: draws every picture of the window into DIR (normally window/assets), each at 1x
// and as NAME@2x.png, the places of the map's names (map_names.txt), and the desktop icons at the
// program's icon sizes into DIR/icons. Names that could not be placed clear of other names and
// circles are listed on standard output.
#include <cstdio>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QString>
#include <QTextStream>

#include "look/icon_sizes.h"
#include "network/built_in_network.h"
#include "network/network_model.h"
#include "tools/map_picture.h"
#include "tools/opaque_png.h"
#include "tools/picture_render.h"
#include "tools/sprite_pictures.h"

namespace {

using velquon::art::PictureDrawing;
using velquon::art::RenderPicture;

struct Picture {
  QString name;
  QSize size;
  QColor ground;
  PictureDrawing draw;
};

bool Save(const QImage& image, const QString& path) {
  if (image.hasAlphaChannel() ? image.save(path, "PNG") : velquon::art::SaveOpaquePng(image, path))
    return true;
  std::fprintf(stderr, "velquon-art: cannot write %s\n", qPrintable(path));
  return false;
}

std::vector<Picture> Pictures(const velquon::NetworkModel& network, const velquon::art::MapDesign& map) {
  using namespace velquon::art;
  const QColor clear = Qt::transparent;
  const QSize mapSize = map.size;
  const QSize iconSize(velquon::kTitleIconSize, velquon::kTitleIconSize);
  std::vector<Picture> pictures{
      {"map", mapSize, Qt::white, [&map](QPainter& p) { DrawMap(p, map); }},
      {"light_point", {18, 18}, clear, DrawHoverDot},
      {"selected", {22, 22}, clear, DrawSelectionRing},
      {"flash_point1", {32, 32}, clear, DrawSmallBlinkRing},
      {"flash_point2", {44, 44}, clear, DrawLargeBlinkRing},
      {"go", {20, 14}, clear, DrawGoMarker},
      {"end", {30, 18}, clear, DrawEndMarker},
      {"icon", iconSize, clear, [](QPainter& p) { DrawWindowIcon(p, velquon::kTitleIconSize); }},
  };
  const struct {
    const char* suffix;
    qreal degrees;
  } arrows[] = {{"e", 0},   {"w", 180},  {"s", 90},   {"n", -90},
                {"se", 45}, {"sw", 135}, {"ne", -45}, {"nw", -135}};
  for (const auto& a : arrows) {
    const qreal degrees = a.degrees;
    pictures.push_back({QString("arrow_%1").arg(a.suffix), {20, 20}, clear, [degrees](QPainter& p) {
                          DrawArrowHead(p, degrees);
                        }});
  }
  for (std::size_t i = 0; i < network.Markers().size(); ++i) {
    const velquon::MarkerInfo& marker = network.Markers()[i];
    pictures.push_back({QString("istation_%1").arg(i), {28, 28}, clear, [&network, &marker](QPainter& p) {
                          DrawInterchangeMarker(p, network, marker, false);
                        }});
    pictures.push_back({QString("isflash_%1").arg(i), {28, 28}, clear, [&network, &marker](QPainter& p) {
                          DrawInterchangeMarker(p, network, marker, true);
                        }});
  }
  return pictures;
}

// Where each name's letters begin relative to its circle, one station a line in the map's order:
// the window draws the map zoomed in with the names where this picture has them.
bool SaveNamePlaces(const velquon::art::MapDesign& map, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    std::fprintf(stderr, "velquon-art: cannot write %s\n", qPrintable(path));
    return false;
  }
  QTextStream out(&file);
  for (const velquon::art::MapStation& s : map.stations) {
    out << QString::number(s.nameAt->x(), 'f', 3) << '\t' << QString::number(s.nameAt->y(), 'f', 3) << '\t'
        << s.name << '\n';
  }
  return out.status() == QTextStream::Ok;
}

}  // namespace

// The names on the map are Chinese: without a Chinese font they would come out as empty boxes.
// The committed pictures were drawn with Noto Sans CJK SC; another font gives another layout.
bool HasMapFont() {
  const QStringList families = QFontDatabase::families();
  if (families.contains("Noto Sans CJK SC")) return true;
  if (families.contains("WenQuanYi Zen Hei")) {
    std::fprintf(stderr,
                 "velquon-art: Noto Sans CJK SC is missing (fonts-noto-cjk); drawing the names in "
                 "WenQuanYi Zen Hei, so the map will differ from the committed one\n");
    return true;
  }
  std::fprintf(stderr, "velquon-art: no Chinese font found; install fonts-noto-cjk (scripts/setup.sh)\n");
  return false;
}

int main(int argc, char* argv[]) {
  // The tool only draws into images: it needs no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: velquon-art OUTPUT_DIR\n");
    return 2;
  }
  if (!HasMapFont()) return 1;
  const QDir out(QString::fromLocal8Bit(argv[1]));
  if (!out.mkpath("icons")) {
    std::fprintf(stderr, "velquon-art: cannot create %s\n", argv[1]);
    return 1;
  }

  const velquon::NetworkModel network(velquon::BuiltInNetwork());
  const velquon::art::MapDesign map = velquon::art::DesignMap(network);
  for (const velquon::art::MapStation& s : map.stations) {
    if (!s.labelClean) {
      std::printf("name not clear of others: %s at (%g,%g)\n", qPrintable(s.name), s.centre.x(),
                  s.centre.y());
    }
  }

  bool ok = true;
  for (const Picture& picture : Pictures(network, map)) {
    ok &= Save(RenderPicture(picture.size, 1, picture.ground, picture.draw),
               out.filePath(picture.name + ".png"));
    ok &= Save(RenderPicture(picture.size, 2, picture.ground, picture.draw),
               out.filePath(picture.name + "@2x.png"));
  }
  ok &= SaveNamePlaces(map, out.filePath("map_names.txt"));
  for (const int size : velquon::kDesktopIconSizes) {
    const QImage icon = RenderPicture({size, size}, 1, Qt::transparent,
                                      [size](QPainter& p) { velquon::art::DrawWindowIcon(p, size); });
    ok &= Save(icon, out.filePath(QString("icons/velquon-%1.png").arg(size)));
  }
  return ok ? 0 : 1;
}
