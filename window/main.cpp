// Velquon: fares, distances, times and transfers on the metro map. Takes no command line.

#include <cstdio>
#include <cstdlib>

#include <QApplication>

#include "window/metro_window.h"

namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

int main(int argc, char* argv[]) {
  // Without a display the toolkit would abort with a long explanation; one line says more.
  if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY") && !IsSet("QT_QPA_PLATFORM")) {
    std::fputs(
        "velquon: no display found; run it on a desktop, or under Xvfb: "
        "xvfb-run -a build/default/window/velquon\n",
        stderr);
    return 1;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Velquon"));
  velquon::MetroWindow frmMetro;
  if (frmMetro.refused()) return 0;
  frmMetro.show();
  return QApplication::exec();
}
