/*
 * Opens regular files and reads them whole into memory under a byte limit, turning failed system
 * calls into message text. ReadNetworkText hands its path to ReadFileBytes, which opens the file
 * through InputFile::Open and then calls ReadAt at rising offsets until it returns 0. An InputFile
 * owns its descriptor, so leaving ReadFileBytes by whichever return closes the file. The reason
 * for a failure travels in errno, which has to be read before another call can change it.
 */
#include "network/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace velquon {

namespace {

// ENOTDIR means that a part of the path before its last name is not a folder, so nothing can exist
// at that path.
std::string ReasonOf(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return "no such file";
    case EACCES:
    case EPERM:
      return "permission denied";
    case EISDIR:
      return "it is a folder";
    default:
      return std::strerror(error);
  }
}

InputProblem Unreadable(std::string reason) {
  return InputProblem{"cannot be read: " + std::move(reason)};
}

// Empty for a regular file, else what it is instead.
std::string NotRegular(const struct stat& status) {
  if (S_ISREG(status.st_mode)) return "";
  if (S_ISDIR(status.st_mode)) return "it is a folder";
  if (S_ISFIFO(status.st_mode)) return "it is a named pipe, not a file";
  if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return "it is a device, not a file";
  if (S_ISSOCK(status.st_mode)) return "it is a socket, not a file";
  return "it is not a regular file";
}

}  // namespace

std::string LimitText(std::uint64_t bytes) {
  constexpr std::uint64_t kKiB = 1024;
  // The largest unit that divides exactly wins, so no limit is rounded: 1073741824 gives "1 GiB"
  // and not "1024 MiB", while 1536 falls through to "1536 bytes". Zero fails each bytes >= unit
  // test and gives "0 bytes".
  for (const auto& [unit, name] :
       {std::pair{kKiB * kKiB * kKiB, " GiB"}, std::pair{kKiB * kKiB, " MiB"}, std::pair{kKiB, " KiB"}}) {
    if (bytes >= unit && bytes % unit == 0) return std::to_string(bytes / unit) + name;
  }
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

std::variant<InputFile, InputProblem> InputFile::Open(const std::string& path) {
  // Asked first, so that a pipe or a device is never opened; asked again of what was opened, in
  // case the name was given to another file in between. O_NONBLOCK keeps that open from waiting
  // for a pipe's writer.
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return Unreadable(ReasonOf(errno));
  if (std::string what = NotRegular(status); !what.empty()) return Unreadable(std::move(what));
  const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) return Unreadable(ReasonOf(errno));
  // Owns the descriptor from here on, so the failure returns below close it too.
  InputFile file(descriptor, 0);
  if (fstat(descriptor, &status) != 0) return Unreadable(ReasonOf(errno));
  if (std::string what = NotRegular(status); !what.empty()) return Unreadable(std::move(what));
  file.size_ = static_cast<std::uint64_t>(status.st_size);
  return file;
}

// The source is left with -1, which its destructor skips; otherwise both objects would close the
// same descriptor.
InputFile::InputFile(InputFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), size_(other.size_) {}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
  // Without this test, moving an object onto itself would close its descriptor and then keep the
  // closed number.
  if (this != &other) {
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = std::exchange(other.descriptor_, -1);
    size_ = other.size_;
  }
  return *this;
}

InputFile::~InputFile() {
  if (descriptor_ >= 0) close(descriptor_);
}

std::int64_t InputFile::ReadAt(char* buffer, std::uint64_t size, std::uint64_t offset) const {
  for (;;) {
    // pread takes its own offset and leaves the file's position alone, so one call does not depend
    // on another. It may return fewer bytes than asked before the end.
    const ssize_t n = pread(descriptor_, buffer, size, static_cast<off_t>(offset));
    if (n >= 0) return n;
    // A read interrupted by a signal is tried again; after another failure errno still holds the
    // cause for the caller.
    if (errno != EINTR) return -1;
  }
}

std::variant<std::string, InputProblem> ReadNetworkText(const std::string& path, std::uint64_t mostBytes) {
  return ReadFileBytes(path, mostBytes, "a network file");
}

std::variant<std::string, InputProblem> ReadFileBytes(const std::string& path, std::uint64_t mostBytes,
                                                      const std::string& kind) {
  auto opened = InputFile::Open(path);
  if (auto* problem = std::get_if<InputProblem>(&opened)) return std::move(*problem);
  const InputFile& file = std::get<InputFile>(opened);
  const InputProblem tooLarge{"is larger than " + LimitText(mostBytes) + ", the most " + kind + " may be"};
  // Refuses by the size at opening, before memory is set aside for the text.
  if (file.Size() > mostBytes) return tooLarge;
  // Read to its end, which comes later than its size said if it grows, but no further than the
  // limit allows.
  std::string text(file.Size(), '\0');
  std::uint64_t at = 0;
  for (;;) {
    // A full buffer does not prove the end, so it grows and reads again: 10000 bytes grow to
    // 20000, and the next read returns 0. An empty file starts here too, since a read of zero
    // bytes would look like the end. The one byte past mostBytes tells a file exactly at the
    // limit, which leaves it unfilled, from a larger one, which fills it and is refused on the
    // next pass.
    if (at == text.size()) {
      if (text.size() > mostBytes) return tooLarge;
      text.resize(std::min<std::uint64_t>(mostBytes + 1, std::max<std::uint64_t>(text.size() * 2, 4096)));
    }
    const std::int64_t n = file.ReadAt(text.data() + at, text.size() - at, at);
    if (n < 0) return Unreadable(ReasonOf(errno));
    if (n == 0) break;
    at += static_cast<std::uint64_t>(n);
  }
  // Cuts off the zero bytes that were never read into, left by the growth or by a file that shrank
  // after opening.
  text.resize(at);
  return text;
}

}  // namespace velquon
