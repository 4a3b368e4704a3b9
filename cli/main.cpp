// velquon-route: the route engine on the command line, for people who script, check or study fares.

#include <iostream>

#include "cli/command_line.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  return velquon::cli::RunCommandLine(argc, argv, std::cout, std::cerr);
}
