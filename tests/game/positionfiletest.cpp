// A position saved as a setup file lays the same table again, in the game
// and in the table tool, and saving never overwrites or half writes a file.

#include "game/positionfile.h"
#include "game/game.h"
#include "game/statehash.h"
#include "geometry/angles.h"
#include "tests/support/boxeshash.h"
#include "tests/support/fixedseed.h"
#include "tests/support/recordingview.h"
#include "tests/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The laid table's state hash as kestrune-table prints it.
QString toolHash(const QString& file)
{
    QProcess tool;
    tool.start(
        QStringLiteral(KESTRUNE_TABLE_TOOL),
        {QStringLiteral("shoot"), QStringLiteral("--table"), file, QStringLiteral("--json")});
    // A timeout after 30 seconds or a nonzero exit yields an empty string. That never equals the
    // text of a hash, so the caller's comparison fails instead of passing by chance.
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0) {
        return QString();
    }
    const QString out = QString::fromUtf8(tool.readAllStandardOutput());
    const int at = out.indexOf(QStringLiteral("\"stateHash\":\""));
    // The searched key, with its quotes, the colon and the opening quote of the value, is 13
    // characters long. Reading therefore starts at the value's first character and takes 16.
    return at < 0 ? QString() : out.mid(at + 13, 16);
}

// Turns the cue by `angle` radians from where it points now, not to an absolute heading, and plays
// the shot out. The limit of 100000 steps ends the loop even if the balls never settle, so the
// caller has to check ballsMoving afterwards.
void strike(Game& game, float angle, int strength)
{
    game.rotateCue(angle);
    game.setStrength(strength);
    game.shoot();
    for (int steps = 0; game.ballsMoving && steps < 100000; ++steps) {
        game.timerStep();
    }
}

// Keeps a game and the view it reports to together. The constructor's body runs once both members
// exist, so the pointer given to the game is that of a finished view.
struct Played {
    explicit Played(const std::string& file) : game(file) { game.glWidget = &view; }
    Game game;
    RecordingView view;
};

// A file that cannot be opened reads as an empty string, the same as an empty file. Comparing with
// text that is not empty therefore also shows that the file is there.
QString read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// Each case saves into a temporary folder of its own, so the numbering starts afresh at 001 and no
// case sees another's files.
class PositionFileTest : public QObject {
    Q_OBJECT

private slots:
    void laysTheSameTable_data();
    void laysTheSameTable();
    void takesTheNextFreeName();
    void aFolderThatTakesNoFile();
    void aFileThatCannotBeWrittenWholeGoes();
};

void PositionFileTest::laysTheSameTable_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("strokes");

    const QDir tables(QStringLiteral(KESTRUNE_TABLES_DIR));
    // Each .cfg file in the tables folder becomes a row, so a table added there is covered without
    // a change here. These are saved as laid, with no stroke played.
    for (const QString& name : tables.entryList({QStringLiteral("*.cfg")}, QDir::Files)) {
        QTest::newRow(qPrintable(name)) << tables.filePath(name) << 0;
    }
    QTest::newRow("the default rack") << QString() << 0;
    QTest::newRow("numbers at the loader's limits")
        << QString::fromStdString(testsupport::fixture("practice_extremes.cfg")) << 0;
    // Balls down, the groups taken, the white put back after a scratch.
    QTest::newRow("the rack mid-game") << QString() << 5;
    QTest::newRow("a white put back")
        << QString::fromStdString(testsupport::fixture("practice_pots.cfg")) << 2;
}

void PositionFileTest::laysTheSameTable()
{
    QFETCH(QString, table);
    QFETCH(int, strokes);
    const testsupport::FixedSeed seed(1);
    // An empty table name stands for a file that does not exist, which makes the game lay its
    // default rack.
    Played played(table.isEmpty() ? testsupport::missingFile() : table.toStdString());
    // On practice_pots.cfg the first two put the solid and then the white
    // down; on the rack the break and four more.
    const bool pots = table.endsWith(QStringLiteral("practice_pots.cfg"));
    // Turns are relative: on practice_pots.cfg a quarter turn and then none, so the second stroke
    // keeps the cue's line. A row may ask for no more strokes than its list holds, 2 here and 5 on
    // the rack, because the loop below indexes without a check.
    const std::vector<float> turns = pots ? std::vector<float>{angles::singlePi / 2.0f, 0.0f}
                                          : std::vector<float>{0.0f, 0.5f, -0.8f, 2.0f, -2.5f};
    const std::vector<int> strengths =
        pots ? std::vector<int>{40, 30} : std::vector<int>{100, 80, 90, 70, 95};
    for (int k = 0; k < strokes; ++k) {
        strike(played.game, turns[std::size_t(k)], strengths[std::size_t(k)]);
    }
    // Catches a stroke that ran into the step limit, since the position to be saved is one at
    // rest.
    QVERIFY(!played.game.ballsMoving);
    qDebug() << played.game.balls.size() << played.game.balls.back().getId()
             << played.game.groupState;

    QTemporaryDir folder;
    const PositionFile::Result saved = PositionFile::save(played.game, folder.path().toStdString());
    QVERIFY2(saved.saved, saved.reason.c_str());
    QCOMPARE(saved.name, std::string("position-001.cfg"));
    const QString path = folder.filePath(QStringLiteral("position-001.cfg"));

    // Laid again as the game lays game_setup.cfg.
    const QString asSetup = folder.filePath(QStringLiteral("game_setup.cfg"));
    // The copy carries the setup's name while the original stays in place for the table tool
    // further down.
    QVERIFY(QFile::copy(path, asSetup));
    RecordingView view;
    Game laid(asSetup.toStdString());
    laid.glWidget = &view;
    QCOMPARE(StateHash::of(laid.balls), StateHash::of(played.game.balls));
    // Equal sizes are a precondition of the loop below, which indexes both lists with one counter.
    // A failed QCOMPARE returns from the test, so the loop is not reached with lists of different
    // length.
    QCOMPARE(laid.balls.size(), played.game.balls.size());
    QCOMPARE(laid.cuboids.size(), played.game.cuboids.size());
    QCOMPARE(testsupport::boxesHash(laid.cuboids), testsupport::boxesHash(played.game.cuboids));
    QCOMPARE(laid.setup.countOfSolids, played.game.setup.countOfSolids);
    QCOMPARE(laid.setup.countOfStripes, played.game.setup.countOfStripes);
    for (std::size_t b = 0; b < laid.balls.size(); ++b) {
        // QCOMPARE lets floats differ by a tiny relative amount, unlike the hashes above, which
        // must match exactly.
        QCOMPARE(laid.balls[b].getRadius(), played.game.balls[b].getRadius());
        QCOMPARE(laid.balls[b].getWeight(), played.game.balls[b].getWeight());
        QCOMPARE(laid.balls[b].getColor(), played.game.balls[b].getColor());
    }
    // And by the table tool.
    QCOMPARE(toolHash(path),
             QString::fromStdString(StateHash::toText(StateHash::of(played.game.balls))));
}

