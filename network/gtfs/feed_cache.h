#pragma once
// A feed read once: the network a GTFS feed converts to, kept as a network file in the user's cache
// folder and read back on the next start instead of converting the feed again, and its timetable,
// kept beside it in the converted form (network/gtfs/timetable_file.h). An entry is named
// by a 128-bit XXH3 digest of everything the conversion depends on (the feed's bytes, the path it was
// named by, the import options, this program's version and build and the entry format), and holds a digest
// of its own text, so an entry that is stale, truncated or damaged is never used: it is converted
// again and written over. An entry is written to a file of its own and renamed into place, so two
// programs writing one entry at once leave one whole entry (the note of a key, below, likewise). A cache that
// cannot be read or written costs the conversion and nothing else.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "network/gtfs/feed_import.h"
#include "network/timetable.h"

namespace velquon::gtfs {

// The folder the cache is kept in: $XDG_CACHE_HOME/velquon, or ~/.cache/velquon when
// XDG_CACHE_HOME is unset or not an absolute path. Empty when VELQUON_FEED_CACHE is "off" (the
// tests' way to convert every time) or when neither folder can be named.
[[nodiscard]] std::filesystem::path FeedCacheFolder();

// The entry's name for the feed at path read with the options (two digests of 32 hex digits, of
// the path and options and of everything, between a hyphen), or nothing when the
// feed's files cannot all be read (the import then says why).
[[nodiscard]] std::optional<std::string> FeedCacheKey(const std::string& path, const ImportOptions& options);

// FeedCacheKey, read from the folder's note of it where the feed's files are as they were when it
// was last worked out: the same size, modification and change times, inode and device, every one
// of them (stat), the newest at least two seconds older than the note. Otherwise the digest is
// worked out from the bytes and noted for the next start. The note is what lets a start skip
// reading a large feed whole; the entry itself is still named by the content's digest.
[[nodiscard]] std::optional<std::string> NotedFeedCacheKey(const std::filesystem::path& folder,
                                                           const std::string& path,
                                                           const ImportOptions& options);

// The network of a whole, current entry; nothing for an entry that is missing, unreadable or not
// whole.
[[nodiscard]] std::optional<ImportedNetwork> ReadCachedFeed(const std::filesystem::path& folder,
                                                            const std::string& key);

// Keeps the network as the entry, replacing any entry of that key whole; false when it could not
// (the folder cannot be made or written), which the caller may ignore.
bool WriteCachedFeed(const std::filesystem::path& folder, const std::string& key,
                     const ImportedNetwork& network);

// The timetable of the feed at path for options.routeTypes: the entry's converted timetable
// (KEY.timetable.bin beside the network's entry, in the converted form, checked as any converted
// timetable is) where the folder holds a whole, current one; otherwise the feed's timetable read
// and kept there for the next start. An empty folder reads the feed; an entry that cannot be read
// or written costs the reading and nothing else.
[[nodiscard]] std::variant<Timetable, LoadError> ReadFeedTimetable(const std::filesystem::path& folder,
                                                                   const std::string& path,
                                                                   const ImportOptions& options);

}  // namespace velquon::gtfs
