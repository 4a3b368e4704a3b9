#pragma once
// velquon-route run as the built program through the shell: the exit status main returns and what
// it writes on each stream.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace velquon::cli::process {

struct Outcome {
  int status = -1;  // the exit status, or 128 + the signal that ended the shell
  std::string out;
  std::string err;
};

inline std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted.push_back(c);
    }
  }
  return quoted + "'";
}

inline int StatusOf(int waited) {
  if (WIFEXITED(waited)) return WEXITSTATUS(waited);
  if (WIFSIGNALED(waited)) return 128 + WTERMSIG(waited);
  return -1;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the program with the arguments, after the shell commands of `head` ("ulimit -f 8;", say), its
// standard output sent on to `tail` (a shell redirection or pipe, empty to read it here), and
// collects what it writes.
inline Outcome RunRoute(const std::vector<std::string>& args, const std::string& tail = "",
                        const std::string& head = "") {
  // One file per test process: ctest runs the cases in parallel, each in a process of its own.
  const std::string errFile = ::testing::TempDir() + "velquon_route_stderr_" + std::to_string(getpid());
  std::string command = head + " exec " + ShellQuoted(VELQUON_ROUTE);
  for (const std::string& arg : args) command += " " + ShellQuoted(arg);
  command += " 2>" + ShellQuoted(errFile) + " " + tail;
  Outcome run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  for (std::size_t n = 0; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
  run.status = StatusOf(pclose(pipe));
  run.err = ReadFile(errFile);
  std::remove(errFile.c_str());
  return run;
}

}  // namespace velquon::cli::process
