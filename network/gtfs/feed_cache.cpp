#include "network/gtfs/feed_cache.h"

#include <elf.h>
#include <link.h>
#include <sys/stat.h>
#include <xxhash.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <random>
#include <string_view>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "network/gtfs/timetable_file.h"
#include "network/gtfs/timetable_import.h"
#include "network/network_file.h"

namespace velquon::gtfs {

namespace {

// The first line of every entry; a new number whenever what an entry holds changes shape.
constexpr std::string_view kEntryHeader = "velquon feed cache 2\n";
constexpr std::size_t kDigestHexSize = 32;
constexpr std::size_t kReadPiece = std::size_t{1} << 20U;

// A 128-bit XXH3 digest made piece by piece: a key no two feeds share by chance, worked out at
// the speed the feed is read.
class Digest {
 public:
  Digest() : state_(XXH3_createState(), &XXH3_freeState) {
    ok_ = state_ != nullptr && XXH3_128bits_reset(state_.get()) == XXH_OK;
  }

  void Add(std::string_view bytes) {
    ok_ = ok_ && XXH3_128bits_update(state_.get(), bytes.data(), bytes.size()) == XXH_OK;
  }

  // A text with its length in front, so that no two lists of fields digest alike.
  void AddField(std::string_view text) {
    Add(std::to_string(text.size()));
    Add(":");
    Add(text);
  }

  // The bytes of the file, with their number behind them; false when it cannot be read whole.
  bool AddFile(const std::filesystem::path& file) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::fopen(file.c_str(), "rb"),
                                                                 &std::fclose);
    if (stream == nullptr) return false;
    std::vector<char> piece(kReadPiece);
    std::size_t total = 0;
    for (;;) {
      const std::size_t read = std::fread(piece.data(), 1, piece.size(), stream.get());
      Add({piece.data(), read});
      total += read;
      if (read < piece.size()) break;
    }
    if (std::ferror(stream.get()) != 0) return false;
    AddField(std::to_string(total));
    return true;
  }

  // The digest in 32 lower-case hex digits; empty when the library failed on the way.
  std::string Hex() {
    if (!ok_) return {};
    const XXH128_hash_t digest = XXH3_128bits_digest(state_.get());
    static constexpr std::string_view kDigits = "0123456789abcdef";
    std::string hex;
    for (const XXH64_hash_t half : {digest.high64, digest.low64}) {
      for (int shift = 60; shift >= 0; shift -= 4)
        hex += kDigits[(half >> static_cast<unsigned>(shift)) & 0xFU];
    }
    return hex;
  }

 private:
  std::unique_ptr<XXH3_state_t, XXH_errorcode (*)(XXH3_state_t*)> state_;
  bool ok_ = false;
};

std::string DigestOf(std::string_view text) {
  Digest digest;
  digest.Add(text);
  return digest.Hex();
}

// What the conversion depends on besides the feed's bytes.
// The GNU build id the linker writes into the running program, a digest of its code: another
// build of the same version (one whose conversion may differ) never takes this one's entries.
// Empty for a program linked without one; the version alone then keys the build.
const std::string& ProgramBuildId() {
  static const std::string id = [] {
    std::string found;
    // The first object dl_iterate_phdr reports is the program itself.
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) -> int {
          for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
            const ElfW(Phdr)& header = info->dlpi_phdr[i];
            if (header.p_type != PT_NOTE) continue;
            // The loader gives where the program lies as a number: the notes are at that address.
            // NOLINTNEXTLINE(performance-no-int-to-ptr)
            const char* at = reinterpret_cast<const char*>(info->dlpi_addr + header.p_vaddr);
            const char* const end = at + header.p_memsz;
            while (at + sizeof(ElfW(Nhdr)) <= end) {
              ElfW(Nhdr) note{};
              std::memcpy(&note, at, sizeof note);
              const char* const name = at + sizeof note;
              const char* const description = name + ((note.n_namesz + 3U) & ~3U);
              if (description + note.n_descsz > end) break;
              if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
                static_cast<std::string*>(out)->assign(description, note.n_descsz);
                return 1;
              }
              at = description + ((note.n_descsz + 3U) & ~3U);
            }
          }
          return 1;
        },
        &found);
    return found;
  }();
  return id;
}

