#include "network/gtfs/feed_source.h"

#include <zip.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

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
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipArchive = std::unique_ptr<zip_t, ZipCloser>;

class ZipStream final : public FeedFileStream {
 public:
  explicit ZipStream(zip_file_t* file) : file_(file) {}
  ZipStream(const ZipStream&) = delete;
  ZipStream& operator=(const ZipStream&) = delete;
  ZipStream(ZipStream&&) = delete;
  ZipStream& operator=(ZipStream&&) = delete;
  ~ZipStream() override { zip_fclose(file_); }
  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    const zip_int64_t n = zip_fread(file_, buffer, size);
    return n < 0 ? -1 : static_cast<std::ptrdiff_t>(n);
  }

 private:
  zip_file_t* file_;
};

class ZipSource final : public FeedSource {
 public:
  ZipSource(std::string path, ZipArchive archive, std::string prefix)
      : path_(std::move(path)), archive_(std::move(archive)), prefix_(std::move(prefix)) {}
  [[nodiscard]] const std::string& Name() const override { return path_; }
  [[nodiscard]] bool Has(std::string_view file) const override { return Locate(file) >= 0; }
  [[nodiscard]] std::unique_ptr<FeedFileStream> Open(std::string_view file) const override {
    const zip_int64_t index = Locate(file);
    if (index < 0) return nullptr;
    zip_file_t* opened = zip_fopen_index(archive_.get(), static_cast<zip_uint64_t>(index), 0);
    if (opened == nullptr) return nullptr;
    return std::make_unique<ZipStream>(opened);
  }

 private:
  [[nodiscard]] zip_int64_t Locate(std::string_view file) const {
    const std::string name = prefix_ + std::string(file);
    return zip_name_locate(archive_.get(), name.c_str(), 0);
  }

  std::string path_;
  ZipArchive archive_;
  std::string prefix_;  // "" or "folder/" where the feed's files lie inside the archive
};

std::string ZipErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

// The folder inside the archive that holds stops.txt: none, or the one folder some publishers
// pack the files in.
std::string FeedPrefix(zip_t* archive) {
  if (zip_name_locate(archive, "stops.txt", 0) >= 0) return "";
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* entry = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
    if (entry == nullptr) continue;
    const std::string_view name(entry);
    const std::size_t slash = name.find('/');
    if (slash != std::string_view::npos && name.substr(slash + 1) == "stops.txt") {
      return std::string(name.substr(0, slash + 1));
    }
  }
  return "";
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
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (archive == nullptr) {
    return LoadError{path, 0, 0, "cannot be read as a .zip archive: " + ZipErrorText(code)};
  }
  ZipArchive owned(archive);
  std::string prefix = FeedPrefix(archive);
  return std::make_unique<ZipSource>(path, std::move(owned), std::move(prefix));
}

std::variant<std::monostate, LoadError> WriteFeedZip(const std::string& path, const FeedFiles& files) {
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (archive == nullptr) return LoadError{path, 0, 0, "cannot be written: " + ZipErrorText(code)};
  ZipArchive owned(archive);
  for (const auto& [name, text] : files) {
    zip_source_t* source = zip_source_buffer(archive, text.data(), text.size(), 0);
    if (source == nullptr ||
        zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
      if (source != nullptr) zip_source_free(source);
      return LoadError{path, 0, 0, "cannot be written: " + std::string(zip_strerror(archive))};
    }
  }
  // zip_close writes the archive and frees it; only on failure is it still ours to discard.
  if (zip_close(owned.get()) < 0) {
    return LoadError{path, 0, 0, "cannot be written: " + std::string(zip_strerror(owned.get()))};
  }
  (void)owned.release();
  return std::monostate{};
}

}  // namespace velquon::gtfs
