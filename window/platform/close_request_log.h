#pragma once
// The log of close requests (the "velquon.close" logging category, quiet unless asked for:
// QT_LOGGING_RULES="velquon.close.debug=true"): every step a close request takes on its way to the
// window, so that one that goes astray can be followed. The window logs what it does with a close;
// this logs the request as the toolkit takes it from the X server, before anything can refuse it.

#include <QLoggingCategory>

namespace velquon {

Q_DECLARE_LOGGING_CATEGORY(closeLog)

// Under X, with the category on: logs every WM_DELETE_WINDOW the toolkit dispatches, from then on
// while the application lives. Elsewhere, or with the category off, nothing.
void LogDispatchedCloseRequests();

}  // namespace velquon