void AddSettings(Digest& digest, const std::string& path, const ImportOptions& options) {
  digest.Add(kEntryHeader);
  digest.AddField(VELQUON_VERSION);
  digest.AddField(ProgramBuildId());
  digest.AddField(path);
  for (const std::int32_t type : options.routeTypes) digest.AddField(std::to_string(type));
  digest.AddField(std::to_string(options.mapWidth) + 'x' + std::to_string(options.mapHeight));
}

// The files a feed's content is: the archive, or a folder's regular files at its top level (those
// the import reads) in name order; nothing when the folder cannot be listed.
std::optional<std::vector<std::filesystem::path>> FilesOfFeed(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_directory(path, error)) return std::vector<std::filesystem::path>{path};
  std::vector<std::filesystem::path> files;
  for (std::filesystem::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file(error)) files.push_back(it->path());
  }
  if (error) return std::nullopt;
  std::sort(files.begin(), files.end());
  return files;
}

std::string SettingsHex(const std::string& path, const ImportOptions& options) {
  Digest settings;
  AddSettings(settings, path, options);
  return settings.Hex();
}

// Writes the text to a name no other program writes to and renames it into place, so that
// whichever program renames last leaves one whole file; false when it could not.
bool WriteWhole(const std::filesystem::path& target, std::string_view text) {
  std::error_code error;
  std::random_device random;
  const std::filesystem::path temporary =
      target.parent_path() / ('.' + target.filename().string() + '.' + std::to_string(random()) +
                              std::to_string(random()) + ".part");
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) {
      std::filesystem::remove(temporary, error);
      return false;
    }
  }
  std::filesystem::rename(temporary, target, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

// The files' size, times, inode and device, a line each; nothing when one cannot be read, or when
// one changed less than two seconds ago (a change within the clock's step would not show).
std::optional<std::string> StampOf(const std::vector<std::filesystem::path>& files) {
  std::string stamp;
  const std::time_t now = std::time(nullptr);
  for (const std::filesystem::path& file : files) {
    struct stat facts {};
    if (::stat(file.c_str(), &facts) != 0) return std::nullopt;
    if (facts.st_ctim.tv_sec + 2 > now || facts.st_mtim.tv_sec + 2 > now) return std::nullopt;
    for (const long long value :
         {static_cast<long long>(facts.st_size), static_cast<long long>(facts.st_mtim.tv_sec),
          static_cast<long long>(facts.st_mtim.tv_nsec), static_cast<long long>(facts.st_ctim.tv_sec),
          static_cast<long long>(facts.st_ctim.tv_nsec), static_cast<long long>(facts.st_ino),
          static_cast<long long>(facts.st_dev)})
      stamp.append(std::to_string(value)).append(1, ' ');
    stamp.append(file.filename().string()).append(1, '\n');
  }
  return stamp;
}

std::filesystem::path EntryPath(const std::filesystem::path& folder, const std::string& key) {
  return folder / (key + ".toml");
}

std::string_view SettingsPart(std::string_view key) {
  return key.substr(0, key.find('-') + 1);
}

// Entries for the same feed path and options as key, but other content: an earlier version of the
// feed, which no start asks for again.
void RemoveEarlierEntries(const std::filesystem::path& folder, const std::string& key) {
  std::error_code error;
  const std::string_view settings = SettingsPart(key);
  std::vector<std::filesystem::path> earlier;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    // The entry's network and its timetable stay.
    if (name.starts_with(settings) && !name.starts_with(key + '.')) earlier.push_back(it->path());
  }
  for (const std::filesystem::path& entry : earlier) std::filesystem::remove(entry, error);
}

}  // namespace

std::filesystem::path FeedCacheFolder() {
  const char* setting = std::getenv("VELQUON_FEED_CACHE");
  if (setting != nullptr && std::string_view(setting) == "off") return {};
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg != nullptr && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / "velquon";
  const char* home = std::getenv("HOME");
  if (home != nullptr && std::filesystem::path(home).is_absolute())
    return std::filesystem::path(home) / ".cache" / "velquon";
  return {};
}

std::optional<std::string> FeedCacheKey(const std::string& path, const ImportOptions& options) {
  const std::optional<std::vector<std::filesystem::path>> files = FilesOfFeed(path);
  if (!files) return std::nullopt;
  Digest whole;
  AddSettings(whole, path, options);
  const bool folder = files->size() != 1 || files->front() != std::filesystem::path(path);
  for (const std::filesystem::path& file : *files) {
    if (folder) whole.AddField(file.filename().string());
    if (!whole.AddFile(file)) return std::nullopt;
  }
  const std::string settingsHex = SettingsHex(path, options);
  const std::string wholeHex = whole.Hex();
  if (settingsHex.empty() || wholeHex.empty()) return std::nullopt;
  return settingsHex + '-' + wholeHex;
}

