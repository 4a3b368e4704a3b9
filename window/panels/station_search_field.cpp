#include "window/panels/station_search_field.h"

#include <algorithm>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

#include "look/app_font.h"
#include "network/station_labels.h"
#include "network/station_search.h"
#include "network/utf8_text.h"
#include "window/flow/qt_text.h"

namespace velquon {

namespace {

// In map pixels: in the empty corner right of the option buttons, above the result text, where
// no station lies under the field or its list.
constexpr QPointF kFieldPlace(150, 12);
constexpr QSize kFieldSize(200, 24);
constexpr QPointF kListPlace(150, 37);
constexpr int kListRows = 6;  // the list scrolls beyond them

constexpr int kStationRole = Qt::UserRole;

// The longest text a rider could need to name a station: its pinyin with a space, an apostrophe
// or a hyphen between every two letters, its name, its point key or the form the list shows it
// in, with its key after. Anything longer is cut as it is typed or pasted.
int LongestTypedName(const NetworkModel& network, const std::vector<std::string>& labels) {
  std::size_t longest = 0;
  for (const Station& station : network.Stations()) {
    longest =
        std::max({longest, 2 * station.pinyin.size(), DecodeUtf8(station.name).size(), station.key.size(),
                  DecodeUtf8(labels[station.id.index()]).size() + 1 + station.key.size()});
  }
  return static_cast<int>(longest);
}

}  // namespace

StationSearchField::StationSearchField(const NetworkModel& network, MapStage& stage, QObject* parent)
    : QObject(parent), network_(network), stage_(stage), labels_(StationLabels(network)) {
  for (const Station& station : network.Stations())
    labelsHaveLines_ = labelsHaveLines_ || labels_[station.id.index()] != station.name;
  const QFont font = ScaledFont(InterfaceFont(), stage.Transform());
  edit_ = new QLineEdit(&stage);
  edit_->setObjectName(QStringLiteral("txtFindStation"));
  edit_->setFont(font);
  AskFor(Wanted::Start);
  edit_->setAccessibleName(QCoreApplication::translate("velquon::StationSearchField", "查找车站"));
  edit_->setFocusPolicy(Qt::StrongFocus);
  edit_->setMaxLength(LongestTypedName(network, labels_));
  stage.PlaceControl(edit_, kFieldPlace, kFieldSize);
  // Keys over the field are the field's; the map's hover must not see the pointer over it.
  edit_->setAttribute(Qt::WA_NoMousePropagation);
  edit_->installEventFilter(this);

  // What the field has to say beyond its list: nothing found, a start dropped.
  note_ = new QLabel(&stage);
  note_->setObjectName(QStringLiteral("lblSearchNote"));
  note_->setFont(font);
  note_->setWordWrap(true);
  note_->setMargin(3);
  note_->setFrameStyle(QFrame::Box | QFrame::Plain);
  note_->setAutoFillBackground(true);
  note_->setAttribute(Qt::WA_NoMousePropagation);
  note_->setFixedWidth(stage.Transform().ToScreen(QPointF(0, 0), kFieldSize).width());
  stage.PlaceControl(note_, kListPlace);

  list_ = new QListWidget(&stage);
  list_->setObjectName(QStringLiteral("lstFoundStations"));
  list_->setFont(font);
  list_->setAccessibleName(QCoreApplication::translate("velquon::StationSearchField", "找到的车站"));
  list_->setAccessibleDescription(
      QCoreApplication::translate("velquon::StationSearchField", "与输入相符的车站，最相符的在前"));
  // The keyboard stays in the field; the list follows its Up and Down.
  list_->setFocusPolicy(Qt::NoFocus);
  list_->setAttribute(Qt::WA_NoMousePropagation);
  list_->setUniformItemSizes(true);
  stage.PlaceControl(list_, kListPlace);
  connect(edit_, &QLineEdit::textEdited, this, [this](const QString& text) { ListCompletions(text); });
  connect(list_, &QListWidget::itemActivated, this, [this] { TakeHighlighted(); });
  connect(list_, &QListWidget::itemClicked, this, [this] { TakeHighlighted(); });

  edit_->hide();
  list_->hide();
  note_->hide();
}

void StationSearchField::Open() {
  EmptyField();
  ListCompletions(QString());
  edit_->show();
  edit_->raise();
  edit_->setFocus(Qt::ShortcutFocusReason);
}

void StationSearchField::Close() {
  if (!IsOpen()) return;
  edit_->clearFocus();
  EmptyField();  // nothing typed outlives the field, not even in its undo history
  edit_->hide();
  list_->hide();
  note_->hide();
  emit Closed();
}

bool StationSearchField::IsOpen() const {
  return !edit_->isHidden();
}

void StationSearchField::ClearText() {
  EmptyField();
  ListCompletions(QString());
}

QStringList StationSearchField::ListedNames() const {
  QStringList names;
  for (int i = 0; i < list_->count(); ++i) names << list_->item(i)->text();
  return names;
}

// Unlike QLineEdit::clear(), which can be undone, setting the text empties the undo history.
void StationSearchField::EmptyField() {
  edit_->setText(QString());
}

void StationSearchField::AskFor(Wanted wanted) {
  const bool start = wanted == Wanted::Start;
  edit_->setPlaceholderText(
      start ? QCoreApplication::translate("velquon::StationSearchField", "起点：输入站名或拼音")
            : QCoreApplication::translate("velquon::StationSearchField", "终点：输入站名或拼音"));
  edit_->setAccessibleDescription(
      start ? QCoreApplication::translate("velquon::StationSearchField",
                                          "输入起点的站名或拼音，回车选定列表中高亮的车站")
            : QCoreApplication::translate(
                  "velquon::StationSearchField",
                  "输入终点的站名或拼音，回车选定列表中高亮的车站；再选起点即取消起点"));
}

void StationSearchField::Tell(const QString& note) {
  note_->setText(note);
  note_->adjustSize();
  note_->show();
  note_->raise();
  PlaceList();
}

QString StationSearchField::Note() const {
  return note_->isVisible() ? note_->text() : QString();
}

// Every station the text names; when it names none, the closest ones under a note that says so,
// as velquon-route offers them.
void StationSearchField::ListCompletions(const QString& text) {
  list_->clear();
  note_->hide();
  const std::string typed = text.trimmed().toStdString();
  std::vector<const Station*> stations;
  for (const StationCompletion& found : CompleteStationName(network_, typed))
    stations.push_back(found.station);
  if (stations.empty() && !typed.empty()) {
    stations = FindClosestStations(network_, typed).stations;
    Tell(stations.empty()
             ? QCoreApplication::translate("velquon::StationSearchField", "没有找到车站")
             : QCoreApplication::translate("velquon::StationSearchField", "没有找到车站，相近的车站："));
  }
  for (const Station* station : stations) {
    // A name other stations share is listed with its lines: the rows tell them apart.
    auto* item = new QListWidgetItem(FromUtf8(labels_[station->id.index()]), list_);
    item->setData(kStationRole, station->id.value());
  }
  if (list_->count() == 0) {
    list_->hide();
    return;
  }
  list_->setCurrentRow(0);
  const int rows = std::min(list_->count(), kListRows);
  const int frame = 2 * list_->frameWidth();
  // A row with lines may be wider than the field: the list grows to show it, up to twice the
  // field's width. Where every name is unique the rows are names and the list keeps its width.
  int width = edit_->width();
  if (labelsHaveLines_) {
    const int scrollBar = list_->count() > kListRows ? list_->verticalScrollBar()->sizeHint().width() : 0;
    width = std::clamp(list_->sizeHintForColumn(0) + frame + scrollBar, width, 2 * width);
  }
  list_->resize(width, rows * list_->sizeHintForRow(0) + frame);
  PlaceList();
  list_->show();
  list_->raise();
}

// Under the field, or under the note when there is one.
void StationSearchField::PlaceList() {
  stage_.PlaceControl(list_, kListPlace);
  if (note_->isVisible()) list_->move(list_->x(), note_->geometry().bottom() + 1);
}

void StationSearchField::MoveHighlight(int step) {
  if (list_->count() == 0) return;
  const int row = std::clamp(list_->currentRow() + step, 0, list_->count() - 1);
  list_->setCurrentRow(row);
}

void StationSearchField::TakeHighlighted() {
  const QListWidgetItem* item = list_->currentItem();
  if (item == nullptr || list_->isHidden()) return;
  emit StationTaken(StationId(static_cast<StationId::Value>(item->data(kStationRole).toInt())));
}

bool StationSearchField::eventFilter(QObject* watched, QEvent* event) {
  if (watched != edit_) return QObject::eventFilter(watched, event);
  const auto* key = dynamic_cast<QKeyEvent*>(event);
  if (key == nullptr) return QObject::eventFilter(watched, event);
  // Escape closes the field before the window's own Escape (clearing the map) can take it.
  if (event->type() == QEvent::ShortcutOverride && key->key() == Qt::Key_Escape) {
    event->accept();
    return true;
  }
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  switch (key->key()) {
    case Qt::Key_Escape:
      Close();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      TakeHighlighted();
      return true;
    case Qt::Key_Down:
      MoveHighlight(1);
      return true;
    case Qt::Key_Up:
      MoveHighlight(-1);
      return true;
    default:
      return QObject::eventFilter(watched, event);
  }
}

}  // namespace velquon
