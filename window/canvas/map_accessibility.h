#pragma once
// What a screen reader learns of the window through Qt's accessibility: the map is one named
// element (a canvas, "线路图") whose description names the station under the pointer and the
// selected start, the option buttons say what their criterion chooses, and the sprites, mere
// pictures on the map, are left out of the tree.

#include <QObject>
#include <QString>

#include "engine/criteria.h"
#include "network/network_model.h"
#include "window/flow/map_state.h"

class QWidget;

namespace velquon {

class QueryFlow;

// Accessible names are read, never drawn: the characters need not be in the program's fonts
// (the font subset leaves map_accessibility.cpp out), so every such text is made there.
[[nodiscard]] QString MapAccessibleName();
[[nodiscard]] QString CriterionDescription(RouteCriterion criterion);
[[nodiscard]] QString ResultDescription();

// "指向：西朗；起点：西场", "起点：西场", "指向：西朗；未选起点", "未选起点"; with a route shown,
// "路线：从西场到小北，最短里程" (the criterion by its button's caption), "指向：西朗；路线：…".
[[nodiscard]] QString DescribeMap(const NetworkModel& network, const MapState& state);

// The map stage's accessible interface (a canvas whose children are the controls over the map,
// not its sprites), for every MapStage from now on. Installing it again does nothing.
void InstallMapAccessibility();

// Keeps the stage's accessible description (and so the screen reader) up to date: the query flow's
// every change of state is described again, and Qt tells the screen reader when the text changed.
class MapReaderDescription : public QObject {
 public:
  // The flow, the network and the stage outlive the description.
  MapReaderDescription(const QueryFlow& flow, const NetworkModel& network, QWidget* stage, QObject* parent);

  void Describe(const MapState& state);

 private:
  const NetworkModel& network_;
  QWidget* stage_;
};

}  // namespace velquon
