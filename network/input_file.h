#pragma once
// A file the programs read: opened so that a named pipe or a device is refused at once instead of
// waited on, its size known before it is read, and what keeps it from being read said in words.
// The limits on what is read are here too, written down in docs/network-format.md and
// docs/gtfs.md.

#include <cstdint>
#include <string>
#include <variant>

namespace velquon {

// How much of a loaded network or feed is read before it is refused: well above any real network
// or feed (the largest metro feeds have a few million stop_times, some tens of megabytes of them),
// so that a broken or hostile file is refused in bounded time and memory. Tests make them small.
struct InputLimits {
  std::uint64_t networkFileBytes = std::uint64_t{16} << 20U;     // a network file
  std::uint64_t feedFileBytes = std::uint64_t{1} << 30U;         // one file of a feed, as read (inflated)
  std::uint64_t feedBytes = std::uint64_t{2} << 30U;             // all the files of a feed read, together
  std::uint64_t feedRows = 20'000'000;                           // rows of one file of a feed
  std::uint64_t feedRowBytes = std::uint64_t{1} << 20U;          // one row of a feed's file
  std::uint64_t feedShapePoints = 2'000'000;                     // of the shapes lines are drawn along
  std::uint64_t timetableFileBytes = std::uint64_t{256} << 20U;  // a converted timetable
};

// "1 GiB", "16 MiB", "512 bytes": a limit as messages and documents give it.
[[nodiscard]] std::string LimitText(std::uint64_t bytes);

// What keeps a file from being read, as its message goes on after the file's name: "cannot be
// read: no such file", "is larger than 16 MiB, the most a network file may be".
struct InputProblem {
  std::string message;
};

// A regular file open for reading; closed when it goes.
class InputFile {
 public:
  // The file, or why it cannot be read: "cannot be read: " and "no such file", "permission
  // denied", "it is a folder", "it is a named pipe, not a file", "it is a device, not a file".
  [[nodiscard]] static std::variant<InputFile, InputProblem> Open(const std::string& path);

  InputFile(InputFile&& other) noexcept;
  InputFile& operator=(InputFile&& other) noexcept;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile();

  [[nodiscard]] int Descriptor() const { return descriptor_; }
  // The size the file had when it was opened.
  [[nodiscard]] std::uint64_t Size() const { return size_; }
  // Reads up to size bytes at offset; the count read, 0 at the end, -1 on a failure.
  [[nodiscard]] std::int64_t ReadAt(char* buffer, std::uint64_t size, std::uint64_t offset) const;

 private:
  InputFile(int descriptor, std::uint64_t size) : descriptor_(descriptor), size_(size) {}

  int descriptor_ = -1;
  std::uint64_t size_ = 0;
};

// The whole of the file, or why it cannot be read: as InputFile::Open says, or that it holds more
// than mostBytes, "the most KIND may be".
[[nodiscard]] std::variant<std::string, InputProblem> ReadFileBytes(const std::string& path,
                                                                    std::uint64_t mostBytes,
                                                                    const std::string& kind);

// The whole text of the network file: ReadFileBytes of "a network file".
[[nodiscard]] std::variant<std::string, InputProblem> ReadNetworkText(const std::string& path,
                                                                      std::uint64_t mostBytes);

}  // namespace velquon
