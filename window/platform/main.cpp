// Velquon: fares, distances, times and transfers on the metro map.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <thread>

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>

#include "language/translation.h"
#include "look/app_font.h"
#include "network/built_in_network.h"
#include "window/metro_window.h"
#include "window/platform/close_request_log.h"
#include "window/platform/display_probe.h"
#include "window/platform/early_start.h"
#include "window/platform/first_paint.h"
#include "window/platform/start_up.h"
#include "window/platform/stray_close_requests.h"
#include "window/platform/window_command_line.h"
#include "window/platform/window_frame.h"

namespace {

// Platforms that put nothing on a screen: a box there would wait for a click nobody can give.
bool NobodySeesABox() {
  const QString platform = QGuiApplication::platformName();
  return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

int RunWindow(int argc, char* argv[]) {
  velquon::EarlyStart early;
  velquon::WindowCommand command = velquon::ReadWindowCommandLine(argc, argv, std::cout, std::cerr);
  if (command.exitStatus && command.problem.empty()) return *command.exitStatus;
  // A network file named on the command line is read while the toolkit starts, too.
  early.ReadAskedNetwork(command);
  const velquon::DisplayChoice display = velquon::ChooseDisplay();
  if (display.problem) {
    early.WaitForAskedNetwork(std::cerr);
    if (!command.problem.empty()) {
      std::fprintf(stderr, "velquon: %s\n", command.problem.c_str());
      return *command.exitStatus;
    }
    std::fprintf(stderr,
                 "velquon: no display found (%s); run it on a desktop, or under a virtual X server: "
                 "xvfb-run -a %s\n",
                 display.problem->c_str(), argv[0]);
    return 1;
  }
  if (display.platform) setenv("QT_QPA_PLATFORM", display.platform->c_str(), 1);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Velquon"));
  velquon::LogDispatchedCloseRequests();
  early.WaitForAskedNetwork(std::cerr);
  // The window manager is asked for the window's frame before the accessibility bridge and the
  // fonts are set up, and answers while they are.
  std::optional<velquon::FrameQuestion> frameQuestion;
  if (command.problem.empty() && QGuiApplication::platformName() == QLatin1String("xcb")) {
    const velquon::NetworkDescription& asked = command.network ? *command.network : velquon::BuiltInNetwork();
    frameQuestion.emplace(velquon::MetroWindow::kWindowFlags,
                          velquon::MetroWindow::ClientSize(1.0, QSize(asked.map.width, asked.map.height)));
  }
  // The accessibility bridge to the desktop's screen readers is set up at the first question to
  // it, which the window would ask while it is built.
  static_cast<void>(QAccessible::isActive());
  // Every text, the screen message's too, in the compiled-in fonts.
  early.WaitForFontConfiguration();
  velquon::UseProgramFonts();
  // A network file that cannot be loaded is said once: in a box, or on standard error where
  // nobody would see one.
  if (!command.problem.empty()) {
    if (NobodySeesABox()) {
      std::fprintf(stderr, "velquon: %s\n", command.problem.c_str());
    } else {
      QMessageBox::critical(nullptr, QStringLiteral("Velquon"), QString::fromStdString(command.problem));
    }
    return *command.exitStatus;
  }
  const velquon::NetworkDescription& network = command.network ? *command.network : velquon::BuiltInNetwork();
  // The screen's refusal comes before the window, which installs its own translator: it speaks the
  // window's language too.
  const velquon::Language language = velquon::ChosenLanguage(command.language, network.language);
  const velquon::Translation translation(language);
  if (translation.translator() != nullptr) QCoreApplication::installTranslator(translation.translator());
  const QSize mapSize(network.map.width, network.map.height);
  // The screen test, the map's scale and the place come first; a refused screen sees no window
  // built.
  const velquon::StartUp startUp = velquon::DecideStartUp(velquon::MetroWindow::kWindowFlags,
                                                          velquon::MetroWindow::ClientSize(1.0, mapSize),
                                                          frameQuestion ? &*frameQuestion : nullptr);
  frameQuestion.reset();  // its window goes before the real one is made
  if (!startUp.accepted) return velquon::RefuseScreen(startUp);
  velquon::MetroWindow frmMetro(startUp.mapScale, network, language);
  frmMetro.setGeometry(startUp.clientArea);
  frmMetro.show();
  velquon::DropResizeIncrement(*frmMetro.windowHandle());
  velquon::SendStrayCloseRequestsTo(*frmMetro.windowHandle());
  velquon::PrepareFirstPaint(frmMetro);
  // A timetable is read beside the running window, not before its first frame, and handed
  // to it on its own thread. Joined before the window goes.
  std::jthread timetableReader;
  if (velquon::AsksForTimetable(command)) {
    timetableReader = std::jthread([&command, &frmMetro] {
      std::shared_ptr<const velquon::Timetable> timetable = velquon::ReadAskedTimetable(command, std::cerr);
      if (timetable == nullptr) return;
      QMetaObject::invokeMethod(
          &frmMetro, [&frmMetro, timetable] { frmMetro.UseTimetable(timetable); }, Qt::QueuedConnection);
    });
  }
  return QApplication::exec();
}

}  // namespace

int main(int argc, char* argv[]) {
  try {
    return RunWindow(argc, argv);
  } catch (const std::bad_alloc&) {
    // Said without building a text, since there is no memory to build one with.
    std::fputs("velquon: not enough memory to go on\n", stderr);
    return 2;
  }
}
