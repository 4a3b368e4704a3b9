/*
 * Writes point keys and cuts a route path back into them, as views into the caller's text, which
 * must outlive them.
 */
#include "network/route_path.h"

namespace velquon {

std::string PointKey(std::int32_t x, std::int32_t y) {
  // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) on "(" + std::string.
  std::string key = "(";
  key.append(std::to_string(x)).append(",").append(std::to_string(y)).append(")");
  return key;
}

std::vector<std::string_view> SplitRoutePath(std::string_view path) {
  std::vector<std::string_view> keys;
  std::size_t open = path.find('(');
  while (open != std::string_view::npos) {
    const std::size_t close = path.find(')', open);
    if (close == std::string_view::npos) break;
    keys.push_back(path.substr(open, close - open + 1));
    open = path.find('(', close);
  }
  return keys;
}

bool IsRepeatedKey(std::string_view key, std::string_view next) {
  // Comparing addresses rules out equal keys with skipped text between them: in "(1,2) (1,2)" the
  // second starts one byte too late.
  return next.data() == key.data() + key.size() && next == key;
}

}  // namespace velquon
