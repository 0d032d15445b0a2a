// Golden results: the state hash and the sub-step count of fixed shots and
// of soaks, pinned bit for bit. A change to the simulation that alters one
// of them changes what players see; only the mend of a fault may do so, and
// the commit of that mend names the row it changes.

#include "game/statehash.h"
#include "game/stroke.h"
#include "tools/check/soakrunner.h"
#include "tools/play/shotrunner.h"
#include "tools/play/tablesession.h"

#include <QRegularExpression>
#include <QtTest>

#include <optional>
#include <sstream>
#include <string>

namespace {

// The shot lists of the sequence rows: strong shots that scatter the balls,
// and soft ones that leave them close together.
const char* const strongShots = "0:100 37.5:60 200:80 310.25:45 90:100 180:30 -12.5:100";
const char* const softShots = "170:15 10:40 95:25 260:55 33.3:70 300:10";

constexpr unsigned soakSeed = 1;
constexpr long long soakShots = 2000;
// The soak of the large table is one game: a game is laid again after 200
// shots.
constexpr long long gridSoakShots = 200;

std::optional<std::string> tablePath(const QString& table)
{
    if (table.isEmpty()) {
        return std::nullopt;
    }
    return std::string(KESTRUNE_TABLES_DIR "/") + table.toStdString();
}

std::string fixturePath(const QString& fixture)
{
    return std::string(KESTRUNE_TOOL_FIXTURES_DIR "/") + fixture.toStdString();
}

struct Played {
    long long subSteps = 0;
    QString hash;
    bool allAtRest = true;
    // Why a shot of the text did not read; empty when all did.
    std::string problem;
};

Played play(const std::optional<std::string>& table, unsigned seed, const QString& shots)
{
    TableSession session(table, seed);
    ShotRunner runner(session);
    Played played;
    for (const QString& text : shots.split(' ', Qt::SkipEmptyParts)) {
        const std::optional<Stroke> stroke = Stroke::parse(text.toStdString(), played.problem);
        if (!stroke) {
            return played;
        }
        const ShotResult result = runner.play(*stroke);
        played.subSteps += result.subSteps;
        played.allAtRest = played.allAtRest && result.atRest;
    }
    played.hash = QString::fromStdString(StateHash::toText(StateHash::of(session.game().balls)));
    return played;
}

// Plays the shots and compares their sub-steps and the state hash after
// them.
void verifyPlay(const std::optional<std::string>& table, unsigned seed, const QString& shots,
                long long subSteps, const QString& hash)
{
    const Played played = play(table, seed, shots);
    QVERIFY2(played.problem.empty(), played.problem.c_str());
    QVERIFY(played.allAtRest);
    QCOMPARE(played.subSteps, subSteps);
    QCOMPARE(played.hash, hash);
}

// The value of the report line "name: value".
QString reportField(const QString& report, const QString& name)
{
    const QRegularExpression pattern("^" + QRegularExpression::escape(name) + ": (.*)$",
                                     QRegularExpression::MultilineOption);
    return pattern.match(report).captured(1);
}

// Soaks the table and compares the report's sub-step count and state hash.
void verifySoak(const std::optional<std::string>& table, long long shots, const QString& subSteps,
                const QString& hash)
{
    SoakRunner runner(table, soakSeed, shots);
    std::ostringstream out;
    const int status = runner.run(out);
    const QString report = QString::fromStdString(out.str());
    QVERIFY2(status == SoakRunner::passed, qPrintable(report));
    QCOMPARE(reportField(report, "sub-steps"), subSteps);
    QCOMPARE(reportField(report, "state-hash"), hash);
}

} // namespace

class GoldenTest : public QObject {
    Q_OBJECT

private slots:
    void shots_data();
    void shots();
    void soak_data();
    void soak();
    void gridShots_data();
    void gridShots();
    void gridSoak_data();
    void gridSoak();
};

