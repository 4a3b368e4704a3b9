#pragma once
// Finding a station by name: a field over the map (Ctrl+F) with the stations its text names listed
// below it, best first (network/station_search.h ranks them as velquon-route reads names). Up and
// Down move the highlight, Enter takes the highlighted station, Escape closes the field. A text
// that names no station says so and lists the closest ones instead. What a taken station means
// (start or destination) the window decides, as for a click, and tells the field what it asks
// for next.

#include <string>
#include <vector>

#include <QFrame>
#include <QString>
#include <QStringList>

#include "network/network_model.h"
#include "window/canvas/map_stage.h"

class QLabel;
class QLineEdit;
class QListWidget;

namespace velquon {

class StationSearchField : public QObject {
  Q_OBJECT

 public:
  // The network and the stage outlive the field; its controls are children of the stage.
  StationSearchField(const NetworkModel& network, MapStage& stage, QObject* parent);

  // Shows the field, empty, and gives it the keyboard; hides it and its list.
  void Open();
  void Close();
  [[nodiscard]] bool IsOpen() const;
  // Empties the field for the next station, keeping it open.
  void ClearText();

  // What the field asks for, in its placeholder: the start, or the destination once one is chosen.
  enum class Wanted { Start, Destination };
  void AskFor(Wanted wanted);
  // A word under the field until the text changes: what a taken station did beyond the obvious.
  void Tell(const QString& note);
  // The word shown under the field; empty when there is none.
  [[nodiscard]] QString Note() const;

  [[nodiscard]] QLineEdit* LineEdit() const { return edit_; }
  [[nodiscard]] QListWidget* List() const { return list_; }
  // The names listed for the text typed, best first.
  [[nodiscard]] QStringList ListedNames() const;

 signals:
  void StationTaken(velquon::StationId station);
  void Closed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void EmptyField();
  void PlaceList();
  void ListCompletions(const QString& text);
  void MoveHighlight(int step);
  void TakeHighlighted();

  const NetworkModel& network_;
  MapStage& stage_;
  QLineEdit* edit_ = nullptr;
  QListWidget* list_ = nullptr;
  QLabel* note_ = nullptr;
  std::vector<std::string> labels_;  // by station index: how the list shows each station
  bool labelsHaveLines_ = false;     // some station shares its name, so its row is longer
};

}  // namespace velquon
