#pragma once
// velquon-route's command line: which output is asked for, between which stations, and the one
// line of complaint when the request cannot be answered.

#include <iosfwd>

namespace velquon::cli {

inline constexpr int kExitBadInput = 2;
// Output that could not be written: the standard output, or a file --write-network or
// --write-gtfs names.
inline constexpr int kExitFailedWrite = 1;

// Parses the arguments, answers on out and complains on err. Returns the exit status: 0 on success
// (and for --help), kExitBadInput for any request it cannot answer, kExitFailedWrite when the output could
// not be written.
int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace velquon::cli
