#include "window/platform/window_frame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>

#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

namespace velquon {

QMargins FrameInWindowPixels(const QMargins& devicePixels, double devicePixelRatio) {
  const auto side = [devicePixelRatio](int pixels) {
    return static_cast<int>(std::ceil(pixels / devicePixelRatio - 1e-9));
  };
  return {side(devicePixels.left()), side(devicePixels.top()), side(devicePixels.right()),
          side(devicePixels.bottom())};
}

QMargins ChooseFrame(const FrameAnswer& answer) {
  if (answer.extents) return *answer.extents;
  return answer.windowManagerRuns ? kTypicalFrame : QMargins();
}

namespace {

// xcb's replies are malloc'ed; a reply or nothing.
struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

enum Atom {
  kSupportingWmCheck,
  kSupported,
  kRequestFrameExtents,
  kFrameExtents,
  kWmState,
  kWmStateFullScreen,
  kAtomCount
};
constexpr std::array<const char*, kAtomCount> kAtomNames{
    "_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED", "_NET_REQUEST_FRAME_EXTENTS",
    "_NET_FRAME_EXTENTS",       "_NET_WM_STATE",  "_NET_WM_STATE_FULLSCREEN"};

class X11Frames {
 public:
  explicit X11Frames(xcb_connection_t* connection) : c_(connection) {
    std::array<xcb_intern_atom_cookie_t, kAtomCount> cookies{};
    for (std::size_t i = 0; i < kAtomCount; ++i) {  // sent together: one round trip
      cookies[i] =
          xcb_intern_atom(c_, 0, static_cast<std::uint16_t>(std::strlen(kAtomNames[i])), kAtomNames[i]);
    }
    for (std::size_t i = 0; i < kAtomCount; ++i) {
      const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c_, cookies[i], nullptr));
      atoms_[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
  }

  // The window manager's own window, by the EWMH check: the root names it and it names itself;
  // a name left behind by a window manager that has gone does not count.
  [[nodiscard]] bool WindowManagerRuns(xcb_window_t root) const {
    const std::optional<std::uint32_t> check = Word(root, kSupportingWmCheck, XCB_ATOM_WINDOW);
    return check && Word(*check, kSupportingWmCheck, XCB_ATOM_WINDOW) == check;
  }

  [[nodiscard]] bool Supports(xcb_window_t root, Atom atom) const {
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c_, xcb_get_property(c_, 0, root, atoms_[kSupported], XCB_ATOM_ATOM, 0, 4096), nullptr));
    if (!reply || reply->format != 32) return false;
    const auto* listed = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(listed, listed + count, atoms_[atom]) != listed + count;
  }

  void RequestFrameExtents(xcb_window_t root, xcb_window_t window) const {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atoms_[kRequestFrameExtents];
    // As EWMH asks for messages to the window manager.
    xcb_send_event(c_, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c_);
  }

  // _NET_WM_STATE's "remove" for the fullscreen state, as a normal application asks it.
  void LeaveFullScreen(xcb_window_t root, xcb_window_t window) const {
    constexpr std::uint32_t kRemove = 0;
    constexpr std::uint32_t kFromApplication = 1;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atoms_[kWmState];
    message.data.data32[0] = kRemove;
    message.data.data32[1] = atoms_[kWmStateFullScreen];
    message.data.data32[3] = kFromApplication;
    xcb_send_event(c_, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c_);
  }

  // _NET_FRAME_EXTENTS: left, right, top, bottom.
  [[nodiscard]] std::optional<QMargins> FrameExtents(xcb_window_t window) const {
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c_, xcb_get_property(c_, 0, window, atoms_[kFrameExtents], XCB_ATOM_CARDINAL, 0, 4), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
      return std::nullopt;
    const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                    static_cast<int>(v[3]));
  }

  [[nodiscard]] xcb_window_t RootOf(xcb_window_t window) const {
    const ReplyPtr<xcb_get_geometry_reply_t> reply(
        xcb_get_geometry_reply(c_, xcb_get_geometry(c_, window), nullptr));
    return reply ? reply->root : xcb_window_t{XCB_WINDOW_NONE};
  }

 private:
  // A property of one 32-bit word.
  [[nodiscard]] std::optional<std::uint32_t> Word(xcb_window_t window, Atom atom, xcb_atom_t type) const {
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c_, xcb_get_property(c_, 0, window, atoms_[atom], type, 0, 1), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4) return std::nullopt;
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  }

  xcb_connection_t* c_;
  std::array<xcb_atom_t, kAtomCount> atoms_{};
};

// The request goes out at once; the answer arrives as a property of the window. Qt reads the
// connection's events on a thread of its own, so the property is read again (a round trip each)
// with short sleeps in between, when the answer is wanted.
class X11FrameQuestion {
 public:
  X11FrameQuestion(xcb_connection_t* connection, xcb_window_t window) : x_(connection), window_(window) {
    const xcb_window_t root = x_.RootOf(window);
    answer_.windowManagerRuns = root != XCB_WINDOW_NONE && x_.WindowManagerRuns(root);
    asked_ = answer_.windowManagerRuns && x_.Supports(root, kRequestFrameExtents);
    if (asked_) x_.RequestFrameExtents(root, window);
    deadline_ = std::chrono::steady_clock::now() + kFrameAnswerWait;
  }

