/*
 * Gives assistive technology a view of the map: which children it has, and in words what it shows.
 * Once the factory is installed, Qt asks it for the stage's accessible interface, which leaves the
 * sprites out of the child list. Separately, a description built from the flow's state is written
 * to the stage at construction and again at each state change. The remaining functions return
 * translated texts.
 */
#include "window/canvas/map_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QWidget>

#include "window/canvas/map_stage.h"
#include "window/canvas/sprite.h"
#include "window/flow/qt_text.h"
#include "window/flow/query_flow.h"

namespace velquon {

namespace {

// The stage as a canvas: its children are its widgets less the sprites, in the stage's order.
class MapAccessible : public QAccessibleWidget {
 public:
  explicit MapAccessible(QWidget* stage) : QAccessibleWidget(stage, QAccessible::Canvas) {}

  [[nodiscard]] int childCount() const override { return static_cast<int>(Controls().size()); }

  [[nodiscard]] QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> controls = Controls();
    if (index < 0 || index >= controls.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(controls.at(index));
  }

  [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr) return -1;
    return static_cast<int>(Controls().indexOf(qobject_cast<QWidget*>(child->object())));
  }

 private:
  // Built anew at each call, so no stale widget is kept, and the three overrides share it so that
  // their indexes agree. With children sprite, button, sprite, field, the button is 0, the field
  // 1, and child(2) is null. Windows parented to the stage are left out too, as they do not lie
  // within it.
  [[nodiscard]] QList<QWidget*> Controls() const {
    QList<QWidget*> controls;
    for (QObject* object : widget()->children()) {
      auto* control = qobject_cast<QWidget*>(object);
      if (control != nullptr && !control->isWindow() && dynamic_cast<Sprite*>(control) == nullptr) {
        controls.append(control);
      }
    }
    return controls;
  }
};

// Null for other objects lets Qt go on to its other factories.
QAccessibleInterface* MapAccessibleFactory(const QString& /*key*/, QObject* object) {
  if (auto* stage = qobject_cast<MapStage*>(object)) return new MapAccessible(stage);
  return nullptr;
}

}  // namespace

QString MapAccessibleName() {
  return QCoreApplication::translate("velquon::MapAccessibility", "线路图");
}

// The context is spelled out because a free function has no tr(); it must match the translation
// files' context, or the Chinese source text is shown.
QString CriterionDescription(RouteCriterion criterion) {
  switch (criterion) {
    case RouteCriterion::Distance:
      return QCoreApplication::translate("velquon::MapAccessibility", "选择里程最短的线路");
    case RouteCriterion::Transfers:
      return QCoreApplication::translate("velquon::MapAccessibility", "选择换乘次数最少的线路");
    case RouteCriterion::Stops:
      return QCoreApplication::translate("velquon::MapAccessibility", "选择中途站最少的线路");
    case RouteCriterion::Time:
      return QCoreApplication::translate("velquon::MapAccessibility", "选择用时最少的线路（用时为参考值）");
  }
  return {};
}

QString ResultDescription() {
  return QCoreApplication::translate("velquon::MapAccessibility", "查询结果：票价、里程、用时和换乘");
}

// The pointer's station is a prefix to whichever state follows: pointing at A with start B gives
// "指向：A；起点：B".
QString DescribeMap(const NetworkModel& network, const MapState& state) {
  QString text;
  if (state.underPointer.valid()) {
    text = QCoreApplication::translate("velquon::MapAccessibility", "指向：%1；")
               .arg(FromUtf8(network.At(state.underPointer).name));
  }
  // A chosen start is told before any route, even if an answer is still held.
  if (state.start.valid())
    return text + QCoreApplication::translate("velquon::MapAccessibility", "起点：%1")
                      .arg(FromUtf8(network.At(state.start).name));
  if (state.phase == MapPhase::ShowingRoute && state.lastAnswer) {
    const RouteAnswer& route = *state.lastAnswer;
    //: What a screen reader reads of the map showing a journey by the timetable: %1 its start, %2
    //: its destination.
    if (route.timed)
      return text +
             QCoreApplication::translate("velquon::MapAccessibility", "路线：从%1到%2，按时刻表")
                 .arg(FromUtf8(network.At(route.start).name), FromUtf8(network.At(route.destination).name));
    // Both names and the caption go into one arg() call, so a "%2" inside a name would not be
    // replaced in turn.
    return text + QCoreApplication::translate("velquon::MapAccessibility", "路线：从%1到%2，%3")
                      .arg(FromUtf8(network.At(route.start).name),
                           FromUtf8(network.At(route.destination).name),
                           // As its button says it (language/answer_words.cpp).
                           QCoreApplication::translate("velquon::AnswerWords",
                                                       FactsOf(route.criterion).caption.data()));
  }
  return text + QCoreApplication::translate("velquon::MapAccessibility", "未选起点");
}

// Call before the stage's interface is first asked for: Qt keeps the one it made for an object.
void InstallMapAccessibility() {
  QAccessible::installFactory(MapAccessibleFactory);
}

MapReaderDescription::MapReaderDescription(const QueryFlow& flow, const NetworkModel& network, QWidget* stage,
                                           QObject* parent)
    : QObject(parent), network_(network), stage_(stage) {
  // The signal tells only of later changes, so the present state is described here first.
  Describe(flow.State());
  connect(&flow, &QueryFlow::StateChanged, this, &MapReaderDescription::Describe);
}

void MapReaderDescription::Describe(const MapState& state) {
  stage_->setAccessibleDescription(DescribeMap(network_, state));  // tells the reader if it changed
}

}  // namespace velquon
