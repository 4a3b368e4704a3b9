#pragma once
// Where a GTFS feed's files come from: a folder, a .zip archive, or files held in memory (tests
// and the writer's own output). The reader asks for a file by name and reads it in pieces, so a
// table of tens of megabytes is never held whole.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "network/input_file.h"
#include "network/network_file.h"

namespace velquon::gtfs {

// One open file of a feed, read front to back.
class FeedFileStream {
 public:
  FeedFileStream() = default;
  FeedFileStream(const FeedFileStream&) = delete;
  FeedFileStream& operator=(const FeedFileStream&) = delete;
  FeedFileStream(FeedFileStream&&) = delete;
  FeedFileStream& operator=(FeedFileStream&&) = delete;
  virtual ~FeedFileStream() = default;
  // Fills up to size bytes of buffer; 0 at the end. A read that fails returns -1, and Problem()
  // then says why.
  virtual std::ptrdiff_t Read(char* buffer, std::size_t size) = 0;
  // Why the last read failed, as a message goes on after the file's name.
  [[nodiscard]] virtual std::string Problem() const { return "cannot be read"; }
};

class FeedSource {
 public:
  explicit FeedSource(const InputLimits& limits) : limits_(limits) {}
  FeedSource(const FeedSource&) = delete;
  FeedSource& operator=(const FeedSource&) = delete;
  FeedSource(FeedSource&&) = delete;
  FeedSource& operator=(FeedSource&&) = delete;
  virtual ~FeedSource() = default;

  // The feed as errors name it: the folder's or the archive's path.
  [[nodiscard]] virtual const std::string& Name() const = 0;
  [[nodiscard]] virtual bool Has(std::string_view file) const = 0;
  // The file opened for reading, held to the limits, or why it cannot be read (the message goes on
  // after the file's name).
  [[nodiscard]] std::variant<std::unique_ptr<FeedFileStream>, InputProblem> Open(std::string_view file) const;
  [[nodiscard]] const InputLimits& Limits() const { return limits_; }

 protected:
  struct OpenedFile {
    std::unique_ptr<FeedFileStream> stream;
    std::uint64_t size = 0;  // as the file or the archive says, before it is read
  };
  [[nodiscard]] virtual std::variant<OpenedFile, InputProblem> OpenFile(std::string_view file) const = 0;

 private:
  InputLimits limits_;
  // What the feed's files have given so far, all together and each.
  mutable std::uint64_t bytesRead_ = 0;
  mutable std::map<std::string, std::uint64_t, std::less<>> readOf_;
};

// Files by name, with their whole text.
using FeedFiles = std::map<std::string, std::string, std::less<>>;

// The files of a feed held in memory.
[[nodiscard]] std::unique_ptr<FeedSource> MemoryFeed(std::string name, FeedFiles files,
                                                     const InputLimits& limits = {});

// The feed at path: a folder of .txt files, or a .zip archive of them (at its top level, or in one
// folder inside it, as some publishers pack them). An archive that cannot be read, that is not a
// regular file, or that holds a file twice is an error.
[[nodiscard]] std::variant<std::unique_ptr<FeedSource>, LoadError> OpenFeed(const std::string& path,
                                                                            const InputLimits& limits = {});

// True when path names something OpenFeed reads rather than a network file: a folder or a file
// whose name ends in .zip.
[[nodiscard]] bool LooksLikeFeed(const std::string& path);

// Writes the files as a .zip archive at path, replacing it whole or not at all (file_replacement.h);
// the error says why not.
[[nodiscard]] std::variant<std::monostate, LoadError> WriteFeedZip(const std::string& path,
                                                                   const FeedFiles& files);

}  // namespace velquon::gtfs