  [[nodiscard]] FrameAnswer Answer() {
    if (!asked_) return answer_;
    for (;;) {
      answer_.extents = x_.FrameExtents(window_);
      if (answer_.extents || std::chrono::steady_clock::now() >= deadline_) return answer_;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

 private:
  X11Frames x_;
  xcb_window_t window_;
  FrameAnswer answer_;
  bool asked_ = false;
  std::chrono::steady_clock::time_point deadline_;
};

}  // namespace

void DropResizeIncrement(QWindow& window) {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (QGuiApplication::platformName() != QLatin1String("xcb") || x11 == nullptr ||
      x11->connection() == nullptr)
    return;
  if (window.devicePixelRatio() == 1.0) return;
  // WM_SIZE_HINTS as ICCCM lays it out: flags, x, y, width, height, the minimum, the maximum, the
  // increment, the aspects, the base size and the gravity; written whole, with no read first, so
  // that it follows the map request before the window manager asks for it.
  enum : std::uint32_t { kUserPosition = 1, kUserSize = 2, kMinSize = 16, kMaxSize = 32, kGravity = 512 };
  constexpr std::uint32_t kStaticGravity = 10;
  const QRect device =
      QRect(window.position() * window.devicePixelRatio(), window.size() * window.devicePixelRatio());
  const auto w = static_cast<std::uint32_t>(device.width());
  const auto h = static_cast<std::uint32_t>(device.height());
  // The least size is the one it opens at; a window that can grow states no greatest.
  const bool fixed = window.minimumSize() == window.maximumSize();
  const QSize least = window.minimumSize() * window.devicePixelRatio();
  const std::array<std::uint32_t, 18> hints{
      kUserPosition | kUserSize | kMinSize | (fixed ? kMaxSize : 0U) | kGravity,
      static_cast<std::uint32_t>(device.x()),
      static_cast<std::uint32_t>(device.y()),
      w,
      h,
      static_cast<std::uint32_t>(least.width()),
      static_cast<std::uint32_t>(least.height()),
      fixed ? w : 0U,
      fixed ? h : 0U,
      0,
      0,
      0,
      0,
      0,
      0,
      0,
      0,
      kStaticGravity};
  xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                      XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32,
                      static_cast<std::uint32_t>(hints.size()), hints.data());
  // A window manager that has taken the hints already has made the window fullscreen by now, in
  // answer to the map request before this one: it is asked to take that back.
  const X11Frames x(x11->connection());
  const auto id = static_cast<xcb_window_t>(window.winId());
  x.LeaveFullScreen(x.RootOf(id), id);
  // Leaving it, the window manager puts the window where it would have; it goes back where it was
  // placed (the static gravity makes this the client area's corner).
  const std::array<std::uint32_t, 2> corner{static_cast<std::uint32_t>(device.x()),
                                            static_cast<std::uint32_t>(device.y())};
  xcb_configure_window(x11->connection(), id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, corner.data());
  xcb_flush(x11->connection());
}

struct FrameQuestion::Asked {
  QWindow probe;
  std::optional<X11FrameQuestion> x11;
};

FrameQuestion::FrameQuestion(Qt::WindowFlags flags, QSize clientSize) : asked_(std::make_unique<Asked>()) {
  // The window manager frames a window by its type, flags and size hints: these are the window's.
  QWindow& probe = asked_->probe;
  probe.setFlags(flags);
  probe.resize(clientSize);
  probe.setMinimumSize(clientSize);
  probe.create();
  // Only the X platform's connection has the window manager at its other end (the offscreen
  // platform offers the interface too, with no connection).
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (QGuiApplication::platformName() == QLatin1String("xcb") && x11 != nullptr &&
      x11->connection() != nullptr)
    asked_->x11.emplace(x11->connection(), static_cast<xcb_window_t>(probe.winId()));
}

FrameQuestion::~FrameQuestion() = default;

FrameAnswer FrameQuestion::Answer() {
  if (asked_->x11) {
    // The window manager counts device pixels; the window is placed in its own.
    FrameAnswer answer = asked_->x11->Answer();
    if (answer.extents)
      answer.extents = FrameInWindowPixels(*answer.extents, asked_->probe.devicePixelRatio());
    return answer;
  }
  // Elsewhere the platform tells what it knows before the window is shown, often nothing.
  const QMargins reported = asked_->probe.frameMargins();
  return {!reported.isNull(), reported.isNull() ? std::nullopt : std::optional<QMargins>(reported)};
}

FrameAnswer AskWindowFrame(Qt::WindowFlags flags, QSize clientSize) {
  return FrameQuestion(flags, clientSize).Answer();
}

}  // namespace velquon
