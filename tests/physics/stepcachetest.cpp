// The simulation's step cache is no part of the game's state: forgetting
// it during a shot, as other code than the simulation does when it changes
// the balls, leaves every bit of the shot as it was.

#include "game/cueturn.h"
#include "game/game.h"
#include "game/statehash.h"
#include "tests/support/fixedseed.h"
#include "tests/support/recordingview.h"
#include "tests/support/testsupport.h"

#include <QtTest>

#include <cstdint>
#include <string>

namespace {

struct Played {
    std::uint64_t hash = 0;
    int subSteps = 0;
    int player = 0;
};

// Plays the stroke to rest; with `forgetEvery` > 0 the game forgets what it
// knew for the simulation after every that many sub-steps.
Played play(const QString& table, double heading, int strength, int forgetEvery)
{
    const testsupport::FixedSeed seed(1);
    Game game(table.isEmpty() ? testsupport::missingFile() : table.toStdString());
    RecordingView view;
    game.glWidget = &view;
    CueTurn(0.0, heading, 1).apply(game);
    game.setStrength(strength);
    game.shoot();
    Played played;
    while (game.ballsMoving) {
        game.subStep();
        ++played.subSteps;
        if (forgetEvery > 0 && played.subSteps % forgetEvery == 0) {
            game.ballsChanged();
        }
    }
    played.hash = StateHash::of(game.balls);
    played.player = game.currentPlayer;
    return played;
}

} // namespace

class StepCacheTest : public QObject {
    Q_OBJECT

private slots:
    void forgettingChangesNoBit_data();
    void forgettingChangesNoBit();
};

void StepCacheTest::forgettingChangesNoBit_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<double>("heading");
    QTest::addColumn<int>("strength");
    QTest::addColumn<int>("forgetEvery");

    const QString tables = QStringLiteral(KESTRUNE_TABLES_DIR "/");
    QTest::newRow("break, every sub-step") << QString() << 0.0 << 100 << 1;
    QTest::newRow("break, every 7th") << QString() << 0.0 << 100 << 7;
    QTest::newRow("obstacles, every 3rd") << tables + "obstacles.cfg" << 30.0 << 90 << 3;
    QTest::newRow("flower, every sub-step") << tables + "flower.cfg" << 200.0 << 80 << 1;
}

void StepCacheTest::forgettingChangesNoBit()
{
    QFETCH(QString, table);
    QFETCH(double, heading);
    QFETCH(int, strength);
    QFETCH(int, forgetEvery);

    const Played kept = play(table, heading, strength, 0);
    const Played forgetting = play(table, heading, strength, forgetEvery);
    QVERIFY(kept.subSteps > forgetEvery);
    QCOMPARE(forgetting.subSteps, kept.subSteps);
    QCOMPARE(forgetting.hash, kept.hash);
    QCOMPARE(forgetting.player, kept.player);
}

QTEST_GUILESS_MAIN(StepCacheTest)
#include "stepcachetest.moc"
