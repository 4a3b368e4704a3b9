#pragma once
// The map surface: paints the map beneath everything and holds the buttons, the result label and
// the sprites, all placed through its one transform. Pointer moves and clicks over the map, or over
// an inert sprite, arrive here and leave in map pixels. The wheel zooms about the pointer and a
// drag moves the zoomed map (map_view.h); the view is written into the transform, and the
// sprites follow when the window re-places them on viewChanged().

#include <memory>
#include <optional>
#include <vector>

#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QWidget>

#include "window/canvas/map_runs.h"
#include "window/canvas/map_transform.h"
#include "window/canvas/map_view.h"
#include "window/canvas/single_click.h"
#include "window/canvas/sprite_layers.h"

namespace velquon {

class NetworkModel;
class Pictures;
class Sprite;

namespace art {
class ZoomedMap;
}

class MapStage : public QWidget {
  Q_OBJECT

 public:
  // `transform`, `network` and `pictures` (the window's) outlive the stage; the stage is
  // `clientSize` window pixels, the map at zoom 1 lies at `home` in it. With `drawnMap` the map is
  // drawn from it at every zoom; without, the network is the built-in one: the compiled-in picture
  // at zoom 1, drawn like a loaded one zoomed in.
  MapStage(MapTransform& transform, const NetworkModel& network, const Pictures& pictures, QSize mapSize,
           QSize clientSize, const QRectF& home, QWidget* parent,
           std::shared_ptr<const art::ZoomedMap> drawnMap = nullptr);

  [[nodiscard]] const MapTransform& Transform() const { return *transform_; }
  [[nodiscard]] const MapView& View() const { return view_; }
  // The map drawn at every zoom; nullptr where the compiled-in picture is shown.
  [[nodiscard]] const art::ZoomedMap* DrawnMap() const { return drawnMap_.get(); }

  // A hidden sprite of the named picture, under that object name, stacked in its layer
  // (sprite_layers.h): above the sprites of the layers below and those of its own made before it,
  // beneath every other sprite and every control.
  Sprite* MakeSprite(SpriteLayer layer, const QString& picture, const char* name);

  // A control over the map at a place given in map pixels (its size too, unless it sizes itself).
  // Controls keep their place whatever the zoom.
  void PlaceControl(QWidget* control, QPointF mapTopLeft) const;
  void PlaceControl(QWidget* control, QPointF mapTopLeft, QSize mapSize) const;

  // The keys' and the menu's zoom: about the middle of the map's area; fit shows the whole map.
  void ZoomIn();
  void ZoomOut();
  void FitMap();
  // Zoomed in, moves the map so that the map point is in the middle, as far as the map goes.
  void CentreOn(QPointF mapPoint);
  // The whole map's place and zoom in a stage of another size (map_view.h).
  void SetHome(const QRectF& home, double homeZoom);
  // The walks of the route shown, each a line between two stations' map points, drawn over the
  // map beneath every sprite; none to take them away.
  void SetWalks(std::vector<QLineF> walks);
  [[nodiscard]] const std::vector<QLineF>& Walks() const { return walks_; }

 signals:
  void PointerMoved(QPointF mapPosition);
  void Clicked();
  void ViewChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void TakeView(bool changed);
  void PaintMap(QPainter& painter, const QRect& area);
  void PaintWalks(QPainter& painter, const QRect& area) const;

  MapTransform* transform_;
  const NetworkModel* network_;
  const Pictures* pictures_;
  std::optional<MapRuns> runs_;  // the built-in map unzoomed at its own size
  QImage map_;                   // any other map of compiled-in pixels, unzoomed
  std::shared_ptr<const art::ZoomedMap> drawnMap_;
  std::shared_ptr<const art::ZoomedMap> zoomedBuiltIn_;  // the built-in map zoomed in, made at the first zoom
  MapView view_;
  SingleClick click_;
  QPointF pointer_;    // the last pointer position, window pixels
  QPointF pressedAt_;  // where the left button went down
  bool leftDown_ = false;
  bool dragging_ = false;
  int wheelTurn_ = 0;  // eighths of a degree not yet taken as a zoom step
  bool namesPlacedAtEveryZoom_ = false;
  std::vector<QLineF> walks_;
};

// A font made larger or smaller with the map; the font itself at scale 1.
[[nodiscard]] QFont ScaledFont(QFont font, const MapTransform& transform);

}  // namespace velquon
