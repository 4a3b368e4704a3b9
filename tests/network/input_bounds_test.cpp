// Input that is too large, not a file, or a damaged archive: each gets one line saying what is
// wrong, before the costly reading. The archives are built here, byte by byte, so that each
// fault is exactly the one named; the limits are made small rather than the files large.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "network/gtfs/feed_import.h"
#include "network/gtfs/feed_source.h"
#include "network/input_file.h"
#include "network/loading/standard_loaders.h"

namespace velquon::gtfs {
namespace {

FeedFiles GoodFeed() {
  return FeedFiles{
      {"agency.txt", "agency_name,agency_url,agency_timezone\nMetro,https://m.invalid,Etc/UTC\n"},
      {"stops.txt", "stop_id,stop_name,stop_lat,stop_lon\nA,Alpha,0,0\nB,Bravo,0,0.01\n"},
      {"routes.txt", "route_id,route_short_name,route_type\nR,Red,1\n"},
      {"trips.txt", "route_id,service_id,trip_id\nR,d,t1\n"},
      {"stop_times.txt",
       "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
       "t1,08:00:00,08:00:00,A,1\nt1,08:02:00,08:02:00,B,2\n"}};
}

// One entry of a hand-made archive, stored without compression; the fields after the text spoil
// it on purpose.
struct Entry {
  std::string name;
  std::string text;
  bool encrypted = false;
  bool wrongCrc = false;
  std::int64_t declaredSize = -1;  // the uncompressed size the archive claims, -1 for the true one
};

// Lowest byte first, as ZIP numbers are stored, so Put32 turns 0x04034b50 into 50 4b 03 04. Bits
// above the sixteenth are dropped.
void Put16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value & 0xFFU);
  out += static_cast<char>((value >> 8U) & 0xFFU);
}

void Put32(std::string& out, std::uint32_t value) {
  Put16(out, value & 0xFFFFU);
  Put16(out, value >> 16U);
}

// Writes the headers and texts into the archive while gathering the central directory apart, to be
// added behind them. An entry's faults go into both of its headers alike, so a reader meets them
// whichever header it goes by.
std::string ZipOf(const std::vector<Entry>& entries) {
  std::string archive;
  std::string directory;
  for (const Entry& e : entries) {
    // Taken before the header is written, for the directory has to point at the start of the local
    // header. After a first entry agency.txt of 71 bytes the next offset is 30 + 10 + 71 = 111:
    // the fixed header, the name and the text.
    const auto offset = static_cast<std::uint32_t>(archive.size());
    std::uint32_t crc =
        crc32(0, reinterpret_cast<const Bytef*>(e.text.data()), static_cast<uInt>(e.text.size()));
    // XOR with a value that is not zero changes any checksum, so the stored one cannot match the
    // text by chance.
    if (e.wrongCrc) crc ^= 0x5A5A5A5AU;
    const auto size = static_cast<std::uint32_t>(e.text.size());
    // Any negative size means the true one. A claim replaces the uncompressed size alone, while
    // the checksum and the stored size still describe the whole text.
    const auto declared = e.declaredSize < 0 ? size : static_cast<std::uint32_t>(e.declaredSize);
    const std::uint32_t flags = e.encrypted ? 1U : 0U;
    const auto header = [&](std::string& out, bool central) {
      Put32(out, central ? 0x02014b50U : 0x04034b50U);
      if (central) Put16(out, 20);  // made by
      Put16(out, 20);               // version needed
      Put16(out, flags);
      Put16(out, 0);  // stored
      Put16(out, 0);  // time
      Put16(out, 0x21);
      Put32(out, crc);
      Put32(out, size);
      Put32(out, declared);
      Put16(out, static_cast<std::uint32_t>(e.name.size()));
      Put16(out, 0);  // extra
      if (central) {
        Put16(out, 0);  // comment
        Put16(out, 0);  // disk
        Put16(out, 0);  // internal attributes
        Put32(out, 0);  // external attributes
        Put32(out, offset);
      }
      out += e.name;
    };
    header(archive, false);
    archive += e.text;
    header(directory, true);
  }
  const auto directoryAt = static_cast<std::uint32_t>(archive.size());
  archive += directory;
  // The closing record, from which a reader finds the directory. The entry count stands in it
  // twice, for this disk and for the whole archive.
  Put32(archive, 0x06054b50U);
  Put16(archive, 0);
  Put16(archive, 0);
  Put16(archive, static_cast<std::uint32_t>(entries.size()));
  Put16(archive, static_cast<std::uint32_t>(entries.size()));
  Put32(archive, static_cast<std::uint32_t>(directory.size()));
  Put32(archive, directoryAt);
  Put16(archive, 0);
  return archive;
}

