// Whole games without a window: racks from fixed seeds, strokes played to
// the end, and the table checked after every shot.

#include "game/game.h"
#include "game/gameobserver.h"
#include "tests/support/fixedseed.h"
#include "tests/support/recordingview.h"
#include "tests/support/seededsequence.h"
#include "tests/support/testsupport.h"
#include "tools/check/tableinvariants.h"

#include <QtTest>

using testsupport::FixedSeed;

namespace {

// A generous bound: a full-strength stroke comes to rest after about 1500
// sub-steps.
constexpr int subStepBound = 100000;

// Counts sub-steps and checks the balls after each of them.
class CheckingObserver : public GameObserver {
public:
    explicit CheckingObserver(const Game& game) : game(game) {}

    void subStepDone() override
    {
        ++subSteps;
        allFinite = allFinite && TableInvariants::afterSubStep(game).empty();
    }

    void contactResolved(bool ballPair, int, int, float) override
    {
        ++(ballPair ? ballContacts : cuboidContacts);
    }

    const Game& game;
    int subSteps = 0;
    int ballContacts = 0;
    int cuboidContacts = 0;
    bool allFinite = true;
};

// The table's invariants after a shot, the label as the view shows it;
// empty when all hold.
QString tableProblem(const Game& game, const RecordingView& view)
{
    const std::string label = view.statusTexts.empty() ? "Player 1" : view.statusTexts.back();
    QStringList problems;
    for (const std::string& problem : TableInvariants::afterShot(game, label)) {
        problems << QString::fromStdString(problem);
    }
    return problems.join("; ");
}

// A game on the default rack with a recording view and a checking
// observer.
struct Session {
    explicit Session(unsigned rackSeed) : seed(rackSeed), game(testsupport::missingFile())
    {
        game.glWidget = &view;
        game.observers.add(observer);
    }

    // Strikes and ticks until the shot has ended (or the bound is reached);
    // `finishAtOnce` strikes again while the shot runs.
    void playStroke(float heading, int strength, bool finishAtOnce)
    {
        game.rotateCue(heading);
        game.setStrength(strength);
        const int subStepsBefore = observer.subSteps;
        game.shoot();
        if (finishAtOnce) {
            game.shoot();
        }
        while (game.ballsMoving && observer.subSteps - subStepsBefore < subStepBound) {
            game.timerStep();
        }
    }

    FixedSeed seed;
    Game game;
    RecordingView view;
    CheckingObserver observer{game};
};

// Strokes of the games, from a seeded sequence so that each row plays the
// same game.
class StrokePlan {
public:
    explicit StrokePlan(unsigned seed) : sequence(seed) {}
    float heading() { return static_cast<float>(sequence.nextBits() % 6284) / 1000.0f; }
    int strength() { return 1 + static_cast<int>(sequence.nextBits() % 100); }
    bool finishAtOnce() { return sequence.nextBits() % 3 == 0; }

private:
    testsupport::SeededSequence sequence;
};

} // namespace

class WholeGameTest : public QObject {
    Q_OBJECT

private slots:
    void breakShot_data();
    void breakShot();
    void playedGame_data();
    void playedGame();
};

void WholeGameTest::breakShot_data()
{
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<float>("heading");

    const unsigned seeds[] = {1u, 2u, 1767225600u, 0xffffffffu};
    const float headings[] = {0.0f, 0.01f, -0.02f, 0.045f};
    for (unsigned seed : seeds) {
        for (float heading : headings) {
            QTest::addRow("seed %u heading %g", seed, double(heading)) << seed << heading;
        }
    }
}

void WholeGameTest::breakShot()
{
    QFETCH(unsigned, seed);
    QFETCH(float, heading);

    Session session(seed);
    const Game& game = session.game;
    const CheckingObserver& observer = session.observer;
    session.playStroke(heading, 100, false);
    QVERIFY(!game.ballsMoving);
    QVERIFY(observer.allFinite);
    // The break spreads the rack, and balls meet the cushions.
    QVERIFY(observer.ballContacts > 15);
    QVERIFY(observer.cuboidContacts > 0);
    const QString problem = tableProblem(game, session.view);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY(game.balls.size() >=
            std::size_t(game.setup.countOfSolids + game.setup.countOfStripes + 1));
    QCOMPARE(session.view.timerStarts, std::vector<int>{20});
}

void WholeGameTest::playedGame_data()
{
    QTest::addColumn<unsigned>("rackSeed");
    QTest::addColumn<unsigned>("strokeSeed");

    QTest::newRow("rack 1, strokes 1") << 1u << 1u;
    QTest::newRow("rack 1, strokes 2") << 1u << 2u;
    QTest::newRow("rack 7, strokes 3") << 7u << 3u;
    QTest::newRow("rack 99, strokes 4") << 99u << 4u;
    QTest::newRow("rack 2^32-1, strokes 5") << 0xffffffffu << 5u;
    QTest::newRow("rack 1767225600, strokes 6") << 1767225600u << 6u;
}

void WholeGameTest::playedGame()
{
    QFETCH(unsigned, rackSeed);
    QFETCH(unsigned, strokeSeed);

    Session session(rackSeed);
    Game& game = session.game;
    const CheckingObserver& observer = session.observer;
    const RecordingView& view = session.view;
    StrokePlan plan(strokeSeed);

    constexpr int strokeBound = 150;
    int strokes = 0;
    while (!game.isOver() && strokes < strokeBound) {
        const float heading = plan.heading();
        const int strength = plan.strength();
        session.playStroke(heading, strength, plan.finishAtOnce());
        QVERIFY(!game.ballsMoving);
        ++strokes;
        const QString problem = tableProblem(game, session.view);
        QVERIFY2(problem.isEmpty(), qPrintable(QString("stroke %1: %2").arg(strokes).arg(problem)));
        QVERIFY(observer.allFinite);
    }
    QVERIFY(observer.ballContacts > 0 && observer.cuboidContacts > 0);
    if (game.isOver()) {
        // The outcome stays until a restart, and a stroke changes nothing.
        const std::string outcome = view.statusTexts.back();
        const std::size_t ballsLeft = game.balls.size();
        game.shoot();
        QVERIFY(!game.ballsMoving);
        QCOMPARE(view.statusTexts.back(), outcome);
        QCOMPARE(game.balls.size(), ballsLeft);
        game.restart();
        QCOMPARE(game.balls.size(), std::size_t(16));
        QCOMPARE(game.groupState, int(Game::OpenTable));
    }
}

QTEST_APPLESS_MAIN(WholeGameTest)
#include "wholegametest.moc"
