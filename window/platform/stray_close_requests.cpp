#include "window/platform/stray_close_requests.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include "window/platform/close_request_log.h"

namespace velquon {

namespace {

// xcb's replies are malloc'ed; a reply or nothing.
struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
  const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
      nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The toolkit's window for this X id, if it has one (the client leader and the clipboard owner
// have none); never makes one.
const QWindow* ToolkitWindow(xcb_window_t id) {
  const QWindowList windows = QGuiApplication::allWindows();
  const auto found = std::find_if(windows.cbegin(), windows.cend(), [id](const QWindow* window) {
    return window->handle() != nullptr && static_cast<xcb_window_t>(window->winId()) == id;
  });
  return found != windows.cend() ? *found : nullptr;
}

// A window that answers a close itself: a dialog or another top-level window on the screen, not
// a menu or a tooltip, and not a window hidden from the rider.
bool TakesItsOwnClose(const QWindow* window) {
  if (window == nullptr || !window->isTopLevel() || !window->isVisible()) return false;
  const Qt::WindowType type = window->type();
  return type != Qt::Popup && type != Qt::ToolTip;
}

class StrayCloseRequests : public QAbstractNativeEventFilter {
 public:
  StrayCloseRequests(xcb_connection_t* connection, QWindow& main)
      : c_(connection),
        idBase_(xcb_get_setup(connection)->resource_id_base),
        idMask_(xcb_get_setup(connection)->resource_id_mask),
        protocols_(InternAtom(connection, "WM_PROTOCOLS")),
        deleteWindow_(InternAtom(connection, "WM_DELETE_WINDOW")),
        main_(&main) {}

  // The toolkit's own windows under the root say they take WM_DELETE_WINDOW, since they now do:
  // a tool that checks WM_PROTOCOLS before it sends a close (as ICCCM asks) sends it there too.
  void ListDeleteWindowOnHiddenWindows() const {
    const auto mainId = static_cast<xcb_window_t>(main_->winId());
    const ReplyPtr<xcb_query_tree_reply_t> mainTree(
        xcb_query_tree_reply(c_, xcb_query_tree(c_, mainId), nullptr));
    if (!mainTree) return;
    const ReplyPtr<xcb_query_tree_reply_t> rootTree(
        xcb_query_tree_reply(c_, xcb_query_tree(c_, mainTree->root), nullptr));
    if (!rootTree) return;
    const xcb_window_t* children = xcb_query_tree_children(rootTree.get());
    const int count = xcb_query_tree_children_length(rootTree.get());
    for (int i = 0; i < count; ++i) {
      // Only the program's own windows that no toolkit window stands for: a window manager's
      // frame around the main window, or another client's window, is left alone.
      if (!IsOwn(children[i]) || ToolkitWindow(children[i]) != nullptr) continue;
      xcb_change_property(c_, XCB_PROP_MODE_REPLACE, children[i], protocols_, XCB_ATOM_ATOM, 32, 1,
                          &deleteWindow_);
    }
    xcb_flush(c_);
  }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) override {
    if (eventType != "xcb_generic_event_t" || main_.isNull()) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    if (client->format != 32 || client->type != protocols_ || client->data.data32[0] != deleteWindow_)
      return false;
    const auto mainId = static_cast<xcb_window_t>(main_->winId());
    if (client->window == mainId || !IsOwn(client->window) ||
        TakesItsOwnClose(ToolkitWindow(client->window))) {
      return false;
    }
    // Sent on through the X server rather than handed to the window here: it then arrives as the
    // close button's request does, in the same place among the other events.
    xcb_client_message_event_t onward = *client;
    onward.response_type = XCB_CLIENT_MESSAGE;
    onward.window = mainId;
    xcb_send_event(c_, 0, mainId, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&onward));
    xcb_flush(c_);
    qCDebug(closeLog).nospace() << "WM_DELETE_WINDOW for window 0x" << Qt::hex << client->window
                                << ", not the main window: sent on to the main window 0x" << mainId;
    return true;
  }

 private:
  // Whether the program's own connection made this window (X gives each client a range of ids).
  [[nodiscard]] bool IsOwn(xcb_window_t id) const { return (id & ~idMask_) == idBase_; }

  xcb_connection_t* c_;
  std::uint32_t idBase_;
  std::uint32_t idMask_;
  xcb_atom_t protocols_;
  xcb_atom_t deleteWindow_;
  QPointer<QWindow> main_;
};

}  // namespace

void SendStrayCloseRequestsTo(QWindow& main) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) return;
  auto* filter = new StrayCloseRequests(x11->connection(), main);
  filter->ListDeleteWindowOnHiddenWindows();
  QCoreApplication::instance()->installNativeEventFilter(filter);
  QObject::connect(qApp, &QCoreApplication::destroyed, [filter] { delete filter; });
}

}  // namespace velquon
