// The network file named on the command line is read on a helper thread while the toolkit starts:
// once waited for, the command holds what reading it at once would have given.

#include "window/platform/early_start.h"

#include <sstream>
#include <string>
#include <vector>

#include <QTest>

#include "window/platform/window_command_line.h"

using velquon::EarlyStart;
using velquon::WindowCommand;

// Runs a command line through parsing, `ReadAskedNetwork` and `WaitForAskedNetwork`, in that
// order, and checks the command only after the wait. Each data row names a network file, or none,
// and the network or problem expected from it.
class EarlyStartTest : public QObject {
  Q_OBJECT

 private slots:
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
    // These pointers borrow from `words`, which must therefore be complete by now and outlive the
    // parsing.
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
    // The problem starts with the test data directory, so only its end is compared. An empty
    // suffix matches anything, hence the emptiness check that follows.
    QVERIFY(QString::fromStdString(command.problem).endsWith(problem));
    QCOMPARE(command.problem.empty(), problem.isEmpty());
    QCOMPARE(command.exitStatus.has_value(), !problem.isEmpty());
    // A failed load is reported through `problem` and `exitStatus`, with nothing written to `err`.
    QVERIFY(err.str().empty());
  }
};

QTEST_MAIN(EarlyStartTest)
#include "early_start_test.moc"
