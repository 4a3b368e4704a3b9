#include "cli/table_progress.h"

#include <unistd.h>

#include <iostream>
#include <string_view>

namespace velquon::cli {

namespace {

// Back to the line's start and the line cleared (ECMA-48 "erase in line"), so that a shorter line
// leaves nothing of a longer one.
constexpr std::string_view kClearLine = "\r\x1b[K";
constexpr auto kRedrawEvery = std::chrono::milliseconds(100);

}  // namespace

bool IsTerminal(const std::ostream& err) {
  return &err == &std::cerr && isatty(STDERR_FILENO) == 1;
}

TableProgress::TableProgress(std::ostream& out, std::ostream& err, bool shown)
    : out_(out), err_(err), shown_(shown) {}

TableProgress::~TableProgress() {
  if (!drawn_) return;
  err_ << kClearLine;
  err_.flush();
}

void TableProgress::StartsDone(std::size_t done, std::size_t of) {
  if (!shown_ || of == 0) return;
  const auto now = std::chrono::steady_clock::now();
  if (drawn_ && now - last_ < kRedrawEvery && done < of) return;
  last_ = now;
  out_.flush();
  err_ << kClearLine << "velquon-route: --table: " << done << " of " << of << " starts written ("
       << done * 100 / of << "%)";
  err_.flush();
  drawn_ = true;
}

}  // namespace velquon::cli
