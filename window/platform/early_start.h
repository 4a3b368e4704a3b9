#pragma once
// Work the window needs right after the toolkit has started, begun on threads of their own before
// it starts: connecting to the display and loading the toolkit's plugins takes the main thread
// longer than any of them.
//  - the system's font configuration, which fontconfig reads from its files (the font database's
//    first use would otherwise read it then, with the window waiting);
//  - the built-in network's file, parsed once (network/built_in_network.h), which the window's
//    size is worked out from;
//  - the network file the command line names, if any.

#include <iosfwd>
#include <sstream>
#include <thread>

#include "window/platform/window_command_line.h"

namespace velquon {

class EarlyStart {
 public:
  // Starts the first two. Make it first thing in main, before the application object.
  EarlyStart();
  // Waits for whatever has not been waited for.
  ~EarlyStart();
  EarlyStart(const EarlyStart&) = delete;
  EarlyStart& operator=(const EarlyStart&) = delete;

  // Waits for the font configuration and hands it on to the toolkit. Call it before the first
  // font is made: fontconfig would read its files a second time for a caller that comes while
  // they are being read.
  void WaitForFontConfiguration();

  // Starts reading the network file `command` names, if any (ReadAskedNetwork in
  // window_command_line.h). The command is not to be looked at until it has been waited for.
  void ReadAskedNetwork(WindowCommand& command);
  // Waits for that reading, then writes what it has to say about the file to err.
  void WaitForAskedNetwork(std::ostream& err);

  // The built-in network needs no call: BuiltInNetwork() waits for the parse under way, and a
  // parse that failed is tried again there, where its error is reported.

 private:
  std::thread fontConfiguration_;
  std::thread builtInNetwork_;
  std::thread askedNetwork_;
  std::ostringstream askedNetworkNotes_;
  bool fontsTakenOn_ = false;  // waited for before the first font: the toolkit's from then on
};

}  // namespace velquon
