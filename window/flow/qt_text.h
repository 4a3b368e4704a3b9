#pragma once
// The network's and the engine's texts are UTF-8 in std::string; Qt's are QString.

#include <string_view>

#include <QString>

namespace velquon {

[[nodiscard]] inline QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace velquon
