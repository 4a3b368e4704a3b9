#pragma once
// A picture sprite on the map: shows one picture with transparent pixels, can be placed at
// real-valued map positions, carries a text tag and lets every pointer move and click through to
// the map beneath it.

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QWidget>

#include "window/canvas/map_transform.h"
#include "window/canvas/pictures.h"
#include "window/canvas/sprite_layers.h"

namespace velquon {

class Sprite : public QWidget {
 public:
  // Most sprites stay hidden for a long time or for good, so the named picture is decoded only
  // when the sprite is first painted or its picture is asked for; until then only its size is read.
  // The pictures are the window's, and the transform belongs to the map the sprite lies on; both
  // outlive it. MapStage::MakeSprite makes them, each in its layer.
  Sprite(const QString& pictureName, const Pictures& pictures, const MapTransform& transform,
         SpriteLayer layer, QWidget* parent);

  // A hidden copy beside this one: same picture (its pixels shared), place and tag.
  [[nodiscard]] Sprite* MakeCopy() const;

  // Places the top-left corner in map pixels; the widget stands where the transform puts that
  // point, at whole pixels, while left() and top() keep the exact values asked for.
  void MoveTo(double left, double top);
  [[nodiscard]] double Left() const { return left_; }
  [[nodiscard]] double Top() const { return top_; }
  // The picture's size in map pixels, which the map's rules (hit box, centring) are made of.
  [[nodiscard]] int MapWidth() const { return mapSize_.width(); }
  [[nodiscard]] int MapHeight() const { return mapSize_.height(); }

  void BringToFront() { raise(); }
  void SendToBack() { lower(); }

  [[nodiscard]] const QPixmap& Picture() const;
  [[nodiscard]] SpriteLayer Layer() const { return layer_; }
  [[nodiscard]] const QString& Tag() const { return tag_; }
  void SetTag(const QString& tag) { tag_ = tag; }

 protected:
  // Painted here rather than by a QLabel so the picture keeps its colours in every widget state.
  void paintEvent(QPaintEvent* event) override;

 private:
  Sprite(const QPixmap& picture, QSize mapSize, const Pictures& pictures, const MapTransform& transform,
         SpriteLayer layer, QWidget* parent);

  const Pictures* pictures_;
  const MapTransform* transform_;
  SpriteLayer layer_;
  mutable QString pictureName_;  // emptied once the picture is decoded
  mutable QPixmap picture_;
  QSize mapSize_;
  QString tag_;
  double left_ = 0;
  double top_ = 0;
};

}  // namespace velquon
