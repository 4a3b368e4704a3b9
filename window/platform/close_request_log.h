#pragma once
// The log of close requests (the "velquon.close" logging category, quiet unless asked for:
// QT_LOGGING_RULES="velquon.close.debug=true"): every step a close request takes on its way to the
// window, so that one that goes astray can be followed. The window logs what it does with a close;
// this logs the request as the toolkit takes it from the X server, before anything can refuse it.

#include <QLoggingCategory>

namespace velquon {

Q_DECLARE_LOGGING_CATEGORY(closeLog)

// Under X, with the category on: logs every WM_DELETE_WINDOW the toolkit dispatches, from then on
// while the application lives, and whether it was sent to a top-level window. Elsewhere, or with
// the category off, nothing. The toolkit counts a WM_DELETE_WINDOW as user input: an event pass
// that excludes user input holds it back until the next pass that does not (one that a wake-up of
// the event loop starts: a posted event, a loop's exit, the next X event), and only then is it
// dispatched and logged.
void LogDispatchedCloseRequests();

}  // namespace velquon
