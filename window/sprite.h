#pragma once
// A picture sprite on the map: shows one picture with transparent pixels, can be placed at
// real-valued positions, carries a text tag and lets every pointer move and click through to the
// map beneath it.

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace velquon {

// A real coordinate taken as whole pixels: the nearest integer, halves to the even neighbour.
[[nodiscard]] int WholePixels(double value);

class Sprite : public QWidget {
 public:
  // Most sprites stay hidden for a long time or for good, so the named picture is decoded only
  // when the sprite is first painted or its picture is asked for; until then only its size is read.
  Sprite(const QString& pictureName, QWidget* parent);
  // A sprite showing a picture already decoded: copies share its pixels.
  Sprite(const QPixmap& picture, QWidget* parent);

  // Places the top-left corner; the widget stands at the nearest whole pixels, while left() and
  // top() keep the exact values asked for.
  void moveTo(double left, double top);
  [[nodiscard]] double left() const { return left_; }
  [[nodiscard]] double top() const { return top_; }

  void bringToFront() { raise(); }
  void sendToBack() { lower(); }

  [[nodiscard]] const QPixmap& picture() const;
  [[nodiscard]] const QString& tag() const { return tag_; }
  void setTag(const QString& tag) { tag_ = tag; }

 protected:
  // Painted here rather than by a QLabel so the picture keeps its colours in every widget state.
  void paintEvent(QPaintEvent* event) override;

 private:
  mutable QString pictureName_;  // emptied once the picture is decoded
  mutable QPixmap picture_;
  QString tag_;
  double left_ = 0;
  double top_ = 0;
};

}  // namespace velquon
