#pragma once
// The itinerary panel (Ctrl+I, the menu's 行程): the route on the map written out row by row,
// opened and closed by the rider, closed by default. It lies in the top right corner of the map,
// over the legend and the compass, inside the window on the smallest screen the window takes:
// reaching down to line 5 where no station of the drawn route lies under it, otherwise only as
// far as no station at all lies under it. It never hides a station of the route, and with no
// route it hides no station at all; a station it does cover still takes the pointer
// (station_pass_through.h).

#include <string>
#include <vector>

#include <QFrame>
#include <QRectF>

#include "network/network_model.h"
#include "window/canvas/map_stage.h"

class QLabel;
class QListWidget;

namespace velquon {

class ItineraryPanel : public QFrame {
 public:
  // In map pixels: the place with no station under it, and the taller one it takes when the
  // route passes none of the six stations there (天河客运站, 五山, 华师, 岗顶, 黄村, 车陂).
  static constexpr QRectF kPlace{670, 8, 312, 206};
  static constexpr QRectF kTallPlace{670, 8, 312, 352};
  // Half the size of a station's dot: a station this near the panel lies partly under it.
  static constexpr double kDotRadius = 8;

  // The station names of the network are never broken across lines.
  ItineraryPanel(MapStage& stage, const NetworkModel& network);

  // The rows of a route; no rows when no route is on the map.
  void ShowRows(const std::vector<std::string>& rows);
  // Takes the tall place unless one of the stations (map positions) would lie under it.
  void PlaceBeside(const std::vector<QPointF>& routeStations);
  // No route: no rows, a line that says so, and the short place, over no station.
  void ClearRows();

  [[nodiscard]] QListWidget* List() const { return list_; }
  // The rows as written (the list shows them with word joiners inside the names).
  [[nodiscard]] QStringList Rows() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  MapStage& stage_;
  QLabel* title_ = nullptr;
  QListWidget* list_ = nullptr;
  QLabel* noRoute_ = nullptr;
  QStringList names_;  // the station names, longest first
};

// The row with a word joiner (U+2060) between every two characters of each station name in it,
// the longest name first where names overlap, so no line break falls inside a name.
[[nodiscard]] QString Unbroken(const QString& row, const QStringList& namesLongestFirst);

}  // namespace velquon
