#include "tools/colours.h"

namespace velquon::art {

QColor MapLineColour(LineKey line) {
  switch (line) {
    case 1:
      return {251, 197, 8};
    case 2:
      return {2, 99, 171};
    case 300:
    case 3000:
      return {222, 94, 36};
    case 4:
      return {7, 150, 67};
    case 5:
      return {190, 44, 54};
    case 8:
      return {10, 131, 132};
    case 90:
      return {187, 211, 27};
    default:
      return Qt::gray;
  }
}

QColor MarkerLineColour(LineKey line) {
  switch (line) {
    case 1:
      return {251, 202, 30};
    case 2:
      return {25, 113, 178};
    case 300:
    case 3000:
      return {225, 109, 57};
    case 4:
      return {27, 158, 82};
    case 5:
      return {195, 63, 72};
    case 8:
      return {32, 142, 143};
    case 90:
      return {192, 214, 45};
    default:
      return Qt::gray;
  }
}

}  // namespace velquon::art
