#include "window/panels/itinerary_panel.h"

#include <algorithm>

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "look/app_font.h"
#include "window/flow/qt_text.h"

namespace velquon {

namespace {

constexpr int kPlainTextRole = Qt::UserRole;  // the row as written, without the joiners

// The word joiner: no line break on either side of it. Chinese text may break between any two
// characters; between the characters of a name it must not.
constexpr QChar kWordJoiner(0x2060);

}  // namespace

QString Unbroken(const QString& row, const QStringList& namesLongestFirst) {
  QString shown;
  for (qsizetype at = 0; at < row.size();) {
    const auto name = std::find_if(namesLongestFirst.begin(), namesLongestFirst.end(),
                                   [&](const QString& n) { return QStringView(row).mid(at).startsWith(n); });
    if (name == namesLongestFirst.end()) {
      shown += row.at(at++);
      continue;
    }
    for (qsizetype i = 0; i < name->size(); ++i) {
      // Between two characters, not inside a surrogate pair.
      if (i > 0 && !name->at(i).isLowSurrogate()) shown += kWordJoiner;
      shown += name->at(i);
    }
    at += name->size();
  }
  return shown;
}

ItineraryPanel::ItineraryPanel(MapStage& stage, const NetworkModel& network) : QFrame(&stage), stage_(stage) {
  for (const Station& station : network.Stations()) names_ << FromUtf8(station.name);
  std::stable_sort(names_.begin(), names_.end(),
                   [](const QString& a, const QString& b) { return a.size() > b.size(); });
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
  setAccessibleName(QCoreApplication::translate("velquon::ItineraryPanel", "行程"));

  const QFont font = ScaledFont(InterfaceFont(), stage.Transform());
  title_ = new QLabel(QCoreApplication::translate("velquon::ItineraryPanel", "行程"), this);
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
  list_->installEventFilter(this);         // its focus shows on the panel's border
  list_->setAccessibleName(QCoreApplication::translate("velquon::ItineraryPanel", "行程"));
  list_->setAccessibleDescription(QCoreApplication::translate(
      "velquon::ItineraryPanel",
      "所选路线的每一段：线路和方向、上车站、下车站、站数，换乘站，然后票价、里程、用时"));
  noRoute_ = new QLabel(
      QCoreApplication::translate("velquon::ItineraryPanel", "还没有路线：在图上选起点和终点"), this);
  noRoute_->setObjectName(QStringLiteral("lblNoRoute"));
  noRoute_->setFont(font);
  noRoute_->setWordWrap(true);
  noRoute_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 4, 6, 4);
  layout->setSpacing(2);
  layout->addWidget(title_);
  layout->addWidget(list_);
  layout->addWidget(noRoute_);
  ClearRows();
  hide();
}

void ItineraryPanel::ShowRows(const std::vector<std::string>& rows) {
  list_->clear();
  noRoute_->hide();
  list_->show();
  for (const std::string& row : rows) {
    const QString plain = FromUtf8(row);
    auto* item = new QListWidgetItem(Unbroken(plain, names_), list_);
    // A screen reader reads each row as it is written.
    item->setData(Qt::AccessibleTextRole, plain);
    item->setData(kPlainTextRole, plain);
  }
}

void ItineraryPanel::PlaceBeside(const std::vector<QPointF>& routeStations) {
  const QRectF reach = kTallPlace.adjusted(-kDotRadius, -kDotRadius, kDotRadius, kDotRadius);
  const bool tall = std::none_of(routeStations.begin(), routeStations.end(),
                                 [&](QPointF at) { return reach.contains(at); });
  const QRectF place = tall ? kTallPlace : kPlace;
  stage_.PlaceControl(this, place.topLeft(), place.size().toSize());
}

// Rows that are never selected show no focus of their own: while they have the keyboard the
// panel's border is drawn thicker, in the highlight colour.
bool ItineraryPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    // The plain box is drawn in the foreground role's colour; the labels inside keep their own.
    const bool focused = event->type() == QEvent::FocusIn;
    setForegroundRole(focused ? QPalette::Highlight : QPalette::WindowText);
    setLineWidth(focused ? 2 : 1);
  }
  return QFrame::eventFilter(watched, event);
}

// With no route the panel takes the top of the place that covers no station.
void ItineraryPanel::ClearRows() {
  list_->clear();
  list_->hide();
  noRoute_->show();
  // Only as tall as its two lines: the legend beneath stays in sight.
  stage_.PlaceControl(this, kPlace.topLeft(), kPlace.size().toSize());
  resize(width(), std::min(height(), layout()->totalHeightForWidth(width())));
}

QStringList ItineraryPanel::Rows() const {
  QStringList texts;
  for (int i = 0; i < list_->count(); ++i) texts << list_->item(i)->data(kPlainTextRole).toString();
  return texts;
}

}  // namespace velquon
