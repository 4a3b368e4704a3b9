#pragma once
// The client area: paints the map beneath everything and holds the buttons, the result label and
// the sprites. Pointer moves and clicks over the map, or over an inert sprite, arrive here.

#include <QImage>
#include <QPointF>
#include <QWidget>

namespace velquon {

class MapStage : public QWidget {
  Q_OBJECT

 public:
  MapStage(const QImage& map, QWidget* parent);

 signals:
  void pointerMoved(QPointF position);
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QImage map_;
  bool pressed_ = false;  // a click is a press and a release of the left button here
};

}  // namespace velquon
