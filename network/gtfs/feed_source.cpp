#include "network/gtfs/feed_source.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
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
    // Bounded by what is left, so at_ never passes the end of the text. Ten bytes read four at a
    // time give 4, 4, 2 and then 0, the sign of the end.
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
  MemorySource(std::string name, FeedFiles files, const InputLimits& limits)
      : FeedSource(limits), name_(std::move(name)), files_(std::move(files)) {}
  [[nodiscard]] const std::string& Name() const override { return name_; }
  [[nodiscard]] bool Has(std::string_view file) const override { return files_.contains(file); }

 protected:
  [[nodiscard]] std::variant<OpenedFile, InputProblem> OpenFile(std::string_view file) const override {
    const auto found = files_.find(file);
    if (found == files_.end()) return InputProblem{"cannot be read: no such file"};
    return OpenedFile{std::make_unique<MemoryStream>(found->second), found->second.size()};
  }

 private:
  std::string name_;
  FeedFiles files_;
};

class FileStream final : public FeedFileStream {
 public:
  explicit FileStream(InputFile file) : file_(std::move(file)) {}
  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    const std::int64_t n = file_.ReadAt(buffer, size, at_);
    if (n < 0) return -1;
    at_ += static_cast<std::uint64_t>(n);
    return static_cast<std::ptrdiff_t>(n);
  }

 private:
  InputFile file_;
  std::uint64_t at_ = 0;
};

class FolderSource final : public FeedSource {
 public:
  FolderSource(std::string path, const InputLimits& limits) : FeedSource(limits), path_(std::move(path)) {}
  [[nodiscard]] const std::string& Name() const override { return path_; }
  // Anything of the name is there, a folder or a pipe too: opening it says what is wrong with it.
  [[nodiscard]] bool Has(std::string_view file) const override {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::path(path_) / file, ignored);
  }

 protected:
  [[nodiscard]] std::variant<OpenedFile, InputProblem> OpenFile(std::string_view file) const override {
    auto opened = InputFile::Open((std::filesystem::path(path_) / file).string());
    if (auto* problem = std::get_if<InputProblem>(&opened)) return std::move(*problem);
    const std::uint64_t size = std::get<InputFile>(opened).Size();
    return OpenedFile{std::make_unique<FileStream>(std::get<InputFile>(std::move(opened))), size};
  }

 private:
  std::string path_;
};

// A stream held to the feed's limits: refused once it has given more than a file of a feed may
// hold, or the feed's files together more than they may.
class LimitedStream final : public FeedFileStream {
 public:
  LimitedStream(std::unique_ptr<FeedFileStream> stream, const InputLimits& limits, std::uint64_t& fileBytes,
                std::uint64_t& feedBytes)
      : stream_(std::move(stream)), limits_(limits), read_(fileBytes), feedBytes_(feedBytes) {}
  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    const std::ptrdiff_t n = stream_->Read(buffer, size);
    if (n < 0) {
      problem_ = stream_->Problem();
      return -1;
    }
    read_ += static_cast<std::uint64_t>(n);
    feedBytes_ += static_cast<std::uint64_t>(n);
    if (read_ > limits_.feedFileBytes) {
      problem_ = FileTooLarge(limits_);
      return -1;
    }
    if (feedBytes_ > limits_.feedBytes) {
      problem_ = FeedTooLarge(limits_);
      return -1;
    }
    return n;
  }
  [[nodiscard]] std::string Problem() const override { return problem_; }

  static std::string FileTooLarge(const InputLimits& limits) {
    return "is larger than " + LimitText(limits.feedFileBytes) + ", the most a file of a feed may be";
  }
  static std::string FeedTooLarge(const InputLimits& limits) {
    return "takes the feed past " + LimitText(limits.feedBytes) + ", the most its files may be together";
  }

 private:
  std::unique_ptr<FeedFileStream> stream_;
  const InputLimits& limits_;
  std::uint64_t& read_;  // what this file has given
  std::uint64_t& feedBytes_;
  std::string problem_;
};

// The archive read through minizip from a file already open: each reader of it keeps its own
// place, and no name is opened again after the file was checked.
struct ArchivePlace {
  const InputFile* file = nullptr;
  std::uint64_t at = 0;
  bool failed = false;
};

voidpf ZCALLBACK OpenPlace(voidpf opaque, const void* /*name*/, int /*mode*/) {
  return new ArchivePlace{static_cast<const InputFile*>(opaque)};
}

uLong ZCALLBACK ReadPlace(voidpf /*opaque*/, voidpf stream, void* buffer, uLong size) {
  auto* place = static_cast<ArchivePlace*>(stream);
  const std::int64_t n = place->file->ReadAt(static_cast<char*>(buffer), size, place->at);
  if (n < 0) {
    place->failed = true;
    return 0;
  }
  place->at += static_cast<std::uint64_t>(n);
  return static_cast<uLong>(n);
}

uLong ZCALLBACK WritePlace(voidpf /*opaque*/, voidpf /*stream*/, const void* /*buffer*/, uLong /*size*/) {
  return 0;
}

