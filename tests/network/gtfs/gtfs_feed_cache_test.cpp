// The cache of converted feeds: a current entry is read instead of the feed, a changed feed or a
// damaged entry is converted again, a cache that cannot be written still answers, and programs
// writing one entry at once leave a whole one.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "network/built_in_network.h"
#include "network/gtfs/feed_cache.h"
#include "network/gtfs/feed_export.h"
#include "network/gtfs/feed_source.h"
#include "network/loading/standard_loaders.h"

namespace velquon::gtfs {
namespace {

// A folder of its own for each test: ctest runs them side by side.
std::filesystem::path TestFolder() {
  const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  // The process's own, so that two runs of the tests at once never share a feed or a cache.
  std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / ("feed-cache-" + std::to_string(getpid()) + "-" + test);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// The built-in network as a feed, with one line fewer when shortened.
void WriteFeed(const std::filesystem::path& path, bool shortened = false) {
  NetworkDescription network = BuiltInNetwork();
  if (shortened) network.lines.pop_back();
  ASSERT_TRUE(std::holds_alternative<std::monostate>(WriteFeedZip(path.string(), ExportFeed(network))));
}

ImportedNetwork Read(const std::filesystem::path& feed, const std::filesystem::path& cache) {
  auto read = loading::ReadNetworkOrFeed(feed.string(), {}, cache);
  if (auto* error = std::get_if<LoadError>(&read)) {
    ADD_FAILURE() << ErrorLine(*error);
    return {};
  }
  return std::get<ImportedNetwork>(std::move(read));
}

ImportedNetwork Converted(const std::filesystem::path& feed) {
  return Read(feed, {});
}

std::string EntryText(const std::filesystem::path& cache, const std::string& key) {
  std::ifstream file(cache / (key + ".toml"), std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A network a conversion of the test feed never gives, to tell an entry's network from the feed's.
ImportedNetwork Marked(ImportedNetwork network) {
  network.network.name = "from the cache";
  network.warning = "the cache's warning";
  return network;
}

TEST(FeedCache, ASecondStartReadsTheEntryTheFirstWrote) {
  const std::filesystem::path folder = TestFolder();
  const std::filesystem::path feed = folder / "feed.zip";
  const std::filesystem::path cache = folder / "cache";
  WriteFeed(feed);
  const ImportedNetwork converted = Converted(feed);
  const ImportedNetwork first = Read(feed, cache);
  EXPECT_EQ(first.network, converted.network);
  EXPECT_EQ(first.warning, converted.warning);
  const std::optional<std::string> key = FeedCacheKey(feed.string(), {});
  ASSERT_TRUE(key);
  const std::optional<ImportedNetwork> entry = ReadCachedFeed(cache, *key);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->network, converted.network);
  EXPECT_EQ(entry->warning, converted.warning);
  // What the second start gives is the entry's, not a new conversion.
  ASSERT_TRUE(WriteCachedFeed(cache, *key, Marked(converted)));
  EXPECT_EQ(Read(feed, cache).network.name, "from the cache");
  EXPECT_EQ(Read(feed, cache).warning, "the cache's warning");
}

TEST(FeedCache, TheKeyFollowsTheContentAndTheOptions) {
  const std::filesystem::path folder = TestFolder();
  const std::filesystem::path feed = folder / "feed.zip";
  WriteFeed(feed);
  const std::optional<std::string> key = FeedCacheKey(feed.string(), {});
  ASSERT_TRUE(key);
  EXPECT_EQ(FeedCacheKey(feed.string(), {}), key);
  ImportOptions metroOnly;
  metroOnly.routeTypes = {1};
  EXPECT_NE(FeedCacheKey(feed.string(), metroOnly), key);
  WriteFeed(feed, true);
  EXPECT_NE(FeedCacheKey(feed.string(), {}), key);
  EXPECT_FALSE(FeedCacheKey((folder / "no such feed.zip").string(), {}));
}

TEST(FeedCache, AChangedFeedIsConvertedAgainEvenWithItsOldTimes) {
  const std::filesystem::path folder = TestFolder();
  const std::filesystem::path feed = folder / "feed.zip";
  const std::filesystem::path cache = folder / "cache";
  WriteFeed(feed);
  // Times two seconds past, so that the start notes them and trusts the note next time.
  const auto old = std::filesystem::last_write_time(feed) - std::chrono::seconds(10);
  std::filesystem::last_write_time(feed, old);
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  const std::size_t lines = Read(feed, cache).network.lines.size();
  EXPECT_EQ(Read(feed, cache).network.lines.size(), lines);
  bool noted = false;
  for (const auto& file : std::filesystem::directory_iterator(cache))
    noted |= file.path().extension() == ".note";
  EXPECT_TRUE(noted);
  // Rewritten with the same modification time, and read once the note would trust it: its
  // change time, inode and size still differ from the note's.
  WriteFeed(feed, true);
  std::filesystem::last_write_time(feed, old);
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  EXPECT_EQ(Read(feed, cache).network, Converted(feed).network);
  EXPECT_EQ(Read(feed, cache).network.lines.size(), lines - 1);
  // The earlier version's entry is gone with it.
  std::size_t entries = 0;
  for (const auto& file : std::filesystem::directory_iterator(cache))
    entries += file.path().extension() == ".toml";
  EXPECT_EQ(entries, 1U);
}

TEST(FeedCache, ADamagedEntryIsIgnoredAndWrittenAgain) {
  const std::filesystem::path folder = TestFolder();
  const std::filesystem::path feed = folder / "feed.zip";
  const std::filesystem::path cache = folder / "cache";
  WriteFeed(feed);
  const ImportedNetwork converted = Converted(feed);
  const std::string key = FeedCacheKey(feed.string(), {}).value();
  ASSERT_TRUE(WriteCachedFeed(cache, key, Marked(converted)));
  const std::string whole = EntryText(cache, key);
  const std::size_t lastLine = whole.rfind('\n', whole.size() - 2) + 1;
  std::string flipped = whole;
  flipped[whole.size() / 2] ^= 0x01;
  std::string otherDigest = whole;
  otherDigest[whole.find('\n') + 1] = otherDigest[whole.find('\n') + 1] == '0' ? '1' : '0';
  const struct {
    const char* what;
    std::string text;
  } damages[] = {
      {"empty", ""},
      {"the header only", whole.substr(0, whole.find('\n') + 1)},
      {"cut at a line's end", whole.substr(0, lastLine)},
      {"cut in a line", whole.substr(0, whole.size() / 3)},
      {"one bit changed", flipped},
      {"another digest", otherDigest},
      {"not an entry", "[network]\nname = \"x\"\n"},
  };
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.what);
    {
      std::ofstream file(cache / (key + ".toml"), std::ios::binary | std::ios::trunc);
      file << damage.text;
    }
    EXPECT_FALSE(ReadCachedFeed(cache, key));
    const ImportedNetwork read = Read(feed, cache);
    EXPECT_EQ(read.network, converted.network);
    EXPECT_EQ(read.warning, converted.warning);
    // Written again whole: the next start reads it.
    const std::optional<ImportedNetwork> again = ReadCachedFeed(cache, key);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->network, converted.network);
  }
}

TEST(FeedCache, ACacheThatCannotBeWrittenStillAnswers) {
  const std::filesystem::path folder = TestFolder();
  const std::filesystem::path feed = folder / "feed.zip";
  WriteFeed(feed);
  const ImportedNetwork converted = Converted(feed);
  // A file where the folder would be, and a folder inside it: neither can be made.
  const std::filesystem::path notAFolder = folder / "cache";
  std::ofstream(notAFolder) << "a file\n";
  for (const std::filesystem::path& cache : {notAFolder, notAFolder / "velquon"}) {
    SCOPED_TRACE(cache.string());
    EXPECT_EQ(Read(feed, cache).network, converted.network);
    EXPECT_EQ(Read(feed, cache).warning, converted.warning);
    EXPECT_FALSE(WriteCachedFeed(cache, FeedCacheKey(feed.string(), {}).value(), converted));
  }
}

TEST(FeedCache, WritersAtOnceLeaveOneWholeEntry) {
  const std::filesystem::path folder = TestFolder();
  const std::filesystem::path feed = folder / "feed.zip";
  const std::filesystem::path cache = folder / "cache";
  WriteFeed(feed);
  const ImportedNetwork converted = Converted(feed);
  const std::string key = FeedCacheKey(feed.string(), {}).value();
  const ImportedNetwork marked = Marked(converted);
  // Four writers of two different networks under one key, and a reader that must only ever see
  // one of them whole.
  std::vector<std::thread> writers;
  writers.reserve(4);
  for (int w = 0; w < 4; ++w) {
    writers.emplace_back([&, w] {
      for (int i = 0; i < 15; ++i) WriteCachedFeed(cache, key, w % 2 == 0 ? converted : marked);
    });
  }
  for (int i = 0; i < 60; ++i) {
    const std::optional<ImportedNetwork> entry = ReadCachedFeed(cache, key);
    if (!entry) continue;
    EXPECT_TRUE(entry->network == converted.network || entry->network == marked.network);
  }
  for (std::thread& writer : writers) writer.join();
  const std::optional<ImportedNetwork> last = ReadCachedFeed(cache, key);
  ASSERT_TRUE(last);
  EXPECT_TRUE(last->network == converted.network || last->network == marked.network);
  // No writer's own file is left behind.
  for (const auto& file : std::filesystem::directory_iterator(cache))
    EXPECT_NE(file.path().extension(), ".part") << file.path();
}

TEST(FeedCache, TheFolderFollowsTheEnvironment) {
  const auto value = [](const char* name) -> std::optional<std::string> {
    const char* set = std::getenv(name);
    return set == nullptr ? std::nullopt : std::optional<std::string>(set);
  };
  const std::optional<std::string> xdg = value("XDG_CACHE_HOME");
  const std::optional<std::string> home = value("HOME");
  const std::optional<std::string> setting = value("VELQUON_FEED_CACHE");
  const struct {
    const char* xdg;
    const char* home;
    const char* setting;
    const char* folder;
  } cases[] = {
      {"/var/cache/rider", "/home/rider", nullptr, "/var/cache/rider/velquon"},
      {nullptr, "/home/rider", nullptr, "/home/rider/.cache/velquon"},
      {"relative/cache", "/home/rider", nullptr, "/home/rider/.cache/velquon"},
      {"/var/cache/rider", "/home/rider", "off", ""},
      {"/var/cache/rider", "/home/rider", "on", "/var/cache/rider/velquon"},
      {nullptr, nullptr, nullptr, ""},
  };
  const auto put = [](const char* name, const char* to) {
    if (to == nullptr) {
      unsetenv(name);
    } else {
      setenv(name, to, 1);
    }
  };
  for (const auto& c : cases) {
    put("XDG_CACHE_HOME", c.xdg);
    put("HOME", c.home);
    put("VELQUON_FEED_CACHE", c.setting);
    EXPECT_EQ(FeedCacheFolder().string(), c.folder)
        << (c.xdg ? c.xdg : "-") << ' ' << (c.home ? c.home : "-") << ' ' << (c.setting ? c.setting : "-");
  }
  put("XDG_CACHE_HOME", xdg ? xdg->c_str() : nullptr);
  put("HOME", home ? home->c_str() : nullptr);
  put("VELQUON_FEED_CACHE", setting ? setting->c_str() : nullptr);
}

}  // namespace
}  // namespace velquon::gtfs