std::vector<Entry> GoodEntries() {
  std::vector<Entry> entries;
  for (const auto& [name, text] : GoodFeed()) entries.push_back(Entry{name, text});
  return entries;
}

// Adds an empty entry when the name is new, which is how shapes.txt, no part of the good feed,
// gets in. The reference holds until the vector grows, so the callers use it at once and do not
// keep it.
Entry& Named(std::vector<Entry>& entries, const std::string& name) {
  for (Entry& e : entries) {
    if (e.name == name) return e;
  }
  return entries.emplace_back(Entry{name, ""});
}

std::filesystem::path Temporary(const std::string& name) {
  return std::filesystem::path(::testing::TempDir()) / ("input-bounds-" + name);
}

// The one line the feed at path gets, "" when it imports.
std::string LineFor(const std::string& path, const InputLimits& limits = {}) {
  ImportOptions options;
  options.limits = limits;
  const auto read = loading::ReadNetworkOrFeed(path, options);
  if (const auto* error = std::get_if<LoadError>(&read)) return ErrorLine(*error);
  return "";
}

// The name serves both as the test's name and in the archive's file name, so it must be unique and
// made of letters, digits and underscores. As spoil is a plain function pointer, its lambdas can
// capture nothing.
struct BadArchive {
  const char* name;
  void (*spoil)(std::vector<Entry>&, InputLimits&);
  std::string line;  // after the archive's path; empty for none
};

class BadArchiveTable : public ::testing::TestWithParam<BadArchive> {};

TEST_P(BadArchiveTable, GetsOneLine) {
  std::vector<Entry> entries = GoodEntries();
  InputLimits limits;
  GetParam().spoil(entries, limits);
  const std::filesystem::path path = Temporary(std::string(GetParam().name) + ".zip");
  // The unnamed stream closes at the end of this statement, so the archive is written out before
  // it is read.
  std::ofstream(path, std::ios::binary) << ZipOf(entries);
  EXPECT_EQ(LineFor(path.string(), limits), GetParam().line.empty() ? "" : path.string() + GetParam().line);
}

