#include "window/platform/display_probe.h"

#include <cstdlib>
#include <string_view>

#include <wayland-client.h>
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

// By WAYLAND_DISPLAY, as the toolkit connects; a socket nobody listens on refuses.
bool CompositorAnswers() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return false;
  wl_display_disconnect(display);
  return true;
}

std::string XProblem(std::string_view x11) {
  if (x11.empty()) return "DISPLAY is unset";
  return "DISPLAY=" + std::string(x11) + " names no X server that answers";
}

}  // namespace

DisplayChoice ChooseDisplay() {
  const std::string_view platform = Variable("QT_QPA_PLATFORM");
  const std::string_view x11 = Variable("DISPLAY");
  const std::string_view wayland = Variable("WAYLAND_DISPLAY");
  const std::string deadWayland =
      "WAYLAND_DISPLAY=" + std::string(wayland) + " names no Wayland compositor that answers";
  // The toolkit's own choice takes Wayland wherever WAYLAND_DISPLAY is set, and so does a list
  // that starts with it ("wayland;xcb"), X only where it follows.
  const bool chooses =
      platform.empty() || (platform.starts_with("wayland") && platform.find("xcb") != std::string_view::npos);
  if (chooses) {
    if (x11.empty() && wayland.empty()) return {"DISPLAY and WAYLAND_DISPLAY are unset", std::nullopt};
    if (!wayland.empty()) {
      if (CompositorAnswers()) return {};
      // A compositor that has gone, which the toolkit would abort on without trying X.
      if (x11.empty() || !XServerAnswers()) return {deadWayland + ", and " + XProblem(x11), std::nullopt};
      return {std::nullopt, "xcb"};
    }
    if (!XServerAnswers()) return {XProblem(x11), std::nullopt};
    return {};
  }
  if (platform.starts_with("xcb")) {
    if (x11.empty() || !XServerAnswers()) return {XProblem(x11), std::nullopt};
  } else if (platform.starts_with("wayland")) {
    if (wayland.empty()) return {"WAYLAND_DISPLAY is unset", std::nullopt};
    if (!CompositorAnswers()) return {deadWayland, std::nullopt};
  }
  // offscreen, vnc, eglfs and the like need no display server.
  return {};
}

}  // namespace velquon
