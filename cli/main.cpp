// velquon-route: the route engine on the command line, for people who script, check or study fares.

#include <csignal>
#include <iostream>

#include "cli/command_line.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  // A reader that closes the pipe early is a failed write like a full disk: status 1 and one line
  // saying so, rather than an end by the signal (status 141) that says nothing.
  std::signal(SIGPIPE, SIG_IGN);
  return velquon::cli::RunCommandLine(argc, argv, std::cout, std::cerr);
}
