/*
 * Looks the line up on each call and converts one of its two stored colours; a null lookup gives
 * Qt's gray instead.
 */
#include "tools/colours.h"

namespace velquon::art {

QColor MapLineColour(const NetworkModel& network, LineKey line) {
  const LineInfo* facts = network.FindLine(line);
  return facts != nullptr ? ColourOf(facts->colour) : QColor(Qt::gray);
}

QColor MarkerLineColour(const NetworkModel& network, LineKey line) {
  const LineInfo* facts = network.FindLine(line);
  return facts != nullptr ? ColourOf(facts->markerColour) : QColor(Qt::gray);
}

}  // namespace velquon::art
