#include "tools/colours.h"

namespace velquon::art {

QColor MapLineColour(LineKey line) {
  const city::LineFacts* facts = city::FindLine(line);
  return facts != nullptr ? ColourOf(facts->mapColour) : QColor(Qt::gray);
}

QColor MarkerLineColour(LineKey line) {
  const city::LineFacts* facts = city::FindLine(line);
  return facts != nullptr ? ColourOf(facts->markerColour) : QColor(Qt::gray);
}

}  // namespace velquon::art
