// The scratch table: a shot played to rest on a copy ends as the same shot
// on the table itself, bit for bit, and the table is never touched.

#include "game/scratchtable.h"
#include "game/cueturn.h"
#include "game/observerscope.h"
#include "game/statehash.h"
#include "tests/support/fixedseed.h"
#include "tests/support/recordingview.h"
#include "tests/support/testsupport.h"

#include <QtTest>

#include <string>

class ScratchTableTest : public QObject {
    Q_OBJECT

private slots:
    void playsAsTheTable_data();
    void playsAsTheTable();
    void stopsWhenAsked();
};

void ScratchTableTest::playsAsTheTable_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<double>("heading");
    QTest::addColumn<int>("strength");

    const QString tables = QStringLiteral(KESTRUNE_TABLES_DIR "/");
    QTest::newRow("the break") << QString() << 0.0 << 100;
    QTest::newRow("a soft break") << QString() << 3.5 << 20;
    QTest::newRow("obstacles") << tables + "obstacles.cfg" << 30.0 << 90;
    QTest::newRow("practice") << tables + "practice.cfg" << 225.0 << 100;
}

void ScratchTableTest::playsAsTheTable()
{
    QFETCH(QString, table);
    QFETCH(double, heading);
    QFETCH(int, strength);

    const testsupport::FixedSeed seed(1);
    Game game(table.isEmpty() ? testsupport::missingFile() : table.toStdString());
    RecordingView view;
    game.glWidget = &view;
    // Taken before the scratch table exists, so the later comparison covers both the copying and
    // the shot played on the copy.
    const std::uint64_t laid = StateHash::of(game.balls);

    ScratchTable scratch;
    scratch.copy(game);
    // The aim and strength are applied to the copy after copying, so the table itself still has
    // its old cue when the check below looks at it.
    CueTurn(0.0, heading, 1).apply(scratch.game());
    scratch.game().setStrength(strength);
    scratch.game().shoot();
    scratch.playToRest();
    QVERIFY(!scratch.game().ballsMoving);
    // The table is as it was, and its view heard nothing.
    QCOMPARE(StateHash::of(game.balls), laid);
    QVERIFY(view.events.empty());

    // The table now plays the same turn, strength and shot from the state that was copied, stepped
    // here by hand as the reference for playToRest.
    CueTurn(0.0, heading, 1).apply(game);
    game.setStrength(strength);
    game.shoot();
    while (game.ballsMoving) {
        game.subStep();
    }
    QCOMPARE(StateHash::of(scratch.game().balls), StateHash::of(game.balls));
    // The turn and the groups must agree as well, so the rules judged the shot alike on both.
    QCOMPARE(scratch.game().currentPlayer, game.currentPlayer);
    QCOMPARE(scratch.game().groupState, game.groupState);
}

void ScratchTableTest::stopsWhenAsked()
{
    const testsupport::FixedSeed seed(1);
    Game game(testsupport::missingFile());
    ScratchTable scratch;
    scratch.copy(game);
    // Counts the sub steps the scratch game reports, which gives the test an exact point at which
    // to stop.
    struct Counting : GameObserver {
        void subStepDone() override { ++subSteps; }
        int subSteps = 0;
    } counting;
    // Declared after the counter and the scratch table, so it is destroyed before either of them.
    const ObserverScope counted(scratch.game(), counting);
    scratch.game().setStrength(100);
    scratch.game().shoot();
    // The function says whether to go on. It turns false once 25 sub steps are counted, and no
    // 26th may follow.
    scratch.playToRest([&counting] { return counting.subSteps < 25; });
    QCOMPARE(counting.subSteps, 25);
    QVERIFY(scratch.game().ballsMoving);
    // Played on from there, to rest.
    scratch.playToRest();
    QVERIFY(!scratch.game().ballsMoving);
    QVERIFY(counting.subSteps > 25);
}

QTEST_GUILESS_MAIN(ScratchTableTest)
#include "scratchtabletest.moc"
