// The record of a shot: what the game's observers hear of it, followed from
// shot to shot by a record that only listens (the view's) as by one that is
// told when each shot starts (the tools' and the computer's).

#include "game/shotrecord.h"
#include "game/game.h"
#include "game/observerscope.h"
#include "geometry/angles.h"
#include "tests/support/recordingview.h"

#include <QtTest>

#include <vector>

namespace {

const char* const cornerPot = KESTRUNE_FIXTURES_DIR "/window_corner_pot.cfg";

} // namespace

class ShotRecordTest : public QObject {
    Q_OBJECT

private slots:
    void followsEachShot_data();
    void followsEachShot();
};

void ShotRecordTest::followsEachShot_data()
{
    QTest::addColumn<bool>("begun");
    QTest::newRow("listening only") << false;
    QTest::newRow("begun before each shot") << true;
}

void ShotRecordTest::followsEachShot()
{
    QFETCH(bool, begun);
    Game game(cornerPot);
    RecordingView view;
    game.glWidget = &view;
    ShotRecord record(game);
    // A second record that counts sub-steps as the game makes them.
    struct Counting : GameObserver {
        void subStepDone() override { ++subSteps; }
        int subSteps = 0;
    } counting;
    const ObserverScope recording(game, record);
    const ObserverScope counted(game, counting);
    QVERIFY(!record.hasShot());

    // The straight pot of the 3 (the cue turned by 45 degrees from +x),
    // then a weak stroke back up the table that drops nothing, each played
    // to rest at once by a second stroke.
    struct Stroke {
        double turn;
        int strength;
        std::vector<int> pocketed;
    };
    for (const Stroke& stroke : {Stroke{45.0, 40, {3}}, Stroke{180.0, 5, {}}}) {
        game.rotateCue(static_cast<float>(stroke.turn * angles::radiansPerDegree));
        game.setStrength(stroke.strength);
        if (begun) {
            record.begin();
        }
        counting.subSteps = 0;
        game.shoot();
        game.shoot();
        QVERIFY(!game.ballsMoving);
        QVERIFY(record.hasShot());
        QCOMPARE(record.pocketed(), stroke.pocketed);
        QCOMPARE(record.subSteps(), counting.subSteps);
        QVERIFY(record.subSteps() > 0);
        QCOMPARE(record.groupAtBlack(), -1);
        QVERIFY(record.removedInside().empty());
    }

    record.clear();
    QVERIFY(!record.hasShot());
    QVERIFY(record.pocketed().empty());
}

QTEST_GUILESS_MAIN(ShotRecordTest)
#include "shotrecordtest.moc"