std::optional<std::string> NotedFeedCacheKey(const std::filesystem::path& folder, const std::string& path,
                                             const ImportOptions& options) {
  const std::optional<std::vector<std::filesystem::path>> files = FilesOfFeed(path);
  if (!files) return std::nullopt;
  const std::optional<std::string> stamp = StampOf(*files);
  const std::filesystem::path note = folder / (SettingsHex(path, options) + ".note");
  if (stamp) {
    // The note: the key on its first line, the stamp it was worked out at after it.
    std::ifstream file(note, std::ios::binary);
    const std::string noted{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const std::size_t keyEnd = noted.find('\n');
    if (keyEnd != std::string::npos && std::string_view(noted).substr(keyEnd + 1) == *stamp)
      return noted.substr(0, keyEnd);
  }
  std::optional<std::string> key = FeedCacheKey(path, options);
  if (key && stamp) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error) WriteWhole(note, *key + '\n' + *stamp);
  }
  return key;
}

std::optional<ImportedNetwork> ReadCachedFeed(const std::filesystem::path& folder, const std::string& key) {
  std::ifstream file(EntryPath(folder, key), std::ios::binary);
  if (!file) return std::nullopt;
  std::string entry{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (file.bad()) return std::nullopt;
  // The header, the digest of the rest on a line of its own, the warning line, the network file.
  if (!entry.starts_with(kEntryHeader)) return std::nullopt;
  const std::string_view rest = std::string_view(entry).substr(kEntryHeader.size());
  if (rest.size() < kDigestHexSize + 1 || rest[kDigestHexSize] != '\n') return std::nullopt;
  const std::string_view body = rest.substr(kDigestHexSize + 1);
  if (DigestOf(body) != rest.substr(0, kDigestHexSize)) return std::nullopt;
  const std::size_t warningEnd = body.find('\n');
  if (warningEnd == std::string_view::npos) return std::nullopt;
  auto parsed = ParseNetworkFile(body.substr(warningEnd + 1), EntryPath(folder, key).string());
  auto* network = std::get_if<NetworkDescription>(&parsed);
  if (network == nullptr) return std::nullopt;
  return ImportedNetwork{std::move(*network), std::string(body.substr(0, warningEnd))};
}

bool WriteCachedFeed(const std::filesystem::path& folder, const std::string& key,
                     const ImportedNetwork& network) {
  // The warning is one line; an entry holds it as its first.
  if (network.warning.find('\n') != std::string::npos) return false;
  const std::string body = network.warning + '\n' + WriteNetworkFile(network.network);
  const std::string digest = DigestOf(body);
  if (digest.empty()) return false;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return false;
  if (!WriteWhole(EntryPath(folder, key), std::string(kEntryHeader) + digest + '\n' + body)) return false;
  RemoveEarlierEntries(folder, key);
  return true;
}

std::variant<Timetable, LoadError> ReadFeedTimetable(const std::filesystem::path& folder,
                                                     const std::string& path, const ImportOptions& options) {
  // Opened first, so that what no feed can be is refused before its bytes are read for the key.
  auto opened = OpenFeed(path, options.limits);
  if (auto* error = std::get_if<LoadError>(&opened)) return std::move(*error);
  const std::optional<std::string> key =
      folder.empty() ? std::nullopt : NotedFeedCacheKey(folder, path, options);
  const std::filesystem::path entry = folder / (key.value_or("") + ".timetable.bin");
  if (key) {
    auto cached = ReadTimetableFile(entry.string(), options.routeTypes, options.limits);
    if (auto* timetable = std::get_if<Timetable>(&cached)) return std::move(*timetable);
  }
  auto read = ReadTimetable(*std::get<std::unique_ptr<FeedSource>>(opened), options.routeTypes);
  if (key && std::holds_alternative<Timetable>(read)) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error && WriteWhole(entry, TimetableFileBytes(std::get<Timetable>(read), options.routeTypes)))
      RemoveEarlierEntries(folder, *key);
  }
  return read;
}

}  // namespace velquon::gtfs
