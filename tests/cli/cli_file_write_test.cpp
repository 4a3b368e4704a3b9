// The files velquon-route writes (--write-network, --write-gtfs), as the built program writes them:
// a write that fails, on a full file system or past a file size limit, or that is killed at any
// moment, leaves the old file whole; a file the command reads is never written over; a failed
// write exits with status 1 and names the file whole.

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "cli_process_run.h"

namespace {

using velquon::cli::process::Outcome;
using velquon::cli::process::ReadFile;
using velquon::cli::process::RunRoute;
namespace fs = std::filesystem;

const std::string kOldText = "format = 1\n# the file as it was before the write\n";

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The names in the folder, to tell that no temporary file is left beside the target.
std::vector<std::string> FolderNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A folder of its own for each test, removed after it.
class WriteFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = fs::path(::testing::TempDir()) /
              ("velquon_writes_" + std::string(test->name()) + "_" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // A tmpfs of 16 KiB over the folder, seen by this test process and the programs it starts only;
  // false where the process may not mount one (not root, or a container that forbids it).
  bool MountSmallFileSystem() {
    if (::unshare(CLONE_NEWNS) != 0) return false;
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=16k") == 0;
    return mounted_;
  }

  fs::path folder_;
  bool mounted_ = false;
};

// One way to write the network in use to a file: the option and the target's name.
struct Writer {
  const char* option;
  const char* file;
};

const Writer kWriters[] = {{"--write-network", "network.toml"}, {"--write-gtfs", "feed.zip"}};

// Every write fails part way (the built-in network's file and feed are both larger than what
// either failure lets through); the old file stays, nothing is left beside it, status 1.
void ExpectFailedWritesKeepTheOldFile(const fs::path& folder, const std::string& head,
                                      const std::string& reason) {
  for (const Writer& writer : kWriters) {
    SCOPED_TRACE(writer.option);
    const fs::path target = folder / writer.file;
    WriteText(target, kOldText);
    const std::vector<std::string> before = FolderNames(folder);
    const Outcome run = RunRoute({writer.option, target.string()}, "", head);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "velquon-route: " + target.string() + ": cannot be written: " + reason + "\n");
    EXPECT_EQ(ReadFile(target), kOldText);
    EXPECT_EQ(FolderNames(folder), before);
  }
}

TEST_F(WriteFolder, AFullFileSystemKeepsTheOldFile) {
  if (!MountSmallFileSystem()) GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
  ExpectFailedWritesKeepTheOldFile(folder_, "", "No space left on device");
}

// Where no file system can be mounted the same failure comes from a limit on the size of a file
// (the signal the kernel sends past it ignored, so that the write itself fails).
TEST_F(WriteFolder, AWriteStoppedByAFileSizeLimitKeepsTheOldFile) {
  ExpectFailedWritesKeepTheOldFile(folder_, "trap '' XFSZ; ulimit -f 8;", "File too large");
}

TEST_F(WriteFolder, AWriteReplacesTheOldFileWholeAndKeepsItsPermissions) {
  for (const Writer& writer : kWriters) {
    SCOPED_TRACE(writer.option);
    const fs::path fresh = folder_ / (std::string("fresh-") + writer.file);
    ASSERT_EQ(RunRoute({writer.option, fresh.string()}).status, 0);
    const fs::path target = folder_ / writer.file;
    WriteText(target, kOldText);
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const Outcome run = RunRoute({writer.option, target.string()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ReadFile(target), ReadFile(fresh));
    EXPECT_EQ(fs::status(target).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  }
  // Through a link the file it points to is replaced, and the link stays.
  const fs::path link = folder_ / "link.toml";
  fs::create_symlink("network.toml", link);
  WriteText(folder_ / "network.toml", kOldText);
  ASSERT_EQ(RunRoute({"--write-network", link.string()}).status, 0);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFile(folder_ / "network.toml"), ReadFile(folder_ / "fresh-network.toml"));
}

// The name is shown whole, however long, with its control characters escaped.
TEST_F(WriteFolder, AFileThatCannotBeWrittenIsNamedWhole) {
  const std::string missing =
      (folder_ / "a folder that is not there, with a name longer than forty").string();
  for (const Writer& writer : kWriters) {
    SCOPED_TRACE(writer.option);
    const Outcome run = RunRoute({writer.option, missing + "/new\x1b[31m" + writer.file});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "velquon-route: " + missing + "/new\\x1b[31m" + writer.file +
                           ": cannot be written: No such file or directory\n");
  }
  const Outcome folder = RunRoute({"--write-network", folder_.string()});
  EXPECT_EQ(folder.status, 1);
  EXPECT_EQ(folder.err, "velquon-route: " + folder_.string() + ": cannot be written: Is a directory\n");
}

