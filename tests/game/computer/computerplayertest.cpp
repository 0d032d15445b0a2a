// The computer player: what it must do in a few positions, that what it
// expects is what the shot then does on the table itself, that the choice
// does not depend on the number of threads, the weaker levels' error, and
// a cancelled search.

#include "game/computer/computerplayer.h"
#include "game/computer/legaltargets.h"
#include "game/computer/positionvalue.h"
#include "game/computer/potline.h"
#include "game/computer/trialtable.h"
#include "game/cueturn.h"
#include "game/game.h"
#include "game/scratchtable.h"
#include "tests/support/fixedseed.h"
#include "tests/support/recordingview.h"
#include "tests/support/testsupport.h"

#include <QtTest>

#include <algorithm>
#include <memory>

using testsupport::FixedSeed;
using testsupport::fixture;

Q_DECLARE_METATYPE(ShotOutcome::Result)

namespace {

// A game laid from a fixture, shown in a recording view.
struct FixtureGame {
    explicit FixtureGame(const std::string& path) : game(path) { game.glWidget = &view; }

    RecordingView view;
    Game game;
};

ComputerPlayer::Choice choose(const Game& game, int threads = 0)
{
    ComputerPlayer::Settings settings;
    settings.threads = threads;
    return ComputerPlayer(settings).choose(game);
}

// Plays the shot on the game itself as a tool does: one turn of the cue
// from heading 0 (the restart's), the strength, the stroke, the sub-steps.
void playOnTable(Game& game, const Stroke& shot)
{
    CueTurn(0.0, shot.heading, 1).apply(game);
    game.setStrength(shot.strength);
    game.shoot();
    for (int steps = 0; game.ballsMoving && steps < ScratchTable::subStepLimit; ++steps) {
        game.subStep();
    }
}

bool drops(const ShotOutcome& outcome, int id)
{
    return std::find(outcome.dropped.begin(), outcome.dropped.end(), id) != outcome.dropped.end();
}

} // namespace

class ComputerPlayerTest : public QObject {
    Q_OBJECT

private slots:
    void playsThePosition_data();
    void playsThePosition();
    void obviousLineScratches();
    void safetyLeavesLessThanTheObviousShot();
    void sameShotOnAnyNumberOfThreads_data();
    void sameShotOnAnyNumberOfThreads();
    void weakerLevelsMissBySeed();
    void cancelledSearchStopsAtOnce();
};

void ComputerPlayerTest::playsThePosition_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<ShotOutcome::Result>("result");
    // A ball that must drop, and one that must not (0 for none).
    QTest::addColumn<int>("mustDrop");
    QTest::addColumn<int>("mustStay");

    using R = ShotOutcome::Result;
    QTest::newRow("pots a straight ball") << "computer_straight.cfg" << R::KeepsTurn << 1 << 0;
    QTest::newRow("pots a cut") << "computer_cut.cfg" << R::KeepsTurn << 1 << 0;
    QTest::newRow("pots without the scratch")
        << "computer_scratch.cfg" << R::KeepsTurn << 1 << Ball::whiteNumber;
    QTest::newRow("leaves the black before the group")
        << "computer_black_early.cfg" << R::KeepsTurn << 1 << Ball::blackNumber;
    QTest::newRow("takes the black when it is alone")
        << "computer_black_only.cfg" << R::Wins << Ball::blackNumber << 0;
    QTest::newRow("plays a safety when nothing can drop")
        << "computer_safety.cfg" << R::PassesTurn << 0 << 0;
}

void ComputerPlayerTest::playsThePosition()
{
    QFETCH(QString, table);
    QFETCH(ShotOutcome::Result, result);
    QFETCH(int, mustDrop);
    QFETCH(int, mustStay);
    FixtureGame laid(fixture(table.toStdString()));

    const ComputerPlayer::Choice choice = choose(laid.game);
    QVERIFY(!choice.cancelled);
    QCOMPARE(choice.expected.result, result);
    QVERIFY(mustDrop == 0 || drops(choice.expected, mustDrop));
    QVERIFY(mustStay == 0 || !drops(choice.expected, mustStay));
    if (result == ShotOutcome::Result::PassesTurn) {
        QVERIFY(choice.expected.dropped.empty());
    }

    // What it expects is what the shot does on the table itself.
    playOnTable(laid.game, choice.shot);
    QCOMPARE(laid.game.isOver(), choice.expected.isOver());
    QCOMPARE(laid.game.currentPlayer, choice.expected.nextPlayer);
    if (!laid.game.isOver()) {
        QVERIFY(laid.game.getWhite()->getPosition() == choice.expected.whiteRest);
    }
}

