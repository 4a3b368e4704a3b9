// A bounded fuzz of the formats: seeded mutations of a valid network file, of a small valid feed,
// as a folder and as an archive, and of a converted timetable, each read by velquon-route as a
// rider would give it. No case may crash or hang, and each is answered (status 0) or refused in
// one line (status 2).
// Each test runs for VELQUON_FUZZ_SECONDS (2 unless told), so a longer run is
//   VELQUON_FUZZ_SECONDS=600 ctest --preset default -R InputFuzz
// and a failing case is written where the message says, with the seed that made it.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "cli_run.h"
#include "network/built_in_network.h"
#include "network/gtfs/feed_source.h"
#include "network/gtfs/timetable_file.h"

namespace velquon::cli::testing {
namespace {

using Clock = std::chrono::steady_clock;

std::chrono::duration<double> FuzzDuration() {
  const char* told = std::getenv("VELQUON_FUZZ_SECONDS");
  const double seconds = told != nullptr ? std::atof(told) : 2.0;
  return std::chrono::duration<double>(seconds > 0 ? seconds : 2.0);
}

// Aborts the run, naming the case, when one case takes longer than any input should.
class Watchdog {
 public:
  explicit Watchdog(std::string caseName) : name_(std::move(caseName)), thread_([this] { Watch(); }) {}
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;
  Watchdog(Watchdog&&) = delete;
  Watchdog& operator=(Watchdog&&) = delete;
  ~Watchdog() {
    done_ = true;
    thread_.join();
  }
  void Started(std::uint64_t seed) {
    seed_ = seed;
    since_ = Clock::now().time_since_epoch().count();
  }

 private:
  void Watch() {
    while (!done_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      const auto started = Clock::time_point(Clock::duration(since_.load()));
      if (Clock::now() - started > std::chrono::seconds(20)) {
        std::cerr << "case of seed " << seed_ << " (" << name_ << ") took more than 20 s\n";
        std::abort();
      }
    }
  }