ZPOS64_T ZCALLBACK TellPlace(voidpf /*opaque*/, voidpf stream) {
  return static_cast<ArchivePlace*>(stream)->at;
}

long ZCALLBACK SeekPlace(voidpf /*opaque*/, voidpf stream, ZPOS64_T offset, int origin) {
  auto* place = static_cast<ArchivePlace*>(stream);
  switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET:
      place->at = offset;
      return 0;
    case ZLIB_FILEFUNC_SEEK_CUR:
      place->at += offset;
      return 0;
    case ZLIB_FILEFUNC_SEEK_END:
      place->at = place->file->Size() + offset;
      return 0;
    default:
      return -1;
  }
}

int ZCALLBACK ClosePlace(voidpf /*opaque*/, voidpf stream) {
  delete static_cast<ArchivePlace*>(stream);
  return 0;
}

int ZCALLBACK PlaceError(voidpf /*opaque*/, voidpf stream) {
  return static_cast<ArchivePlace*>(stream)->failed ? 1 : 0;
}

struct ZipCloser {
  // unique_ptr skips this call for a null handle, so an archive that failed to open needs no
  // closing.
  void operator()(unzFile archive) const { unzClose(archive); }
};
using ZipArchive = std::unique_ptr<std::remove_pointer_t<unzFile>, ZipCloser>;

ZipArchive OpenArchive(const InputFile& file) {
  zlib_filefunc64_def functions{};
  functions.zopen64_file = OpenPlace;
  functions.zread_file = ReadPlace;
  functions.zwrite_file = WritePlace;
  functions.ztell64_file = TellPlace;
  functions.zseek64_file = SeekPlace;
  functions.zclose_file = ClosePlace;
  functions.zerror_file = PlaceError;
  functions.opaque =
      const_cast<InputFile*>(&file);  // NOLINT(cppcoreguidelines-pro-type-const-cast): read only
  return ZipArchive(unzOpen2_64("", &functions));
}

// minizip reads one entry at a time per archive handle, so each stream opens the archive afresh:
// the loader may hold two files of a feed open together.
class ZipStream final : public FeedFileStream {
 public:
  ZipStream(ZipArchive archive, std::shared_ptr<const InputFile> file)
      : archive_(std::move(archive)), file_(std::move(file)) {}
  ZipStream(const ZipStream&) = delete;
  ZipStream& operator=(const ZipStream&) = delete;
  ZipStream(ZipStream&&) = delete;
  ZipStream& operator=(ZipStream&&) = delete;
  ~ZipStream() override {
    if (!closed_) unzCloseCurrentFile(archive_.get());
  }
  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    if (closed_) return 0;
    const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(size, 1U << 30U));
    const int n = unzReadCurrentFile(archive_.get(), buffer, chunk);
    if (n < 0) {
      problem_ = "cannot be read: the archive is damaged there (" + std::to_string(n) + ")";
      return -1;
    }
    if (n == 0) {
      // The whole entry read: only now can its check be made.
      closed_ = true;
      if (unzCloseCurrentFile(archive_.get()) == UNZ_CRCERROR) {
        problem_ = "cannot be read: the archive is damaged (its CRC check of the file fails)";
        return -1;
      }
    }
    return n;
  }
  [[nodiscard]] std::string Problem() const override { return problem_; }

 private:
  ZipArchive archive_;
  std::shared_ptr<const InputFile> file_;  // the archive's file, open while it is read
  bool closed_ = false;
  std::string problem_;
};

// Entry names are matched exactly, as the archive spells them.
constexpr int kCaseSensitive = 1;
// Bit 0 of the general purpose flags: the entry is encrypted.
constexpr uLong kEncryptedFlag = 1U;

class ZipSource final : public FeedSource {
 public:
  ZipSource(std::string path, std::shared_ptr<const InputFile> file, ZipArchive archive, std::string prefix,
            const InputLimits& limits)
      : FeedSource(limits),
        path_(std::move(path)),
        file_(std::move(file)),
        archive_(std::move(archive)),
        prefix_(std::move(prefix)) {}
  [[nodiscard]] const std::string& Name() const override { return path_; }
  [[nodiscard]] bool Has(std::string_view file) const override {
    return unzLocateFile(archive_.get(), EntryName(file).c_str(), kCaseSensitive) == UNZ_OK;
  }

