/*
 * Maps a line key to a fixed name; the views returned point at string literals and so never
 * dangle.
 */
#include "cli/line_names.h"

namespace velquon::cli {

std::string_view LineName(LineKey line) {
  switch (line) {
    case 1:
      return "1号线";
    case 2:
      return "2号线";
    case 300:
    case 3000:
      return "3号线";
    case 4:
      return "4号线";
    case 5:
      return "5号线";
    case 8:
      return "8号线";
    case 90:
      return "城际线";
    default:
      return {};
  }
}

}  // namespace velquon::cli
