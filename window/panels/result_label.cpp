#include "window/panels/result_label.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include "window/flow/query_flow.h"

namespace velquon {

ResultLabel::ResultLabel(const QueryFlow& flow, QWidget* parent) : QLabel(parent) {
  // The map beneath must not see the pointer while it is over the label.
  setAttribute(Qt::WA_NoMousePropagation);
  connect(&flow, &QueryFlow::Cleared, this, &ResultLabel::ClearResult);
  connect(&flow, &QueryFlow::RouteDrawn, this, [this, &flow](const RouteAnswer& answer) {
    ShowResult(QString::fromStdString(flow.ResultText(answer)));
  });
}

void ResultLabel::ShowResult(const QString& text) {
  setText(text);
  adjustSize();
  raise();
  show();
}

void ResultLabel::ClearResult() {
  setText(QCoreApplication::translate("velquon::ResultLabel", "票价："));
  hide();
}

// Accepted, so the move stops here instead of travelling on to the map's hover.
void ResultLabel::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
}

void ResultLabel::mousePressEvent(QMouseEvent* event) {
  click_.Press(*event);
  event->accept();
}

// As on the map: a double click is one click.
void ResultLabel::mouseDoubleClickEvent(QMouseEvent* event) {
  click_.DoubleClick();
  event->accept();
}

void ResultLabel::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (click_.Release(*event)) emit Clicked();
}

}  // namespace velquon
