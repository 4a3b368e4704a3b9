#include "network/gtfs/feed_source.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include "network/file_replacement.h"

namespace velquon::gtfs {

namespace {

class MemoryStream final : public FeedFileStream {
 public:
  explicit MemoryStream(std::string_view text) : text_(text) {}
  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    const std::size_t n = std::min(size, text_.size() - at_);
    std::memcpy(buffer, text_.data() + at_, n);
    at_ += n;
    return static_cast<std::ptrdiff_t>(n);
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

class MemorySource final : public FeedSource {
 public:
  MemorySource(std::string name, FeedFiles files) : name_(std::move(name)), files_(std::move(files)) {}
  [[nodiscard]] const std::string& Name() const override { return name_; }
  [[nodiscard]] bool Has(std::string_view file) const override { return files_.contains(file); }
  [[nodiscard]] std::unique_ptr<FeedFileStream> Open(std::string_view file) const override {
    const auto found = files_.find(file);
    if (found == files_.end()) return nullptr;
    return std::make_unique<MemoryStream>(found->second);
  }

 private:
  std::string name_;
  FeedFiles files_;
};

class FileStream final : public FeedFileStream {
 public:
  explicit FileStream(const std::filesystem::path& path) : in_(path, std::ios::binary) {}
  [[nodiscard]] bool IsOpen() const { return in_.is_open(); }
  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    in_.read(buffer, static_cast<std::streamsize>(size));
    if (in_.bad()) return -1;
    return static_cast<std::ptrdiff_t>(in_.gcount());
  }

 private:
  std::ifstream in_;
};

class FolderSource final : public FeedSource {
 public:
  explicit FolderSource(std::string path) : path_(std::move(path)) {}
  [[nodiscard]] const std::string& Name() const override { return path_; }
  [[nodiscard]] bool Has(std::string_view file) const override {
    std::error_code ignored;
    return std::filesystem::is_regular_file(std::filesystem::path(path_) / file, ignored);
  }
  [[nodiscard]] std::unique_ptr<FeedFileStream> Open(std::string_view file) const override {
    auto stream = std::make_unique<FileStream>(std::filesystem::path(path_) / file);
    if (!stream->IsOpen()) return nullptr;
    return stream;
  }

 private:
  std::string path_;
};

struct ZipCloser {
  void operator()(unzFile archive) const { unzClose(archive); }
};
using ZipArchive = std::unique_ptr<std::remove_pointer_t<unzFile>, ZipCloser>;

// minizip reads one entry at a time per archive handle, so each stream opens the archive afresh:
// the loader may hold two files of a feed open together.
class ZipStream final : public FeedFileStream {
 public:
  explicit ZipStream(ZipArchive archive) : archive_(std::move(archive)) {}
  ZipStream(const ZipStream&) = delete;
  ZipStream& operator=(const ZipStream&) = delete;
  ZipStream(ZipStream&&) = delete;
  ZipStream& operator=(ZipStream&&) = delete;
  ~ZipStream() override { unzCloseCurrentFile(archive_.get()); }
  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(size, 1U << 30U));
    const int n = unzReadCurrentFile(archive_.get(), buffer, chunk);
    return n < 0 ? -1 : static_cast<std::ptrdiff_t>(n);
  }

 private:
  ZipArchive archive_;
};

ZipArchive OpenArchive(const std::string& path) {
  return ZipArchive(unzOpen64(path.c_str()));
}

// Entry names are matched exactly, as the archive spells them.
constexpr int kCaseSensitive = 1;

class ZipSource final : public FeedSource {
 public:
  ZipSource(std::string path, ZipArchive archive, std::string prefix)
      : path_(std::move(path)), archive_(std::move(archive)), prefix_(std::move(prefix)) {}
  [[nodiscard]] const std::string& Name() const override { return path_; }
  [[nodiscard]] bool Has(std::string_view file) const override {
    return unzLocateFile(archive_.get(), EntryName(file).c_str(), kCaseSensitive) == UNZ_OK;
  }
  [[nodiscard]] std::unique_ptr<FeedFileStream> Open(std::string_view file) const override {
    ZipArchive archive = OpenArchive(path_);
    if (archive == nullptr) return nullptr;
    if (unzLocateFile(archive.get(), EntryName(file).c_str(), kCaseSensitive) != UNZ_OK) return nullptr;
    if (unzOpenCurrentFile(archive.get()) != UNZ_OK) return nullptr;
    return std::make_unique<ZipStream>(std::move(archive));
  }

 private:
  [[nodiscard]] std::string EntryName(std::string_view file) const { return prefix_ + std::string(file); }

