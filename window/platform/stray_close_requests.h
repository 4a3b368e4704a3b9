#pragma once
// Close requests that a tool sends to the wrong window of the program. Under X the toolkit makes
// windows of its own beside the main window: a hidden client leader titled like the main window
// (`xdotool search --name '^Velquon$'` lists it first), a hidden clipboard owner whose name holds
// the program's (`xdotool search --name Velquon` lists it first), a window for each open menu
// (`xdotool search --pid` lists it first while the menu is open). The toolkit drops a
// WM_DELETE_WINDOW sent to any of them, so a rider's script that closes the first window it finds
// left the program running.

class QWindow;

namespace velquon {

// Under X: from now on a WM_DELETE_WINDOW sent to any window of this program other than `main`
// and an open dialog is sent on to `main`, where it meets the same decisions as one from the main
// window's close button (the window refuses it only while a route is drawn). The toolkit's hidden
// windows under the root then list WM_DELETE_WINDOW in their WM_PROTOCOLS, as they take it.
// Elsewhere, nothing. Call once `main` has its native window.
void SendStrayCloseRequestsTo(QWindow& main);

}  // namespace velquon
