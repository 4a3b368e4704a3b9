// velquon-route run as a program, for what only a real process shows: the exit status main returns,
// a standard output that cannot be written (/dev/full), and output read through a pipe, whole or
// closed early.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli_process_run.h"

namespace {

using velquon::cli::process::Outcome;
using velquon::cli::process::ReadFile;
using velquon::cli::process::RunRoute;
using velquon::cli::process::ShellQuoted;
using velquon::cli::process::StatusOf;

TEST(CliProcess, ExitsWithZeroForAnAnswerAndTwoForBadInput) {
  const Outcome answered = RunRoute({"西场", "小北"});
  EXPECT_EQ(answered.status, 0);
  EXPECT_TRUE(answered.out.starts_with("票价： 3 元\n")) << answered.out;
  EXPECT_TRUE(answered.out.ends_with("小北 (440,250)  5号线\n")) << answered.out;
  EXPECT_EQ(answered.err, "");

  const Outcome refused = RunRoute({"西场", "西场"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, "velquon-route: start and destination are the same station: 西场 (310,300)\n");
}

struct OutputForm {
  std::vector<std::string> args;
};

void PrintTo(const OutputForm& form, std::ostream* os) {
  for (const std::string& arg : form.args) *os << (&arg == &form.args.front() ? "" : " ") << arg;
}

class CliFullDevice : public ::testing::TestWithParam<OutputForm> {};

TEST_P(CliFullDevice, ReportsTheFailedWriteWithStatusOne) {
  const Outcome run = RunRoute(GetParam().args, ">/dev/full");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "velquon-route: could not write the output\n");
}

INSTANTIATE_TEST_SUITE_P(EveryAnswer, CliFullDevice,
                         ::testing::Values(OutputForm{{"西场", "小北"}},
                                           OutputForm{{"--json", "西场", "小北"}}, OutputForm{{"--stations"}},
                                           OutputForm{{"--table"}}));

TEST(CliProcess, TellsItsVersion) {
  const Outcome run = RunRoute({"--version"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, std::string("velquon-route ") + VELQUON_VERSION + "\n");
  EXPECT_EQ(run.err, "");
}

TEST(CliProcess, StreamsTheWholeTableThroughAPipe) {
  const Outcome whole = RunRoute({"--table"});
  EXPECT_EQ(whole.status, 0);
  EXPECT_EQ(whole.err, "");
  std::size_t lines = 0;
  for (const char c : whole.out) lines += c == '\n' ? 1 : 0;
  EXPECT_EQ(lines, 60025U);
  EXPECT_TRUE(whole.out.ends_with("\n"));

  // A reader that stops early gets the rows it read; the program does not wait for the rest.
  const Outcome head = RunRoute({"--table"}, "| head -n 2");
  EXPECT_EQ(head.out, whole.out.substr(0, whole.out.find('\n', whole.out.find('\n') + 1) + 1));
}

// --table with its standard error on a terminal (a pseudo-terminal here) and its rows in a file:
// a progress line redrawn in place and cleared at the end, and the same rows as through a pipe.
TEST(CliProcess, DrawsTheTablesProgressOnlyOnATerminal) {
  const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(grantpt(terminal), 0);
  ASSERT_EQ(unlockpt(terminal), 0);
  const std::string side = ptsname(terminal);
  const std::string rowsFile = ::testing::TempDir() + "velquon_route_rows_" + std::to_string(getpid());
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int err = open(side.c_str(), O_RDWR);
    const int out = open(rowsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err < 0 || out < 0 || dup2(err, STDERR_FILENO) < 0 || dup2(out, STDOUT_FILENO) < 0) _exit(99);
    execl(VELQUON_ROUTE, VELQUON_ROUTE, "--table", static_cast<char*>(nullptr));
    _exit(98);
  }
  // Read until the program's end closes the terminal's other side (EIO).
  std::string drawn;
  char buffer[4096];
  for (ssize_t got = 0; (got = read(terminal, buffer, sizeof buffer)) > 0;) drawn.append(buffer, got);
  int waited = 0;
  ASSERT_EQ(waitpid(child, &waited, 0), child);
  close(terminal);
  EXPECT_EQ(StatusOf(waited), 0);
  EXPECT_NE(drawn.find("\r\x1b[Kvelquon-route: --table: 123 of 123 starts written (100%)"), std::string::npos)
      << drawn;
  EXPECT_TRUE(drawn.ends_with("(100%)\r\x1b[K")) << drawn;
  EXPECT_EQ(drawn.find('\n'), std::string::npos);
  EXPECT_EQ(ReadFile(rowsFile), RunRoute({"--table"}).out);
  std::remove(rowsFile.c_str());
}

// The reader closes the pipe after one row: the program's own status, as for a full disk.
TEST(CliProcess, ReportsAClosedPipeWithStatusOne) {
  const std::string base = ::testing::TempDir() + "velquon_route_pipe_" + std::to_string(getpid());
  const std::string command = "(" + ShellQuoted(VELQUON_ROUTE) + " --table 2>" + ShellQuoted(base + ".err") +
                              "; echo $? >" + ShellQuoted(base + ".status") + ") | head -n 1 >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(ReadFile(base + ".status"), "1\n");
  EXPECT_EQ(ReadFile(base + ".err"), "velquon-route: could not write the output\n");
  std::remove((base + ".err").c_str());
  std::remove((base + ".status").c_str());
}

}  // namespace
