#include "window/itinerary_panel.h"

#include <algorithm>

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "window/app_font.h"

namespace velquon {

ItineraryPanel::ItineraryPanel(MapStage& stage) : QFrame(&stage), stage_(stage) {
  setObjectName(QStringLiteral("fraItinerary"));
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::Base, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);
  // Moves and clicks over the panel are the panel's; the map's hover must not see them.
  setAttribute(Qt::WA_NoMousePropagation);
  setAccessibleName(QStringLiteral("行程"));

  const QFont font = ScaledFont(InterfaceFont(), stage.transform());
  title_ = new QLabel(QStringLiteral("行程"), this);
  QFont bold = font;
  bold.setBold(true);
  title_->setFont(bold);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("lstItinerary"));
  list_->setFont(font);
  list_->setFrameShape(QFrame::NoFrame);
  list_->setWordWrap(true);
  // Rows to read, not to choose: nothing is highlighted.
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setFocusPolicy(Qt::StrongFocus);  // Tab reaches it; the rows are read one by one
  list_->setAccessibleName(QStringLiteral("行程"));
  list_->setAccessibleDescription(
      QStringLiteral("所选路线的每一段：线路和方向、上车站、下车站、站数，换乘站，然后票价、里程、用时"));
  noRoute_ = new QLabel(QStringLiteral("还没有路线：在图上选起点和终点"), this);
  noRoute_->setObjectName(QStringLiteral("lblNoRoute"));
  noRoute_->setFont(font);
  noRoute_->setWordWrap(true);
  noRoute_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 4, 6, 4);
  layout->setSpacing(2);
  layout->addWidget(title_);
  layout->addWidget(list_);
  layout->addWidget(noRoute_, 1);
  clearRows();
  hide();
}

void ItineraryPanel::showRows(const std::vector<std::string>& rows) {
  list_->clear();
  noRoute_->hide();
  list_->show();
  for (const std::string& row : rows) {
    auto* item = new QListWidgetItem(QString::fromStdString(row), list_);
    // A screen reader reads each row as it is written.
    item->setData(Qt::AccessibleTextRole, item->text());
  }
}

void ItineraryPanel::placeBeside(const std::vector<QPointF>& routeStations) {
  const QRectF reach = kTallPlace.adjusted(-kDotRadius, -kDotRadius, kDotRadius, kDotRadius);
  const bool tall = std::none_of(routeStations.begin(), routeStations.end(),
                                 [&](QPointF at) { return reach.contains(at); });
  const QRectF place = tall ? kTallPlace : kPlace;
  stage_.placeControl(this, place.topLeft(), place.size().toSize());
}

// With no route the panel takes the place that covers no station.
void ItineraryPanel::clearRows() {
  list_->clear();
  list_->hide();
  noRoute_->show();
  stage_.placeControl(this, kPlace.topLeft(), kPlace.size().toSize());
}

QStringList ItineraryPanel::rows() const {
  QStringList texts;
  for (int i = 0; i < list_->count(); ++i) texts << list_->item(i)->text();
  return texts;
}

}  // namespace velquon
