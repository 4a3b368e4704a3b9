#pragma once
// The program's icons, in pixels: the title bar's, and the desktop icons installed with the program.
// The artwork program draws them; the window and the package use them.

#include <array>

namespace velquon {

inline constexpr int kTitleIconSize = 16;
inline constexpr std::array<int, 6> kDesktopIconSizes{16, 32, 48, 64, 128, 256};

}  // namespace velquon
