// Velquon: fares, distances, times and transfers on the metro map. Takes no command line.

#include <cstdio>
#include <cstdlib>

#include <QApplication>

#include "window/app_font.h"
#include "window/display_probe.h"
#include "window/metro_window.h"
#include "window/start_up.h"
#include "window/window_frame.h"

int main(int argc, char* argv[]) {
  const velquon::DisplayChoice display = velquon::ChooseDisplay();
  if (display.problem) {
    std::fprintf(stderr,
                 "velquon: no display found (%s); run it on a desktop, or under a virtual X server: "
                 "xvfb-run -a %s\n",
                 display.problem->c_str(), argv[0]);
    return 1;
  }
  if (display.platform) setenv("QT_QPA_PLATFORM", display.platform->c_str(), 1);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Velquon"));
  // Every text, the screen message's too, in the compiled-in fonts.
  velquon::UseProgramFonts();
  // The screen test, the map's scale and the place come first; a refused screen sees no window
  // built.
  const velquon::StartUp startUp =
      velquon::DecideStartUp(velquon::MetroWindow::kWindowFlags, velquon::MetroWindow::ClientSize());
  if (!startUp.accepted) return velquon::RefuseScreen(startUp);
  velquon::MetroWindow frmMetro(startUp.mapScale);
  frmMetro.setGeometry(startUp.clientArea);
  frmMetro.show();
  velquon::DropResizeIncrement(*frmMetro.windowHandle());
  return QApplication::exec();
}
