#include "network/route_path.h"

#include <limits>

namespace velquon {

namespace {

std::int32_t LeadingDecimal(std::string_view digits) {
  std::int64_t value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace

std::string PointKey(std::int32_t x, std::int32_t y) {
  // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) on "(" + std::string.
  std::string key = "(";
  key.append(std::to_string(x)).append(",").append(std::to_string(y)).append(")");
  return key;
}

std::int32_t PointKeyX(std::string_view key) {
  return key.empty() ? 0 : LeadingDecimal(key.substr(1, key.find(',') - 1));
}

std::int32_t PointKeyY(std::string_view key) {
  const std::size_t comma = key.find(',');
  return comma == std::string_view::npos ? 0 : LeadingDecimal(key.substr(comma + 1));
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
