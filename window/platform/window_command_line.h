#pragma once
// The window program's command line: --network FILE, --route-types LIST for a feed, --lang LANG,
// --help and --version. Read before the
// toolkit starts, so that help and version need no display; the toolkit's own options (-platform,
// -style and the like) are left to it.

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "language/program_language.h"
#include "network/gtfs/feed_import.h"
#include "network/network_description.h"
#include "network/timetable.h"

namespace velquon {

struct WindowCommand {
  std::optional<int> exitStatus;              // set: stop here with this status (help, version, a fault)
  std::string problem;                        // a fault to show the user, one line; empty when none
  std::optional<NetworkDescription> network;  // the file asked for, once read; none: the built-in network
  std::optional<Language> language;           // --lang; none: the network's
  std::string networkFile;                    // --network; empty: the built-in network
  gtfs::ImportOptions importOptions;          // --route-types, for a feed
};

// Help and version go to out, a usage fault to err. The network file is not read yet.
[[nodiscard]] WindowCommand ReadWindowCommandLine(int argc, const char* const* argv, std::ostream& out,
                                                  std::ostream& err);

// Reads the network file the command names, if any, into its network; a file that cannot be
// loaded becomes the problem (exit status 1), for the caller to show where the user will see it,
// and what a feed's import left out goes to notes.
void ReadAskedNetwork(WindowCommand& command, std::ostream& notes);

// Whether the network asked for has a timetable the window reads: a feed, or a network file that
// names its converted timetable.
[[nodiscard]] bool AsksForTimetable(const WindowCommand& command);
// The timetable, when it has one that runs on some day; a timetable that cannot be read
// leaves the window untimed, said in notes. Reads files only: safe off the window's thread.
[[nodiscard]] std::unique_ptr<Timetable> ReadAskedTimetable(const WindowCommand& command,
                                                            std::ostream& notes);

}  // namespace velquon