void ComputerPlayerTest::obviousLineScratches()
{
    // The fixture shows the fault the computer avoids: the straight pot at
    // full strength drops ball 1 and then the white.
    FixtureGame laid(fixture("computer_scratch.cfg"));
    const Ball& target = *LegalTargets::of(laid.game).front();
    const PotLine line(*laid.game.getWhite(), target, PotLine::pockets()[3]);
    QVERIFY(line.cutCosine() > 0.9999);
    TrialTable trial;
    const ShotOutcome straight =
        trial.play(laid.game, 0.0, 1, Stroke(line.heading(), Game::strongestStrength));
    QVERIFY(drops(straight, 1));
    QVERIFY(straight.whiteDropped);
}

void ComputerPlayerTest::safetyLeavesLessThanTheObviousShot()
{
    FixtureGame laid(fixture("computer_safety.cfg"));
    const ComputerPlayer::Choice choice = choose(laid.game);
    TrialTable trial;
    trial.play(laid.game, 0.0, 1, choice.shot);
    const double leftBySafety = PositionValue::of(trial.game());

    // The straight stroke at ball 1 at a middle strength, as a player
    // without a plan would strike.
    const Vector toBall =
        LegalTargets::of(laid.game).front()->getPosition() - laid.game.getWhite()->getPosition();
    trial.play(laid.game, 0.0, 1,
               Stroke(Stroke::headingOf(double(toBall.x), double(toBall.y)), 50));
    QCOMPARE(trial.game().currentPlayer, 2);
    QVERIFY2(leftBySafety <= PositionValue::of(trial.game()),
             qPrintable(QString::number(leftBySafety)));
}

void ComputerPlayerTest::sameShotOnAnyNumberOfThreads_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("the break") << QString();
    QTest::newRow("a cut") << "computer_cut.cfg";
    QTest::newRow("a safety") << "computer_safety.cfg";
}

void ComputerPlayerTest::sameShotOnAnyNumberOfThreads()
{
    QFETCH(QString, table);
    FixedSeed seed(1);
    FixtureGame laid(table.isEmpty() ? testsupport::missingFile() : fixture(table.toStdString()));

    const ComputerPlayer::Choice one = choose(laid.game, 1);
    for (int threads : {0, 3, 16}) {
        const ComputerPlayer::Choice many = choose(laid.game, threads);
        QCOMPARE(many.shot.heading, one.shot.heading);
        QCOMPARE(many.shot.strength, one.shot.strength);
        QCOMPARE(many.simulations, one.simulations);
        QCOMPARE(many.expected.dropped, one.expected.dropped);
    }
}

void ComputerPlayerTest::weakerLevelsMissBySeed()
{
    FixtureGame laid(fixture("computer_straight.cfg"));
    const ComputerPlayer::Choice best = choose(laid.game);
    int missed = 0;
    for (unsigned errorSeed = 0; errorSeed < 8; ++errorSeed) {
        ComputerPlayer::Settings settings;
        settings.level = ComputerPlayer::weakestLevel;
        settings.errorSeed = errorSeed;
        const ComputerPlayer::Choice weak = ComputerPlayer(settings).choose(laid.game);
        // The same seed gives the same error.
        const ComputerPlayer::Choice again = ComputerPlayer(settings).choose(laid.game);
        QCOMPARE(again.shot.heading, weak.shot.heading);
        QCOMPARE(again.shot.strength, weak.shot.strength);
        // The error is bounded: 2.56 degrees and 64 strength at level 1.
        QVERIFY(std::abs(weak.shot.heading - best.shot.heading) <= 2.56);
        QVERIFY(std::abs(weak.shot.strength - best.shot.strength) <= 64);
        missed += weak.expected.result == ShotOutcome::Result::KeepsTurn ? 0 : 1;
    }
    QVERIFY(missed > 0);
}

void ComputerPlayerTest::cancelledSearchStopsAtOnce()
{
    FixedSeed seed(1);
    FixtureGame laid(testsupport::missingFile());
    const std::atomic<bool> cancel{true};
    const ComputerPlayer::Choice choice =
        ComputerPlayer(ComputerPlayer::Settings()).choose(laid.game, &cancel);
    QVERIFY(choice.cancelled);
    QCOMPARE(choice.simulations, 0);
}

QTEST_GUILESS_MAIN(ComputerPlayerTest)
#include "computerplayertest.moc"
