#pragma once
// The result label: shows the text of a query over the map. It keeps the pointer to itself (moves
// over it do not reach the map) and reports its clicks, which count as clicks on the map.

#include <QLabel>

#include "window/canvas/single_click.h"

namespace velquon {

class QueryFlow;

class ResultLabel : public QLabel {
  Q_OBJECT

 public:
  // Shows the result text of every route the flow has drawn, and goes when the flow clears the
  // map. The flow outlives the label.
  ResultLabel(const QueryFlow& flow, QWidget* parent);

  // Hidden with its caption alone, as before the first query: no result is left for a screen
  // reader to find once the map is cleared.
  void ClearResult();
  // Shows the text over the map, sized to it: a route's result, or a timed journey's rows.
  void ShowResult(const QString& text);

 signals:
  void Clicked();

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  SingleClick click_;
};

}  // namespace velquon
