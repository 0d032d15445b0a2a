// The whole shot's paths are the real shot's: every moving ball's centre at
// the end of every sub-step in which it moved, to where it rests or drops.

#include "game/wholeshot.h"
#include "game/game.h"
#include "game/gameobserver.h"
#include "game/observerscope.h"
#include "geometry/angles.h"
#include "tests/support/fixedseed.h"
#include "tests/support/recordingview.h"
#include "tests/support/testsupport.h"

#include <QtTest>

#include <cmath>
#include <map>

namespace {

// What the real shot does, ball by ball, told apart by their numbers (each
// number is on the table once in these tables): the centres after each
// sub-step that moved it, and whether it dropped.
class Recorder : public GameObserver {
public:
    explicit Recorder(const Game& game) : game(game)
    {
        for (const Ball& ball : game.balls) {
            centres[ball.getId()].push_back(ball.getPosition());
        }
    }
    void subStepDone() override
    {
        for (const Ball& ball : game.balls) {
            note(ball);
        }
    }
    void ballPocketed(const Ball& ball) override
    {
        note(ball);
        gone[ball.getId()] = true;
    }

    std::map<int, std::vector<Point>> centres;
    std::map<int, bool> gone;

private:
    void note(const Ball& ball)
    {
        // A white put back after the shot is another ball.
        if (gone[ball.getId()]) {
            return;
        }
        std::vector<Point>& path = centres[ball.getId()];
        if (!(path.back() == ball.getPosition())) {
            path.push_back(ball.getPosition());
        }
    }

    const Game& game;
};

} // namespace

class WholeShotTest : public QObject {
    Q_OBJECT

private slots:
    void pathsAreTheShotsSubSteps_data();
    void pathsAreTheShotsSubSteps();
    void nothingWhileBallsMoveOrAfterTheGame();
};

void WholeShotTest::pathsAreTheShotsSubSteps_data()
{
    QTest::addColumn<std::string>("file");
    QTest::addColumn<float>("headingDegrees");
    QTest::addColumn<int>("strength");
    QTest::addColumn<int>("moving");
    // Whether the white drops: 1 or 0, -1 where either is fine.
    QTest::addColumn<int>("whiteDrops");

    const std::string chain = testsupport::fixture("practice_chain.cfg");
    QTest::newRow("a chain of three balls") << chain << 0.0f << 60 << 4 << -1;
    // The white off the -y cushion (its inner face 58.42 cm out, the
    // white's centre 2.86 short of it) into ball 10: the mirror line.
    const float kick = float(angles::degreesOf(std::atan2(-55.56 - 30.0 - 55.56, 40.0)));
    QTest::newRow("a kick") << chain << kick << 70 << 2 << -1;
    const std::string jaw = testsupport::fixture("practice_jaw.cfg");
    QTest::newRow("off a pocket's edge") << jaw << -46.9f << 40 << 1 << 0;
    QTest::newRow("into the pocket") << jaw << -46.6f << 40 << 1 << 1;
    QTest::newRow("the break") << testsupport::missingFile() << 0.0f << 100 << 10 << -1;
}

void WholeShotTest::pathsAreTheShotsSubSteps()
{
    QFETCH(std::string, file);
    QFETCH(float, headingDegrees);
    QFETCH(int, strength);
    QFETCH(int, moving);
    QFETCH(int, whiteDrops);
    const testsupport::FixedSeed seed(1);
    RecordingView view;
    Game game(file);
    game.glWidget = &view;
    game.rotateCue(float(double(headingDegrees) * angles::radiansPerDegree));
    game.setStrength(strength);

    const WholeShot whole = WholeShot::of(game);
    QVERIFY(whole.valid);

    Recorder real(game);
    const ObserverScope watching(game, real);
    game.shoot();
    for (int steps = 0; game.ballsMoving && steps < 100000; ++steps) {
        game.subStep();
    }

    int movers = 0;
    for (const auto& [id, centres] : real.centres) {
        movers += centres.size() > 1 ? 1 : 0;
    }
    QCOMPARE(int(whole.paths.size()), movers);
    QVERIFY(movers >= moving);
    for (const WholeShot::Path& path : whole.paths) {
        const std::vector<Point>& expected = real.centres[path.id];
        QCOMPARE(path.centres.size(), expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k) {
            QVERIFY2(path.centres[k] == expected[k],
                     qPrintable(QStringLiteral("ball %1, centre %2").arg(path.id).arg(k)));
        }
        QCOMPARE(path.end == WholeShot::End::Drops, real.gone[path.id]);
        if (path.id == 0 && whiteDrops >= 0) {
            QCOMPARE(path.end == WholeShot::End::Drops, whiteDrops == 1);
        }
    }
}

void WholeShotTest::nothingWhileBallsMoveOrAfterTheGame()
{
    const testsupport::FixedSeed seed(1);
    RecordingView view;
    Game game(testsupport::missingFile());
    game.glWidget = &view;
    game.shoot();
    QVERIFY(!WholeShot::of(game).valid);
    game.ballsMoving = false;
    game.groupState = Game::ShooterLoses;
    QVERIFY(!WholeShot::of(game).valid);
}

QTEST_APPLESS_MAIN(WholeShotTest)
#include "wholeshottest.moc"