// A file the command reads, by any name, is refused before anything is written: status 2, one line,
// the input as it was.
TEST_F(WriteFolder, RefusesToWriteOverWhatItReads) {
  const fs::path network = folder_ / "network.toml";
  const fs::path zip = folder_ / "feed.zip";
  const fs::path feed = folder_ / "feed";
  ASSERT_EQ(RunRoute({"--write-network", network.string()}).status, 0);
  ASSERT_EQ(RunRoute({"--write-gtfs", zip.string()}).status, 0);
  fs::create_directory(feed);
  ASSERT_EQ(std::system(("cd " + feed.string() + " && unzip -q ../feed.zip").c_str()), 0);
  fs::create_symlink("network.toml", folder_ / "link.toml");
  fs::create_hard_link(zip, folder_ / "hard.zip");
  const std::string overFile = ", the file --network reads; write to another file\n";
  const std::string intoFolder = ", the feed folder --network reads; write to another file\n";
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const std::vector<Case> cases = {
      {{"--network", network, "--write-network", network},
       "--write-network " + network.string() + " would write over " + network.string() + overFile},
      {{"--network", network, "--write-gtfs", (folder_ / "link.toml").string()},
       "--write-gtfs " + (folder_ / "link.toml").string() + " would write over " + network.string() +
           overFile},
      {{"--network", zip, "--write-gtfs", zip},
       "--write-gtfs " + zip.string() + " would write over " + zip.string() + overFile},
      {{"--network", zip, "--write-network", (folder_ / "hard.zip").string()},
       "--write-network " + (folder_ / "hard.zip").string() + " would write over " + zip.string() + overFile},
      {{"--network", feed, "--write-network", (feed / "stops.txt").string()},
       "--write-network " + (feed / "stops.txt").string() + " would write into " + feed.string() +
           intoFolder},
      {{"--network", feed, "--write-gtfs", (feed / "new.zip").string()},
       "--write-gtfs " + (feed / "new.zip").string() + " would write into " + feed.string() + intoFolder},
      {{"--network", feed, "--write-network", feed.string()},
       "--write-network " + feed.string() + " would write into " + feed.string() + intoFolder},
  };
  const std::string networkText = ReadFile(network);
  const std::string zipBytes = ReadFile(zip);
  const std::string stops = ReadFile(feed / "stops.txt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    const Outcome run = RunRoute(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "velquon-route: " + c.err);
  }
  EXPECT_EQ(ReadFile(network), networkText);
  EXPECT_EQ(ReadFile(zip), zipBytes);
  EXPECT_EQ(ReadFile(feed / "stops.txt"), stops);
  EXPECT_EQ(FolderNames(feed).size(), FolderNames(folder_ / "feed").size());
  // A feed converted beside the folder, not in it, is written as ever.
  EXPECT_EQ(RunRoute({"--network", feed, "--write-network", (folder_ / "converted.toml").string()}).status,
            0);
}

// The program started with its output sent nowhere; its process id.
pid_t StartRoute(const std::vector<std::string>& args) {
  std::vector<char*> argv{const_cast<char*>(VELQUON_ROUTE)};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    ::execv(VELQUON_ROUTE, argv.data());
    ::_exit(127);
  }
  return pid;
}

// Killed at random moments of the write, from its start to past its end, the program leaves either
// the old file or the whole new one, never a part; at most its temporary file beside it.
TEST_F(WriteFolder, AKillAtAnyMomentLeavesTheOldFileOrTheWholeNewOne) {
  std::random_device device;
  const unsigned seed = device();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  for (const Writer& writer : kWriters) {
    SCOPED_TRACE(writer.option);
    const fs::path target = folder_ / writer.file;
    const fs::path whole = folder_ / (std::string("whole-") + writer.file);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(RunRoute({writer.option, whole.string()}).status, 0);
    const auto span =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    const std::string wholeText = ReadFile(whole);
    std::uniform_int_distribution<long> moment(0, span.count() * 3 / 2);
    int old = 0;
    int replaced = 0;
    for (int kill = 0; kill < 100; ++kill) {
      WriteText(target, kOldText);
      const pid_t pid = StartRoute({writer.option, target.string()});
      ASSERT_GT(pid, 0);
      std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
      ::kill(pid, SIGKILL);
      int waited = 0;
      ::waitpid(pid, &waited, 0);
      const std::string text = ReadFile(target);
      if (text == kOldText) {
        ++old;
      } else {
        ++replaced;
        ASSERT_EQ(text.size(), wholeText.size()) << "after kill " << kill;
        ASSERT_TRUE(text == wholeText) << "after kill " << kill;
      }
      for (const std::string& name : FolderNames(folder_)) {
        if (name.starts_with(std::string(".") + writer.file + ".")) fs::remove(folder_ / name);
      }
    }
    RecordProperty(std::string(writer.option) + " kept", old);
    RecordProperty(std::string(writer.option) + " replaced", replaced);
  }
}

}  // namespace
