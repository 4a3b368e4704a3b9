#pragma once
// velquon-route's command line run in-process: the arguments as the program would get them, the
// status it returns and what it writes on each stream.

#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"

namespace velquon::cli::testing {

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

inline Outcome RunRoute(const std::vector<std::string>& args) {
  std::vector<const char*> argv{"velquon-route"};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  std::ostringstream out;
  std::ostringstream err;
  Outcome run;
  run.status = RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// The arguments written one after another, for test names.
inline std::string Joined(const std::vector<std::string>& args) {
  std::string joined;
  for (const std::string& arg : args) joined += (joined.empty() ? "" : " ") + arg;
  return joined;
}

}  // namespace velquon::cli::testing
