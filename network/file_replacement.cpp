#include "network/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

namespace velquon {

namespace {

std::string Reason(int error) {
  return std::generic_category().message(error);
}

// The temporary file: closed and removed unless it has been renamed over the target.
class TemporaryFile {
 public:
  TemporaryFile() = default;
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  TemporaryFile(TemporaryFile&&) = delete;
  TemporaryFile& operator=(TemporaryFile&&) = delete;
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
  }

  // Creates ".NAME.XXXXXX" in the folder of target; the error number when it cannot.
  int Create(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) return errno;
    path_ = name.data();
    return 0;
  }

  [[nodiscard]] int Fd() const { return fd_; }
  [[nodiscard]] const std::string& Path() const { return path_; }

  // Closes the file; the error number when what was written could not all be kept.
  int Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

  // The file now has the target's name: nothing is left to remove.
  void Renamed() { path_.clear(); }

 private:
  int fd_ = -1;
  std::string path_;
};

// The permissions the replacement takes: the old file's, or those a new file gets.
mode_t ModeFor(const std::filesystem::path& target) {
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0) return old.st_mode & 07777U;
  // The umask can only be read by setting it; velquon-route writes from one thread.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666U & ~mask;
}

// What is written through a link is the file it points to.
std::filesystem::path FileWritten(const std::string& target) {
  std::error_code ec;
  if (std::filesystem::is_symlink(target, ec)) {
    std::filesystem::path resolved = std::filesystem::weakly_canonical(target, ec);
    if (!ec) return resolved;
  }
  return target;
}

}  // namespace

std::optional<std::string> ReplaceFile(const std::string& target, const FileFiller& fill) {
  const std::filesystem::path written = FileWritten(target);
  // A file its owner made read-only is not replaced behind their back, though the folder would
  // allow the rename.
  if (::access(written.c_str(), F_OK) == 0 && ::access(written.c_str(), W_OK) != 0) return Reason(errno);
  TemporaryFile temporary;
  if (const int error = temporary.Create(written)) return Reason(error);
  if (::fchmod(temporary.Fd(), ModeFor(written)) != 0) return Reason(errno);
  if (std::optional<std::string> failed = fill(temporary.Path())) return failed;
  // On the disk before it takes the name: a crash after the rename finds the whole new file.
  if (::fsync(temporary.Fd()) != 0) return Reason(errno);
  if (const int error = temporary.Close()) return Reason(error);
  if (::rename(temporary.Path().c_str(), written.c_str()) != 0) return Reason(errno);
  temporary.Renamed();
  // The rename itself kept across a crash. It has happened: a folder that cannot be synced (some
  // file systems refuse) leaves the new file in place, so it is not a failure.
  const std::filesystem::path folder = written.has_parent_path() ? written.parent_path() : ".";
  if (const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
  return std::nullopt;
}

std::optional<std::string> ReplaceFileWithText(const std::string& target, std::string_view text) {
  return ReplaceFile(target, [text](const std::string& path) -> std::optional<std::string> {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return Reason(errno);
    for (std::size_t at = 0; at < text.size();) {
      const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        const int error = errno;
        ::close(fd);
        return Reason(error);
      }
      at += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) return Reason(errno);
    return std::nullopt;
  });
}

bool WritesOver(const std::string& path, const std::string& input) {
  struct stat read {};
  if (::stat(input.c_str(), &read) != 0) return false;
  const auto isRead = [&read](const std::filesystem::path& file) {
    struct stat other {};
    return ::stat(file.c_str(), &other) == 0 && other.st_dev == read.st_dev && other.st_ino == read.st_ino;
  };
  if (isRead(path)) return true;
  if (!S_ISDIR(read.st_mode)) return false;
  // Every folder the file would lie in, links resolved, up to the root.
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  if (ec) return false;
  std::filesystem::path folder = std::filesystem::weakly_canonical(absolute, ec);
  if (ec) return false;
  while (folder.has_relative_path()) {
    folder = folder.parent_path();
    if (isRead(folder)) return true;
  }
  return false;
}

}  // namespace velquon
