// velquon-route: the route engine on the command line, for people who script, check or study fares.

#include <csignal>
#include <cstdio>
#include <iostream>
#include <new>

#include "cli/command_line.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  // A reader that closes the pipe early is a failed write like a full disk: status 1 and one line
  // saying so, rather than an end by the signal (status 141) that says nothing.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    return velquon::cli::RunCommandLine(argc, argv, std::cout, std::cerr);
  } catch (const std::bad_alloc&) {
    // Said without building a text, since there is no memory to build one with.
    std::fputs("velquon-route: not enough memory to read the input and answer\n", stderr);
    return 2;
  }
}