void PositionFileTest::takesTheNextFreeName()
{
    const testsupport::FixedSeed seed(1);
    Played played(testsupport::missingFile());
    QTemporaryDir folder;
    const QString first = folder.filePath(QStringLiteral("position-001.cfg"));
    {
        // The inner block closes the file, so its text is on disk before the save looks for a free
        // name.
        QFile taken(first);
        QVERIFY(taken.open(QIODevice::WriteOnly));
        taken.write("mine\n");
    }
    // A link to a file elsewhere is taken as well, and not written through.
    const QString outside = folder.filePath(QStringLiteral("outside.txt"));
    // The link's target does not exist. A check that follows links would report the name as free,
    // and opening it for writing would create the file outside.
    QVERIFY(QFile::link(outside, folder.filePath(QStringLiteral("position-002.cfg"))));

    const PositionFile::Result saved = PositionFile::save(played.game, folder.path().toStdString());
    QVERIFY(saved.saved);
    QCOMPARE(saved.name, std::string("position-003.cfg"));
    QCOMPARE(read(first), QStringLiteral("mine\n"));
    QVERIFY(!QFile::exists(outside));
    QCOMPARE(read(folder.filePath(QStringLiteral("position-003.cfg"))),
             QString::fromStdString(PositionFile::textOf(played.game)));
    // The file just saved now counts as taken too, so the same position saved again moves on to
    // 004.
    QCOMPARE(PositionFile::save(played.game, folder.path().toStdString()).name,
             std::string("position-004.cfg"));
}

void PositionFileTest::aFolderThatTakesNoFile()
{
    const testsupport::FixedSeed seed(1);
    Played played(testsupport::missingFile());
    const std::uint64_t before = StateHash::of(played.game.balls);
    QTemporaryDir scratch;
    QString folder = scratch.path();
    // Making a new entry in a folder needs write permission on the folder, so read and execute
    // alone must make the save fail.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    // Permissions do not stop the superuser; sysfs's top takes no new file
    // from anyone.
    if (::geteuid() == 0) {
        folder = QStringLiteral("/sys");
    }
    const PositionFile::Result saved = PositionFile::save(played.game, folder.toStdString());
    QVERIFY(!saved.saved);
    // The name that was tried is reported even on failure, together with the system's reason.
    QCOMPARE(saved.name, std::string("position-001.cfg"));
    QCOMPARE(saved.reason, std::string("Permission denied"));
    QVERIFY(!QFile::exists(folder + QStringLiteral("/position-001.cfg")));
    QCOMPARE(StateHash::of(played.game.balls), before);
    QVERIFY(QFile::setPermissions(scratch.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// A disk that fills up while the file is written, as the file size limit
// makes it: the part written goes again.
void PositionFileTest::aFileThatCannotBeWrittenWholeGoes()
{
    const testsupport::FixedSeed seed(1);
    Played played(testsupport::missingFile());
    QTemporaryDir folder;
    rlimit old{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards without special rights.
    small.rlim_cur = 100;
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the save can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const PositionFile::Result saved = PositionFile::save(played.game, folder.path().toStdString());
    ::setrlimit(RLIMIT_FSIZE, &old);
    // The limit and the handler belong to the whole process, so both are put back before the first
    // check, which would return early on failure.
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!saved.saved);
    QCOMPARE(saved.reason, std::string("File too large"));
    // The whole folder is listed, not just position-001.cfg, so a part left under another name
    // would show as well.
    QVERIFY(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

QTEST_GUILESS_MAIN(PositionFileTest)
#include "positionfiletest.moc"
