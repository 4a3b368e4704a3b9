/*
 * Watches the X events the toolkit is about to handle and writes a debug line for each request to
 * close a window. The filter looks up its two atoms once, when it is made, then compares them with
 * the client messages that pass through. It only observes: every event goes on to the toolkit. The
 * application must exist before the filter is installed, since the X connection comes from it.
 */
#include "window/platform/close_request_log.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

namespace velquon {

Q_LOGGING_CATEGORY(closeLog, "velquon.close", QtWarningMsg)

namespace {

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
  // The 0 asks the server to create the atom if it does not exist yet. A failed request gives a
  // null reply, which becomes XCB_ATOM_NONE; the reply is the caller's to free.
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
      nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

// Whether `id` is one of the application's top-level windows, the only ones the toolkit hands a
// close request to; one sent to another window of the program is sent on to the main window
// (stray_close_requests.h) and logged again there.
bool IsTopLevelWindow(xcb_window_t id) {
  const QWindowList windows = QGuiApplication::topLevelWindows();
  return std::any_of(windows.cbegin(), windows.cend(), [id](const QWindow* window) {
    // winId() would create a native window for one that has none, so handle() is tested first.
    return window->handle() != nullptr && static_cast<xcb_window_t>(window->winId()) == id;
  });
}

class DispatchedCloseRequests : public QAbstractNativeEventFilter {
 public:
  explicit DispatchedCloseRequests(xcb_connection_t* connection)
      : protocols_(InternAtom(connection, "WM_PROTOCOLS")),
        deleteWindow_(InternAtom(connection, "WM_DELETE_WINDOW")) {}

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) override {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by another client, as close requests are: 33 arrives as 161,
    // and the mask brings it back to 33.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    if (client->format == 32 && client->type == protocols_ && client->data.data32[0] == deleteWindow_) {
      qCDebug(closeLog).nospace() << "WM_DELETE_WINDOW dispatched for window 0x" << Qt::hex << client->window
                                  << (IsTopLevelWindow(client->window) ? " (a top-level window)"
                                                                       : " (no top-level window)");
    }
    return false;
  }

 private:
  xcb_atom_t protocols_;
  xcb_atom_t deleteWindow_;
};

}  // namespace

void LogDispatchedCloseRequests() {
  if (!closeLog().isDebugEnabled() || QGuiApplication::platformName() != QLatin1String("xcb")) return;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) return;
  auto* filter = new DispatchedCloseRequests(x11->connection());
  // Installing does not hand over ownership, so the filter is deleted when the application object
  // is destroyed.
  QCoreApplication::instance()->installNativeEventFilter(filter);
  QObject::connect(qApp, &QCoreApplication::destroyed, [filter] { delete filter; });
}

}  // namespace velquon
