#pragma once
// The itinerary panel (Ctrl+I, the menu's 行程): the route on the map written out row by row,
// opened and closed by the rider, closed by default. It lies in the top right corner of the map,
// over the legend and the compass, where no station lies, so that it never hides a station of the
// drawn route and stays inside the window on the smallest screen the window takes.

#include <string>
#include <vector>

#include <QFrame>
#include <QRectF>

#include "window/map_stage.h"

class QLabel;
class QListWidget;

namespace velquon {

class ItineraryPanel : public QFrame {
 public:
  // In map pixels.
  static constexpr QRectF kPlace{670, 8, 312, 206};

  explicit ItineraryPanel(MapStage& stage);

  // The rows of a route; no rows when no route is on the map.
  void showRows(const std::vector<std::string>& rows);
  void clearRows();

  [[nodiscard]] QListWidget* list() const { return list_; }
  [[nodiscard]] QStringList rows() const;

 private:
  QLabel* title_ = nullptr;
  QListWidget* list_ = nullptr;
};

}  // namespace velquon
