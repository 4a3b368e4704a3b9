#pragma once
// velquon-route's command line: which output is asked for, between which stations, and the one
// line of complaint when the request cannot be answered.

#include <iosfwd>

namespace velquon::cli {

inline constexpr int kExitBadInput = 2;

// Parses the arguments, answers on out and complains on err. Returns the exit status: 0 on success
// (and for --help), kExitBadInput for any request it cannot answer, 1 when the output could not be
// written.
int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace velquon::cli