  std::string path_;
  ZipArchive archive_;
  std::string prefix_;  // "" or "folder/" where the feed's files lie inside the archive
};

std::string CurrentEntryName(unzFile archive) {
  unz_file_info64 info{};
  if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return "";
  std::string name(info.size_filename, '\0');
  if (unzGetCurrentFileInfo64(archive, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0,
                              nullptr, 0) != UNZ_OK) {
    return "";
  }
  return name;
}

// The folder inside the archive that holds stops.txt: none, or the one folder some publishers
// pack the files in.
std::string FeedPrefix(unzFile archive) {
  if (unzLocateFile(archive, "stops.txt", kCaseSensitive) == UNZ_OK) return "";
  for (int at = unzGoToFirstFile(archive); at == UNZ_OK; at = unzGoToNextFile(archive)) {
    const std::string name = CurrentEntryName(archive);
    const std::size_t slash = name.find('/');
    if (slash != std::string::npos && name.substr(slash + 1) == "stops.txt") return name.substr(0, slash + 1);
  }
  return "";
}

// minizip says only that an archive cannot be opened; tell the likely causes apart for the message.
std::string UnreadableZipReason(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return "No such file";
  return "Not a zip archive";
}

struct ZipWriterCloser {
  void operator()(zipFile archive) const { zipClose(archive, nullptr); }
};
using ZipWriter = std::unique_ptr<std::remove_pointer_t<zipFile>, ZipWriterCloser>;

// Bit 11 of the general purpose flags: the entry's name is UTF-8.
constexpr uLong kUtf8NameFlag = 1U << 11U;

bool WriteEntry(zipFile archive, const std::string& name, const std::string& text) {
  // A fixed date (1980-01-01, the first a zip entry can hold) makes the same network write the same
  // archive.
  zip_fileinfo info{};
  info.tmz_date.tm_mday = 1;
  info.tmz_date.tm_year = 1980;
  // Entries over 4 GiB would need the zip64 extension; a feed's file never comes near.
  if (zipOpenNewFileInZip4_64(archive, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                              nullptr, 0, 0, kUtf8NameFlag, 0) != ZIP_OK) {
    return false;
  }
  const bool written =
      zipWriteInFileInZip(archive, text.data(), static_cast<unsigned>(text.size())) == ZIP_OK;
  return zipCloseFileInZip(archive) == ZIP_OK && written;
}

// What minizip's failure leaves in errno, or what failed where it leaves none.
std::string WriteFailure(const std::string& what) {
  return errno != 0 ? std::generic_category().message(errno) : what;
}

// The files as a .zip archive at path, an empty file; why not when it cannot be written whole.
std::optional<std::string> WriteArchive(const std::string& path, const FeedFiles& files) {
  errno = 0;
  zipFile opened = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  if (opened == nullptr) return WriteFailure("the archive cannot be created");
  ZipWriter archive(opened);
  for (const auto& [name, text] : files) {
    if (!WriteEntry(archive.get(), name, text)) return WriteFailure(name + " could not be added");
  }
  // zipClose writes the central directory and frees the handle whatever it returns.
  if (zipClose(archive.release(), nullptr) != ZIP_OK)
    return WriteFailure("the archive could not be finished");
  return std::nullopt;
}

}  // namespace

std::unique_ptr<FeedSource> MemoryFeed(std::string name, FeedFiles files) {
  return std::make_unique<MemorySource>(std::move(name), std::move(files));
}

bool LooksLikeFeed(const std::string& path) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) return true;
  return path.size() >= 4 && path.compare(path.size() - 4, 4, ".zip") == 0;
}

std::variant<std::unique_ptr<FeedSource>, LoadError> OpenFeed(const std::string& path) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) return std::make_unique<FolderSource>(path);
  ZipArchive archive = OpenArchive(path);
  if (archive == nullptr) {
    return LoadError{path, 0, 0, "cannot be read as a .zip archive: " + UnreadableZipReason(path)};
  }
  std::string prefix = FeedPrefix(archive.get());
  return std::make_unique<ZipSource>(path, std::move(archive), std::move(prefix));
}

std::variant<std::monostate, LoadError> WriteFeedZip(const std::string& path, const FeedFiles& files) {
  const std::optional<std::string> failed =
      ReplaceFile(path, [&files](const std::string& temporary) { return WriteArchive(temporary, files); });
  if (failed) return LoadError{path, 0, 0, "cannot be written: " + *failed};
  return std::monostate{};
}

}  // namespace velquon::gtfs