void GoldenTest::shots_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<QString>("shots");
    QTest::addColumn<long long>("subSteps");
    QTest::addColumn<QString>("hash");

    struct Row {
        const char* name;
        const char* table;
        unsigned seed;
        const char* shots;
        long long subSteps;
        const char* hash;
    };
    const Row rows[] = {
        // Full-strength breaks of the default rack from four jitters.
        {"break, seed 1, 0 degrees", "", 1, "0:100", 823, "ad8004bd95ad2fb0"},
        {"break, seed 1, 0.6 degrees", "", 1, "0.6:100", 862, "971684d19b671a92"},
        {"break, seed 1, -1.2 degrees", "", 1, "-1.2:100", 833, "d98c0d0902235ddb"},
        {"break, seed 1, 2.5 degrees", "", 1, "2.5:100", 674, "30606d8108521968"},
        {"break, seed 2, 0 degrees", "", 2, "0:100", 826, "ef1f16e6fe2fbf3e"},
        {"break, seed 2, 0.6 degrees", "", 2, "0.6:100", 862, "82fb55ac7d927548"},
        {"break, seed 2, -1.2 degrees", "", 2, "-1.2:100", 833, "5b84dc6bd4a4d57f"},
        {"break, seed 2, 2.5 degrees", "", 2, "2.5:100", 647, "15db64d7e5877aaf"},
        {"break, seed 7, 0 degrees", "", 7, "0:100", 824, "4c0475a180d6a859"},
        {"break, seed 7, 0.6 degrees", "", 7, "0.6:100", 862, "fff495f42cc14b90"},
        {"break, seed 7, -1.2 degrees", "", 7, "-1.2:100", 833, "e5fcf1175f2edd8f"},
        {"break, seed 7, 2.5 degrees", "", 7, "2.5:100", 762, "276f75d44b64b3d2"},
        {"break, seed 1767225600, 0 degrees", "", 1767225600, "0:100", 824, "cfd464ad9d1c49e7"},
        {"break, seed 1767225600, 0.6 degrees", "", 1767225600, "0.6:100", 862, "e2bab76725652d62"},
        {"break, seed 1767225600, -1.2 degrees", "", 1767225600, "-1.2:100", 833,
         "f4fa731cbd8b021b"},
        {"break, seed 1767225600, 2.5 degrees", "", 1767225600, "2.5:100", 747, "9e4295d4abdd74b0"},
        // Sequences on the default rack (seed 1) and on each example table.
        {"default, strong", "", 1, strongShots, 4316, "aee61b53d87f2669"},
        {"default, soft", "", 1, softShots, 3461, "34a1aea8a4737905"},
        {"practice, strong", "practice.cfg", 1, strongShots, 5574, "46b49678382b8927"},
        {"practice, soft", "practice.cfg", 1, softShots, 3653, "8fd5ffc8169b93bb"},
        {"nineball, strong", "nineball.cfg", 1, strongShots, 5437, "714036e070fa66b5"},
        {"nineball, soft", "nineball.cfg", 1, softShots, 3653, "40b001b40bdadbda"},
        {"obstacles, strong", "obstacles.cfg", 1, strongShots, 4489, "e6debca08e8774d4"},
        {"obstacles, soft", "obstacles.cfg", 1, softShots, 3995, "fbbf398ff6054c3b"},
        {"flower, strong", "flower.cfg", 1, strongShots, 5940, "cecb8fb73211d70e"},
        {"flower, soft", "flower.cfg", 1, softShots, 3653, "1a4f35bad20cb2a4"},
    };
    for (const Row& row : rows) {
        QTest::newRow(row.name) << QString(row.table) << row.seed << QString(row.shots)
                                << row.subSteps << QString(row.hash);
    }
}

void GoldenTest::shots()
{
    QFETCH(QString, table);
    QFETCH(unsigned, seed);
    QFETCH(QString, shots);
    QFETCH(long long, subSteps);
    QFETCH(QString, hash);

    verifyPlay(tablePath(table), seed, shots, subSteps, hash);
}

void GoldenTest::soak_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("subSteps");
    QTest::addColumn<QString>("hash");

    // The same as `kestrune-table soak [--table FILE] --seed 1 --shots 2000`.
    QTest::newRow("default") << QString() << "1303821"
                             << "c6e4b1a755cd827d";
    QTest::newRow("practice") << "practice.cfg"
                              << "1305726"
                              << "b0455de51e5b757e";
    QTest::newRow("nineball") << "nineball.cfg"
                              << "1310245"
                              << "f7c36f75aabf1617";
    QTest::newRow("obstacles") << "obstacles.cfg"
                               << "1240004"
                               << "371a8bcac2290f37";
    QTest::newRow("flower") << "flower.cfg"
                            << "1309381"
                            << "9f180b74c79c66ad";
}

void GoldenTest::soak()
{
    QFETCH(QString, table);
    QFETCH(QString, subSteps);
    QFETCH(QString, hash);

    verifySoak(tablePath(table), soakShots, subSteps, hash);
}

// Tables of 40 balls or more find their contact candidates through the
// grid: these pin its bits. The fixtures are `bench/largetable 256` and
// `bench/largetable 64`.
void GoldenTest::gridShots_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("shots");
    QTest::addColumn<long long>("subSteps");
    QTest::addColumn<QString>("hash");

    QTest::newRow("256 balls, the break") << "grid_break_256.cfg"
                                          << "0:100" << 577LL << "ef7cb8d037f9300d";
    QTest::newRow("256 balls, the break at 2.5 degrees")
        << "grid_break_256.cfg"
        << "2.5:100" << 451LL << "1117771ac2465406";
}

void GoldenTest::gridShots()
{
    QFETCH(QString, fixture);
    QFETCH(QString, shots);
    QFETCH(long long, subSteps);
    QFETCH(QString, hash);

    verifyPlay(fixturePath(fixture), 1, shots, subSteps, hash);
}

void GoldenTest::gridSoak_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("subSteps");
    QTest::addColumn<QString>("hash");

    // The same as `kestrune-table soak --table FILE --seed 1 --shots 200`.
    QTest::newRow("64 balls") << "grid_soak_64.cfg"
                              << "72403"
                              << "4d7eabbe8b7964dd";
}

void GoldenTest::gridSoak()
{
    QFETCH(QString, fixture);
    QFETCH(QString, subSteps);
    QFETCH(QString, hash);

    verifySoak(fixturePath(fixture), gridSoakShots, subSteps, hash);
}

QTEST_GUILESS_MAIN(GoldenTest)
#include "goldentest.moc"