// The limit rows follow from the good feed's sizes. With 200 bytes for the feed, agency.txt,
// stops.txt and routes.txt come to 71 + 63 + 45 = 179, and the 35 of trips.txt make 214, so
// trips.txt is named. With one row allowed, agency.txt has one and passes, and stops.txt has two.
INSTANTIATE_TEST_SUITE_P(
    Archives, BadArchiveTable,
    ::testing::Values(
        BadArchive{"good", [](std::vector<Entry>&, InputLimits&) {}, ""},
        BadArchive{"crc_mismatch",
                   [](std::vector<Entry>& e, InputLimits&) { Named(e, "stops.txt").wrongCrc = true; },
                   "/stops.txt: cannot be read: the archive is damaged (its CRC check of the file fails)"},
        BadArchive{"size_claimed_short",
                   [](std::vector<Entry>& e, InputLimits&) { Named(e, "routes.txt").declaredSize = 20; },
                   "/routes.txt: cannot be read: the archive is damaged (its CRC check of the file fails)"},
        BadArchive{"held_twice",
                   [](std::vector<Entry>& e, InputLimits&) {
                     // Pushed rather than changed through Named, which would give back the
                     // stops.txt already there.
                     e.push_back(Entry{"stops.txt", "stop_id,stop_name,stop_lat,stop_lon\nZ,Zulu,0,0\n"});
                   },
                   ": holds stops.txt twice, and which one is the feed's is not known"},
        BadArchive{"encrypted",
                   [](std::vector<Entry>& e, InputLimits&) { Named(e, "stops.txt").encrypted = true; },
                   "/stops.txt: is encrypted, and an encrypted file is not read"},
        BadArchive{"claims_more_than_a_file_may_hold",
                   [](std::vector<Entry>& e, InputLimits& limits) {
                     // The text itself has 108 bytes, so only the claimed 1001 can be over the
                     // limit.
                     limits.feedFileBytes = 1000;
                     Named(e, "stop_times.txt").declaredSize = 1001;
                   },
                   "/stop_times.txt: is larger than 1000 bytes, the most a file of a feed may be"},
        BadArchive{"file_over_its_limit",
                   [](std::vector<Entry>&, InputLimits& limits) { limits.feedFileBytes = 64; },
                   "/agency.txt: is larger than 64 bytes, the most a file of a feed may be"},
        BadArchive{"feed_over_its_limit",
                   [](std::vector<Entry>&, InputLimits& limits) { limits.feedBytes = 200; },
                   "/trips.txt: takes the feed past 200 bytes, the most its files may be together"},
        BadArchive{"too_many_rows", [](std::vector<Entry>&, InputLimits& limits) { limits.feedRows = 1; },
                   "/stops.txt: has more than 1 row, the most a file of a feed may have"},
        BadArchive{"row_too_long",
                   [](std::vector<Entry>& e, InputLimits& limits) {
                     limits.feedRowBytes = 1024;
                     Named(e, "stops.txt").text += "C," + std::string(2000, 'c') + ",0,0.02\n";
                   },
                   "/stops.txt:4: has a row longer than 1 KiB, the most a row may be"},
        BadArchive{
            "too_many_shape_points",
            [](std::vector<Entry>& e, InputLimits& limits) {
              limits.feedShapePoints = 2;
              Named(e, "trips.txt").text = "route_id,service_id,trip_id,shape_id\nR,d,t1,sh\n";
              Named(e, "shapes.txt").text =
                  "shape_id,shape_pt_lat,shape_pt_lon,shape_pt_sequence\nsh,0,0,1\nother,0,0,1\n"
                  "sh,0,0.005,2\nsh,0,0.01,3\n";
            },
            "/shapes.txt:5: the shapes the lines are drawn along have more than 2 points, the most that "
            "are read"},
        BadArchive{"no_feed_inside",
                   [](std::vector<Entry>& e, InputLimits&) {
                     e = {Entry{"readme.txt", "a feed\n"}};
                   },
                   "/agency.txt: is missing, and a feed needs it"}),
    [](const ::testing::TestParamInfo<BadArchive>& info) { return std::string(info.param.name); });

// What is not a regular file is refused when it is named, without waiting on it.
TEST(InputFiles, APipeADeviceAFolderOrNothingIsSaidAtOnce) {
  const std::filesystem::path pipe = Temporary("pipe.zip");
  const std::filesystem::path pipeNetwork = Temporary("pipe.toml");
  // mkfifo fails when the path exists, and an earlier run leaves its pipes behind.
  std::filesystem::remove(pipe);
  std::filesystem::remove(pipeNetwork);
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(pipeNetwork.c_str(), 0600), 0);
  // Nothing opens the other end of these pipes, so a loader that opened one for plain reading
  // would wait without end, and the test would hang rather than fail.
  EXPECT_EQ(LineFor(pipe.string()), pipe.string() + ": cannot be read: it is a named pipe, not a file");
  EXPECT_EQ(LineFor(pipeNetwork.string()),
            pipeNetwork.string() + ": cannot be read: it is a named pipe, not a file");
  EXPECT_EQ(LineFor("/dev/zero"), "/dev/zero: cannot be read: it is a device, not a file");
  EXPECT_EQ(LineFor("/dev/null.zip"), "/dev/null.zip: cannot be read: no such file");
  const std::filesystem::path missing = Temporary("missing.toml");
  EXPECT_EQ(LineFor(missing.string()), missing.string() + ": cannot be read: no such file");

  // In a feed's folder, each file is checked so too.
  const std::filesystem::path folder = Temporary("folder-feed");
  // The test ends with trips.txt as a pipe, and opening that for writing on the next run would
  // wait for a reader, so the old folder goes first.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  for (const auto& [name, text] : GoodFeed()) std::ofstream(folder / name) << text;
  EXPECT_EQ(LineFor(folder.string()), "");
  std::filesystem::remove(folder / "trips.txt");
  std::filesystem::create_directory(folder / "trips.txt");
  EXPECT_EQ(LineFor(folder.string()), folder.string() + "/trips.txt: cannot be read: it is a folder");
  std::filesystem::remove(folder / "trips.txt");
  ASSERT_EQ(mkfifo((folder / "trips.txt").c_str(), 0600), 0);
  EXPECT_EQ(LineFor(folder.string()),
            folder.string() + "/trips.txt: cannot be read: it is a named pipe, not a file");
}