 protected:
  [[nodiscard]] std::variant<OpenedFile, InputProblem> OpenFile(std::string_view file) const override {
    const InputProblem unreadable{"cannot be read from the archive"};
    ZipArchive archive = OpenArchive(*file_);
    if (archive == nullptr) return unreadable;
    if (unzLocateFile(archive.get(), EntryName(file).c_str(), kCaseSensitive) != UNZ_OK) return unreadable;
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(archive.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
      return unreadable;
    if ((info.flag & kEncryptedFlag) != 0)
      return InputProblem{"is encrypted, and an encrypted file is not read"};
    if (unzOpenCurrentFile(archive.get()) != UNZ_OK) return unreadable;
    return OpenedFile{std::make_unique<ZipStream>(std::move(archive), file_), info.uncompressed_size};
  }

 private:
  // With the prefix "gtfs/", "stops.txt" becomes "gtfs/stops.txt".
  [[nodiscard]] std::string EntryName(std::string_view file) const { return prefix_ + std::string(file); }

  std::string path_;
  std::shared_ptr<const InputFile> file_;
  ZipArchive archive_;
  std::string prefix_;  // "" or "folder/" where the feed's files lie inside the archive
};

// Asks minizip twice: first for the length of the name alone, then for the name into a string of
// exactly that length. On failure the result is empty, which FeedPrefix passes over since it holds
// no slash.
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

// The first name the archive holds twice, or nothing: which of two copies is the feed's file is
// not known, so neither is read.
std::optional<std::string> TwiceHeld(unzFile archive) {
  std::set<std::string, std::less<>> names;
  for (int at = unzGoToFirstFile(archive); at == UNZ_OK; at = unzGoToNextFile(archive)) {
    std::string name = CurrentEntryName(archive);
    if (!names.insert(name).second) return name;
  }
  return std::nullopt;
}

// The folder inside the archive that holds stops.txt: none, or the one folder some publishers
// pack the files in.
std::string FeedPrefix(unzFile archive) {
  if (unzLocateFile(archive, "stops.txt", kCaseSensitive) == UNZ_OK) return "";
  for (int at = unzGoToFirstFile(archive); at == UNZ_OK; at = unzGoToNextFile(archive)) {
    const std::string name = CurrentEntryName(archive);
    const std::size_t slash = name.find('/');
    // The cut is at the first slash, so only one folder level matches: "gtfs/stops.txt" gives
    // "gtfs/", while "a/b/stops.txt" leaves "b/stops.txt" and is passed over.
    if (slash != std::string::npos && name.substr(slash + 1) == "stops.txt") return name.substr(0, slash + 1);
  }
  return "";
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
  // The month stays 0 from the initialiser, which is January as minizip counts.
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
  // The close stands first in the condition so that the entry is closed even when writing it
  // failed.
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

std::variant<std::unique_ptr<FeedFileStream>, InputProblem> FeedSource::Open(std::string_view file) const {
  auto opened = OpenFile(file);
  if (auto* problem = std::get_if<InputProblem>(&opened)) return std::move(*problem);
  OpenedFile& found = std::get<OpenedFile>(opened);
  if (found.size > limits_.feedFileBytes) return InputProblem{LimitedStream::FileTooLarge(limits_)};
  // A file read again counts once, as it was read the last time.
  std::uint64_t& given = readOf_[std::string(file)];
  bytesRead_ -= given;
  given = 0;
  if (found.size > limits_.feedBytes - std::min(bytesRead_, limits_.feedBytes))
    return InputProblem{LimitedStream::FeedTooLarge(limits_)};
  return std::make_unique<LimitedStream>(std::move(found.stream), limits_, given, bytesRead_);
}

std::unique_ptr<FeedSource> MemoryFeed(std::string name, FeedFiles files, const InputLimits& limits) {
  return std::make_unique<MemorySource>(std::move(name), std::move(files), limits);
}

bool LooksLikeFeed(const std::string& path) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) return true;
  // The length test keeps size() - 4 from wrapping round on short paths. Case matters: "feed.ZIP"
  // does not match.
  return path.size() >= 4 && path.compare(path.size() - 4, 4, ".zip") == 0;
}

std::variant<std::unique_ptr<FeedSource>, LoadError> OpenFeed(const std::string& path,
                                                              const InputLimits& limits) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) return std::make_unique<FolderSource>(path, limits);
  auto opened = InputFile::Open(path);
  if (auto* problem = std::get_if<InputProblem>(&opened))
    return LoadError{path, 0, 0, std::move(problem->message)};
  auto file = std::make_shared<const InputFile>(std::get<InputFile>(std::move(opened)));
  ZipArchive archive = OpenArchive(*file);
  if (archive == nullptr) return LoadError{path, 0, 0, "cannot be read as a .zip archive: Not a zip archive"};
  if (const std::optional<std::string> twice = TwiceHeld(archive.get())) {
    return LoadError{path, 0, 0, "holds " + *twice + " twice, and which one is the feed's is not known"};
  }
  std::string prefix = FeedPrefix(archive.get());
  return std::make_unique<ZipSource>(path, std::move(file), std::move(archive), std::move(prefix), limits);
}

std::variant<std::monostate, LoadError> WriteFeedZip(const std::string& path, const FeedFiles& files) {
  const std::optional<std::string> failed =
      ReplaceFile(path, [&files](const std::string& temporary) { return WriteArchive(temporary, files); });
  if (failed) return LoadError{path, 0, 0, "cannot be written: " + *failed};
  return std::monostate{};
}

}  // namespace velquon::gtfs