  std::string name_;
  std::atomic<bool> done_ = false;
  std::atomic<std::uint64_t> seed_ = 0;
  std::atomic<Clock::rep> since_ = Clock::now().time_since_epoch().count();
  std::thread thread_;
};

// Bytes that mean something to one of the formats or to the checks behind them.
const std::vector<std::string>& Tokens() {
  static const std::vector<std::string> tokens{std::string(1, '\0'),
                                               "\n",
                                               "\r\n",
                                               "\"",
                                               ",",
                                               "=",
                                               "[",
                                               "]",
                                               "{",
                                               "}",
                                               "#",
                                               "\t",
                                               "\\",
                                               "'''",
                                               "\xFF",
                                               "\xC3",
                                               "\xE5\xB9",
                                               "\x1B[",
                                               "0",
                                               "-1",
                                               "2147483647",
                                               "-2147483649",
                                               "99999999999999999999",
                                               "1e308",
                                               "nan",
                                               "-inf",
                                               "inf",
                                               "-0",
                                               "0.5",
                                               "25:99:99",
                                               "[[line]]\n",
                                               "[[walk]]\n",
                                               "[map]\n",
                                               "stations = []\n",
                                               "parent_station",
                                               ",,,,",
                                               "\"\"",
                                               "\n\n"};
  return tokens;
}

void Mutate(std::string& text, std::mt19937_64& random) {
  const int steps = 1 + static_cast<int>(random() % 4);
  for (int step = 0; step < steps; ++step) {
    const std::size_t at = text.empty() ? 0 : random() % (text.size() + 1);
    const std::size_t span = 1 + random() % 64;
    switch (random() % 6) {
      case 0:
        if (at < text.size()) text[at] = static_cast<char>(random() % 256);
        break;
      case 1:
      case 2:
        text.insert(at, Tokens()[random() % Tokens().size()]);
        break;
      case 3:
        text.erase(at, span);
        break;
      case 4:
        text.insert(at, text.substr(at, span * 16));
        break;
      default: {
        // A line moved elsewhere: rows out of their order, a key out of its table.
        const std::size_t begin = text.rfind('\n', at);
        const std::size_t end = text.find('\n', at);
        if (begin == std::string::npos || end == std::string::npos) break;
        const std::string line = text.substr(begin + 1, end - begin);
        text.erase(begin + 1, end - begin);
        text.insert(random() % (text.size() + 1), line);
      }
    }
  }
}

// What velquon-route said of the input is an answer or one line of refusal.
void ExpectOneLineOrAnswer(const Outcome& run, std::uint64_t seed, const std::filesystem::path& input) {
  const auto lines = std::count(run.err.begin(), run.err.end(), '\n');
  const bool answered = run.status == 0 && lines <= 1;
  const bool refused = run.status == 2 && run.out.empty() && lines == 1 && run.err.back() == '\n' &&
                       run.err.starts_with("velquon-route: ");
  EXPECT_TRUE(answered || refused) << "seed " << seed << ", input " << input << ": status " << run.status
                                   << ", standard error: " << run.err;
}

// The arguments velquon-route is given for a case's input.
using Arguments = std::function<std::vector<std::string>(const std::filesystem::path&)>;

std::vector<std::string> ListStations(const std::filesystem::path& input) {
  return {"--network", input.string(), "--stations"};
}

void Fuzz(const std::string& name,
          const std::function<const std::filesystem::path&(std::mt19937_64&)>& makeCase,
          const Arguments& arguments = ListStations) {
  const auto until = Clock::now() + FuzzDuration();
  Watchdog watchdog(name);
  std::uint64_t cases = 0;
  for (std::uint64_t seed = 1; Clock::now() < until && !::testing::Test::HasFailure(); ++seed, ++cases) {
    watchdog.Started(seed);
    std::mt19937_64 random(seed);
    const std::filesystem::path& input = makeCase(random);
    ExpectOneLineOrAnswer(RunRoute(arguments(input)), seed, input);
  }
  std::cout << name << ": " << cases << " cases\n";
}

// A place of this process's own, so that two runs of the fuzz at once never spoil each other's cases.
std::filesystem::path Place(const std::string& name) {
  return std::filesystem::path(::testing::TempDir()) /
         ("velquon-fuzz-" + std::to_string(getpid()) + "-" + name);
}

TEST(InputFuzz, MutatedNetworkFiles) {
  const std::string good(BuiltInNetworkText());
  const std::filesystem::path path = Place("network.toml");
  Fuzz("network files", [&](std::mt19937_64& random) -> const std::filesystem::path& {
    std::string text = good;
    Mutate(text, random);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return path;
  });
  std::filesystem::remove(path);
}

// A network file with its timetable written in it, asked a timed query, which reads the timetable.
TEST(InputFuzz, MutatedWrittenTimetables) {
  std::ifstream in(std::string(VELQUON_TEST_DATA) + "/timetable-written.toml", std::ios::binary);
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(good.empty());
  const std::filesystem::path path = Place("timetable.toml");
  Fuzz(
      "written timetables",
      [&](std::mt19937_64& random) -> const std::filesystem::path& {
        std::string text = good;
        Mutate(text, random);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        return path;
      },
      [](const std::filesystem::path& input) -> std::vector<std::string> {
        return {"--network", input.string(), "--at", "2027-01-04 08:03", "Alpha", "Delta"};
      });
  std::filesystem::remove(path);
}

gtfs::FeedFiles SmallFeed() {
  return gtfs::FeedFiles{
      {"agency.txt",
       "agency_name,agency_url,agency_timezone,agency_lang\nMetro,https://m.invalid,Etc/UTC,en\n"},
      {"stops.txt",
       "stop_id,stop_name,stop_lat,stop_lon,parent_station,location_type\n"
       "S1,Alpha,51.50,-0.12,,1\nP1,Alpha,51.5001,-0.1201,S1,0\nB,Bravo,51.51,-0.11,,\n"
       "C,\"Charlie, East\",51.52,-0.10,,\nD,Delta,51.515,-0.13,,\n"},
      {"routes.txt",
       "route_id,route_short_name,route_long_name,route_type,route_color\nR,1,Red,1,D62828\n"
       "G,2,Green,1,#2A9D3F\nX,X,Bus,3,\n"},
      {"trips.txt", "route_id,service_id,trip_id,shape_id\nR,d,r1,sh1\nR,d,r2,sh1\nG,d,g1,\nX,d,x1,\n"},
      {"stop_times.txt",
       "trip_id,arrival_time,departure_time,stop_id,stop_sequence,shape_dist_traveled\n"
       "r1,08:00:00,08:00:00,P1,1,0\nr1,08:02:00,08:02:30,B,2,1.2\nr1,08:05:00,08:05:00,C,3,2.5\n"
       "r2,09:05:00,09:05:00,C,1,0\nr2,09:08:00,09:08:00,B,2,1.3\nr2,09:10:00,09:10:00,P1,3,2.5\n"
       "g1,08:00:00,08:00:00,D,1,\ng1,,,B,2,\ng1,08:06:00,08:06:00,C,3,\nx1,08:00:00,08:00:00,D,1,\n"},
      {"shapes.txt",
       "shape_id,shape_pt_lat,shape_pt_lon,shape_pt_sequence\nsh1,51.50,-0.12,1\nsh1,51.505,-0.115,2\n"
       "sh1,51.51,-0.11,3\nsh1,51.52,-0.10,4\n"},
      {"transfers.txt", "from_stop_id,to_stop_id,transfer_type,min_transfer_time\nB,D,2,180\nD,B,2,120\n"},
      {"translations.txt",
       "table_name,field_name,language,translation,record_id,field_value\nstops,stop_name,fr,Alpha-FR,S1,\n"},
      {"fare_attributes.txt", "fare_id,price,currency_type,payment_method,transfers\nf,2,EUR,0,\n"}};
}

TEST(InputFuzz, MutatedFeeds) {
  const gtfs::FeedFiles good = SmallFeed();
  const std::filesystem::path folder = Place("feed");
  const std::filesystem::path archive = Place("feed.zip");
  const std::filesystem::path written = Place("written.zip");
  Fuzz("feeds", [&](std::mt19937_64& random) -> const std::filesystem::path& {
    gtfs::FeedFiles files = good;
    auto file = files.begin();
    std::advance(file, static_cast<std::ptrdiff_t>(random() % files.size()));
    const int form = static_cast<int>(random() % 3);
    if (form != 2 || random() % 2 == 0) Mutate(file->second, random);
    if (form == 0) {
      // A folder of files.
      std::filesystem::remove_all(folder);
      std::filesystem::create_directories(folder);
      for (const auto& [name, text] : files) std::ofstream(folder / name, std::ios::binary) << text;
      return folder;
    }
    if (form == 1) {
      static_cast<void>(gtfs::WriteFeedZip(archive.string(), files));
      return archive;
    }
    // The archive's own bytes spoiled: its directory, its headers, its compressed data.
    static_cast<void>(gtfs::WriteFeedZip(written.string(), files));
    std::ifstream in(written, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Mutate(bytes, random);
    std::ofstream(archive, std::ios::binary | std::ios::trunc) << bytes;
    return archive;
  });
  for (const std::filesystem::path& place : {folder, archive, written}) std::filesystem::remove_all(place);
}

// A converted timetable's bytes spoiled, and in half the cases sealed again so that the change
// reaches the checks behind the digest: counts, indices, times and orders.
TEST(InputFuzz, MutatedConvertedTimetables) {
  const std::filesystem::path folder = Place("converted");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path network = folder / "metro.toml";
  const auto written = RunRoute(
      {"--network", std::string(VELQUON_TEST_DATA) + "/gtfs-timetable", "--write-network", network.string()});
  ASSERT_EQ(written.status, 0) << written.err;
  const std::filesystem::path timetable = folder / "metro.timetable.bin";
  std::ifstream in(timetable, std::ios::binary);
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(gtfs::HasTimetableFileMark(good));
  Fuzz(
      "converted timetables",
      [&](std::mt19937_64& random) -> const std::filesystem::path& {
        std::string bytes = good;
        Mutate(bytes, random);
        if (random() % 2 == 0) gtfs::SealTimetableFile(bytes);
        std::ofstream(timetable, std::ios::binary | std::ios::trunc) << bytes;
        return timetable;
      },
      [&](const std::filesystem::path&) -> std::vector<std::string> {
        return {"--network", network.string(), "--at", "2027-01-04 08:00", "Alpha", "Charlie"};
      });
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace velquon::cli::testing
