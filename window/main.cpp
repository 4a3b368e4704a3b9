// Velquon: fares, distances, times and transfers on the metro map. Takes no command line.

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <QApplication>

#include "window/metro_window.h"

namespace {

std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string_view() : std::string_view(value);
}

// Whether the toolkit will find a screen to open the window on. Without one it would abort with
// a long explanation; one line saying what to do helps more.
bool DisplayAvailable() {
  const std::string_view platform = Variable("QT_QPA_PLATFORM");
  const bool x11 = !Variable("DISPLAY").empty();
  const bool wayland = !Variable("WAYLAND_DISPLAY").empty();
  if (platform.empty()) return x11 || wayland;
  if (platform.starts_with("xcb")) return x11;
  if (platform.starts_with("wayland")) return wayland;
  return true;  // offscreen, vnc, eglfs and the like need no display server
}

}  // namespace

int main(int argc, char* argv[]) {
  if (!DisplayAvailable()) {
    std::fprintf(stderr,
                 "velquon: no display found (DISPLAY and WAYLAND_DISPLAY are unset); run it on a "
                 "desktop, or under a virtual X server: xvfb-run -a %s\n",
                 argv[0]);
    return 1;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Velquon"));
  velquon::MetroWindow frmMetro;
  if (frmMetro.refused()) return 0;  // the message has been shown; the window never is
  frmMetro.show();
  return QApplication::exec();
}
