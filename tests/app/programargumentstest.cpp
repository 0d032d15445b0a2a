// The program's own arguments and its start without a display, as a user
// meets them: the real program run as a process, with no display at all.

#include "game/game.h"
#include "tests/support/testsupport.h"
#include "view/keytable.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The key table names the view's actions, and the view plays the program's
// one game; no view is built here, so the game just lays the default table.
Game game(testsupport::missingFile());

namespace {

// A status of -1 means the program never started, crashed or ran out of time. The tests expect 0,
// 1 or 2, so such a run fails their first comparison.
struct Run {
    int status = -1;
    QString out;
    QString err;
};

// Runs the game in an empty working directory with no display of any kind.
Run runWithoutDisplay(const QStringList& arguments)
{
    // Declared before the process, so it is destroyed after it and the folder outlives the program
    // running in it.
    QTemporaryDir directory;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM has to go too: a value such as offscreen, inherited from the test run, would
    // let the program start with no display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QString::fromLatin1(name));
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(directory.path());
    process.start(QStringLiteral(KESTRUNE_PROGRAM), arguments);
    Run run;
    // The wait gives false when the program cannot start or is still running after 30 seconds. A
    // crash does count as finished, so the exit status is checked as well.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) {
        // Killing does not wait for the end, hence the second wait before the folder is removed.
        // After a crash or a failed start there is nothing left to kill.
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace

class ProgramArgumentsTest : public QObject {
    Q_OBJECT

private slots:
    void helpDescribesTheGame();
    void versionPrintsTheVersion();
    // QtTest calls the slot ending in _data first, then runs the test once for each row it laid.
    void noDisplayIsOneClearLine_data();
    void noDisplayIsOneClearLine();
    void badNetworkOptions_data();
    void badNetworkOptions();
};

void ProgramArgumentsTest::helpDescribesTheGame()
{
    const Run run = runWithoutDisplay({QStringLiteral("--help")});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString());
    QVERIFY(run.out.startsWith(QStringLiteral("Usage: kestrune [--help | --version]\n")));
    for (const KeyTable::Entry& entry : KeyTable::entries()) {
        // The line break, the indent and the space after the key tie the match to a whole key at
        // the start of a line. A key "H" is not found in a line for "Home".
        const QString line = QStringLiteral("\n  %1 ").arg(QString::fromLatin1(entry.key));
        QVERIFY2(run.out.contains(line), entry.key);
        QVERIFY2(run.out.contains(QString::fromLatin1(entry.action)), entry.action);
    }
    QVERIFY(run.out.contains(QStringLiteral("game_setup.cfg")));
    QVERIFY(run.out.contains(QStringLiteral("man 6 kestrune")));
}

void ProgramArgumentsTest::versionPrintsTheVersion()
{
    const Run run = runWithoutDisplay({QStringLiteral("--version")});
    QCOMPARE(run.status, 0);
    // The version is joined to the text as adjacent literals, so the macro must be a quoted
    // string.
    QCOMPARE(run.out, QStringLiteral("kestrune " KESTRUNE_VERSION "\n"));
    QCOMPARE(run.err, QString());
}

void ProgramArgumentsTest::noDisplayIsOneClearLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("reason");
    // This reason depends on DISPLAY having been removed from the environment by
    // runWithoutDisplay.
    QTest::newRow("no arguments") << QStringList() << QStringLiteral("DISPLAY is not set");
    // The toolkit's own options still reach it.
    QTest::newRow("the toolkit's -display")
        << QStringList{QStringLiteral("-display"), QStringLiteral(":4321")}
        << QStringLiteral("cannot connect to :4321");
    QTest::newRow("the toolkit's -platform")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("nosuchplatform")}
        << QStringLiteral("Could not find the Qt platform plugin \"nosuchplatform\" in \"\"");
    // The network options are the game's; what follows them is the toolkit's.
    QTest::newRow("--host, then -display")
        << QStringList{QStringLiteral("--host"), QStringLiteral("47801"),
                       QStringLiteral("-display"), QStringLiteral(":4321")}
        << QStringLiteral("cannot connect to :4321");
    // --join takes two words, the address and the code, so the toolkit's options begin at the
    // third word after it.
    QTest::newRow("--join, then -display")
        << QStringList{QStringLiteral("--join"), QStringLiteral("127.0.0.1:47801"),
                       QStringLiteral("K7QD-M2XF-9"), QStringLiteral("-display"),
                       QStringLiteral(":4321")}
        << QStringLiteral("cannot connect to :4321");
}

void ProgramArgumentsTest::noDisplayIsOneClearLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, reason);
    const Run run = runWithoutDisplay(arguments);
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out, QString());
    // The whole error output is compared, so a further line from the toolkit would fail the row.
    // Only the bracketed reason varies between rows.
    QCOMPARE(run.err, QStringLiteral("kestrune: cannot open the display (%1); start it in a "
                                     "desktop session, or under xvfb-run\n")
                          .arg(reason));
}

void ProgramArgumentsTest::badNetworkOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // The text starts with digits, so a reader that stopped at the first bad character would take
    // it as port 47.
    QTest::newRow("port not a number")
        << QStringList{"--host", "47x00"} << "--host: not a port from 1 to 65535: 47x00";
    // One above the highest port; cut to 16 bits it would become 0.
    QTest::newRow("port too large")
        << QStringList{"--host", "65536"} << "--host: not a port from 1 to 65535: 65536";
    QTest::newRow("port 0") << QStringList{"--host", "0"}
                            << "--host: not a port from 1 to 65535: 0";
    QTest::newRow("join without a code")
        << QStringList{"--join", "127.0.0.1"} << "--join needs HOST[:PORT] and CODE";
    QTest::newRow("join with a bad port") << QStringList{"--join", "127.0.0.1:http", "K7QD-M2XF-9"}
                                          << "--join: not a port from 1 to 65535 in 127.0.0.1:http";
    // The port here is in range, so the missing host is the only thing to refuse.
    QTest::newRow("join without a host")
        << QStringList{"--join", ":47800", "K7QD-M2XF-9"} << "--join: no host given";
    // The word after --host is an option and must not be read as its port, which would give the
    // port message instead.
    QTest::newRow("host and join") << QStringList{"--host", "--join", "127.0.0.1", "K7QD-M2XF-9"}
                                   << "give --host or --join once";
}

// Refused before any window or connection, with one line and status 2.
void ProgramArgumentsTest::badNetworkOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Run run = runWithoutDisplay(arguments);
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err, "kestrune: " + message + "\n");
}

// Runs without a GUI application, so the test itself needs no display either.
QTEST_GUILESS_MAIN(ProgramArgumentsTest)
#include "programargumentstest.moc"