TEST(InputFiles, AFileThatMayNotBeReadSaysSo) {
  // Root passes the permission check, so the file would be read and the expected line would not
  // come.
  if (geteuid() == 0) GTEST_SKIP() << "every file may be read by root";
  const std::filesystem::path locked = Temporary("locked.toml");
  std::ofstream(locked) << "format = 1\n";
  std::filesystem::permissions(locked, std::filesystem::perms::none);
  EXPECT_EQ(LineFor(locked.string()), locked.string() + ": cannot be read: permission denied");
}

TEST(InputFiles, ANetworkFileOverItsLimitIsNotRead) {
  const std::filesystem::path path = Temporary("large.toml");
  std::ofstream(path) << std::string(2048, '#');
  InputLimits limits;
  limits.networkFileBytes = 2047;
  EXPECT_EQ(LineFor(path.string(), limits),
            path.string() + ": is larger than 2047 bytes, the most a network file may be");
  // A limit equal to the file's 2048 bytes lets it through, so the limit is the largest size
  // allowed. The file is then read, and the complaint is about the format, which a text of # signs
  // does not give.
  limits.networkFileBytes = 2048;
  EXPECT_NE(LineFor(path.string(), limits).find("format"), std::string::npos);
}

// A trip calling at more stations than the model numbers is refused before the stations are laid
// out on the map, the import's slowest step for a network that size.
TEST(InputFiles, MoreStationsThanTheModelNumbersAreRefusedBeforeTheMap) {
  FeedFiles files = GoodFeed();
  std::string stops = "stop_id,stop_name,stop_lat,stop_lon\n";
  std::string times = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n";
  // The stops lie 0.0001 degrees apart, which the six decimals of to_string keep distinct, so no
  // two share a place.
  for (int i = 0; i < 40000; ++i) {
    stops += "s" + std::to_string(i) + ",S" + std::to_string(i) + ",0," + std::to_string(i * 0.0001) + "\n";
    times += "t1,08:00:00,08:00:00,s" + std::to_string(i) + "," + std::to_string(i) + "\n";
  }
  files["stops.txt"] = stops;
  files["stop_times.txt"] = times;
  const auto imported = ImportFeed(*MemoryFeed("feed", std::move(files)));
  ASSERT_TRUE(std::holds_alternative<LoadError>(imported));
  // Stations are counted from 0, so station.32767 is the 32768th, the first past the most allowed.
  EXPECT_EQ(ErrorLine(std::get<LoadError>(imported)),
            "feed: makes no network: station.32767: more than 32767 stations");
}

// The largest unit that divides the number evenly is used: 16 << 20 is whole in KiB too but is
// said in MiB, and 1000 is no whole KiB and stays in bytes.
TEST(InputFiles, LimitsAreSaidInWholeUnits) {
  EXPECT_EQ(LimitText(std::uint64_t{1} << 30U), "1 GiB");
  EXPECT_EQ(LimitText(std::uint64_t{16} << 20U), "16 MiB");
  EXPECT_EQ(LimitText(1024), "1 KiB");
  EXPECT_EQ(LimitText(1000), "1000 bytes");
}

}  // namespace
}  // namespace velquon::gtfs
