#pragma once
// The line --table keeps on a terminal while it works: how many of the starts are written, redrawn
// in place at most ten times a second and cleared when the table is done, so that the rows piped
// to a file and the lines on standard error read as they would without it. Shown only where the
// standard error is a terminal; anywhere else (a file, a pipe, a test's stream) nothing is drawn.

#include <chrono>
#include <cstddef>
#include <iosfwd>

namespace velquon::cli {

// Whether err is the process's standard error and that is a terminal.
[[nodiscard]] bool IsTerminal(const std::ostream& err);

class TableProgress {
 public:
  // Draws on err when shown; out is flushed before each drawing, for an out on the same terminal.
  TableProgress(std::ostream& out, std::ostream& err, bool shown);
  TableProgress(const TableProgress&) = delete;
  TableProgress& operator=(const TableProgress&) = delete;
  TableProgress(TableProgress&&) = delete;
  TableProgress& operator=(TableProgress&&) = delete;
  ~TableProgress();

  // done of the `of` starts have had their rows written.
  void StartsDone(std::size_t done, std::size_t of);

 private:
  std::ostream& out_;
  std::ostream& err_;
  bool shown_;
  bool drawn_ = false;
  std::chrono::steady_clock::time_point last_{};
};

}  // namespace velquon::cli
