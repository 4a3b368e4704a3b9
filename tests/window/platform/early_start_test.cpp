// The network file named on the command line is read on a helper thread while the toolkit starts:
// once waited for, the command holds what reading it at once would have given.

#include "window/platform/early_start.h"

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QTest>

#include "cli/command_line.h"
#include "network/timetable.h"
#include "window/platform/window_command_line.h"

using velquon::EarlyStart;
using velquon::WindowCommand;

// Each test takes a command through the same sequence: parse the words, start the read with
// ReadAskedNetwork, then call WaitForAskedNetwork before looking at the result. The first test
// covers how the read can end, row by row; the other two go on to ask for the timetable belonging
// to the network that was read.
class EarlyStartTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test pairs this with the slot of the same name without _data and runs that slot once per
  // row. An empty file means that no --network option is passed, so neither a network nor a
  // problem is expected.
  void askedNetworkReadAhead_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("network");
    QTest::addColumn<QString>("problem");
    QTest::newRow("the built-in network") << QString() << false << QString();
    QTest::newRow("a network file") << QStringLiteral("english-network.toml") << true << QString();
    QTest::newRow("a file that cannot be loaded")
        << QStringLiteral("unknown-station.toml") << false
        << QStringLiteral("unknown-station.toml:44:27: line \"green\" calls at unknown station \"x\"");
  }

  void askedNetworkReadAhead() {
    QFETCH(QString, file);
    QFETCH(bool, network);
    QFETCH(QString, problem);
    std::vector<std::string> words{"velquon"};
    if (!file.isEmpty()) {
      words.emplace_back("--network");
      words.push_back(std::string(VELQUON_TEST_DATA) + "/" + file.toStdString());
    }
    // The pointers refer to the characters held in words, so words must be complete before this
    // loop and stay unchanged while argv is in use.
    std::vector<const char*> argv;
    argv.reserve(words.size());
    for (const std::string& word : words) argv.push_back(word.c_str());
    std::ostringstream out;
    std::ostringstream err;
    EarlyStart early;
    WindowCommand command =
        velquon::ReadWindowCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
    // Parsing alone sets no exit status, even for the file that cannot be loaded; that failure
    // shows only after the wait.
    QVERIFY(!command.exitStatus);
    early.ReadAskedNetwork(command);
    early.WaitForAskedNetwork(err);
    QCOMPARE(command.network.has_value(), network);
    // The message starts with the test data directory, which differs between machines, so only its
    // end is compared. Every string ends with an empty one, so the next check is what proves that
    // no problem was reported.
    QVERIFY(QString::fromStdString(command.problem).endsWith(problem));
    QCOMPARE(command.problem.empty(), problem.isEmpty());
    QCOMPARE(command.exitStatus.has_value(), !problem.isEmpty());
    // A load failure is kept in the command, not written to the stream handed to the wait.
    QVERIFY(err.str().empty());
  }

  // A network file converted from a feed with its timetable gives the window that timetable; one
  // whose timetable is gone loads untimed, with a note.
  void convertedTimetableRead() {
    // The process id keeps runs at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::path(QDir::tempPath().toStdString()) /
        ("velquon-early-start-" + std::to_string(QCoreApplication::applicationPid()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "timed.toml").string();
    const std::string feed = std::string(VELQUON_TEST_DATA) + "/gtfs-timetable";
    const std::vector<const char*> convert{"velquon-route", "--network", feed.c_str(), "--write-network",
                                           file.c_str()};
    std::ostringstream out;
    std::ostringstream err;
    QCOMPARE(velquon::cli::RunCommandLine(static_cast<int>(convert.size()), convert.data(), out, err), 0);
    const std::vector<const char*> argv{"velquon", "--network", file.c_str()};
    EarlyStart early;
    WindowCommand command =
        velquon::ReadWindowCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
    early.ReadAskedNetwork(command);
    early.WaitForAskedNetwork(err);
    QVERIFY(command.network.has_value());
    QVERIFY(velquon::AsksForTimetable(command));
    std::ostringstream notes;
    QVERIFY(velquon::ReadAskedTimetable(command, notes) != nullptr);
    QCOMPARE(notes.str(), std::string());
    // The network is already in the command, so removing this file affects only the timetable. The
    // second call returns null, which shows that it goes back to the disk.
    std::filesystem::remove(folder / "timed.timetable.bin");
    QVERIFY(velquon::ReadAskedTimetable(command, notes) == nullptr);
    // Both calls write to the same notes; the stream was checked to be empty after the first, so
    // this text comes from the second.
    QVERIFY(notes.str().starts_with("velquon: the timetable is not read: "));
    std::filesystem::remove_all(folder);
  }

  // A network file that writes its own timetable gives the window that timetable, with its calendar.
  void writtenTimetableRead() {
    const std::string file = std::string(VELQUON_TEST_DATA) + "/timetable-written.toml";
    const std::vector<const char*> argv{"velquon", "--network", file.c_str()};
    std::ostringstream out;
    std::ostringstream err;
    EarlyStart early;
    WindowCommand command =
        velquon::ReadWindowCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
    early.ReadAskedNetwork(command);
    early.WaitForAskedNetwork(err);
    QVERIFY(command.network.has_value());
    QVERIFY(velquon::AsksForTimetable(command));
    std::ostringstream notes;
    const std::unique_ptr<velquon::Timetable> timetable = velquon::ReadAskedTimetable(command, notes);
    QCOMPARE(notes.str(), std::string());
    // QVERIFY leaves the test on failure, so the calls below never go through a null pointer.
    QVERIFY(timetable != nullptr);
    QCOMPARE(velquon::DateText(timetable->FirstDay()), std::string("2027-01-04"));
    QCOMPARE(velquon::DateText(timetable->LastDay()), std::string("2027-01-31"));
    QCOMPARE(timetable->TimeZone(), std::string("Europe/Paris"));
  }
};

QTEST_MAIN(EarlyStartTest)
#include "early_start_test.moc"
