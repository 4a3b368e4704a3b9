#include "window/display_probe.h"

#include <cstdlib>
#include <string_view>

#include <xcb/xcb.h>

namespace velquon {

namespace {

std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string_view() : std::string_view(value);
}

bool XServerAnswers() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool answers = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return answers;
}

}  // namespace

std::optional<std::string> DisplayProblem() {
  const std::string_view platform = Variable("QT_QPA_PLATFORM");
  const std::string_view x11 = Variable("DISPLAY");
  const bool wayland = !Variable("WAYLAND_DISPLAY").empty();
  bool usesX = false;
  if (platform.empty()) {
    if (x11.empty() && !wayland) return "DISPLAY and WAYLAND_DISPLAY are unset";
    usesX = !wayland;  // with both, the toolkit may choose either; it is left to find out
  } else if (platform.starts_with("xcb")) {
    if (x11.empty()) return "DISPLAY is unset";
    usesX = true;
  } else if (platform.starts_with("wayland")) {
    if (!wayland) return "WAYLAND_DISPLAY is unset";
  }
  // offscreen, vnc, eglfs and the like need no display server.
  if (usesX && !XServerAnswers()) return "DISPLAY=" + std::string(x11) + " names no X server that answers";
  return std::nullopt;
}

}  // namespace velquon
