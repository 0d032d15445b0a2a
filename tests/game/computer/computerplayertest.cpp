// The computer player: what it must do in a few positions, that what it
// expects is what the shot then does on the table itself, that the choice
// does not depend on the number of threads, the hand's draws, a weaker
// level choosing the pot its hand can make, and a cancelled search.

#include "game/computer/computerplayer.h"
#include "game/computer/computerlevel.h"
#include "game/computer/legaltargets.h"
#include "game/computer/positionvalue.h"
#include "game/computer/potline.h"
#include "game/computer/shotnoise.h"
#include "game/computer/trialtable.h"
#include "game/cueturn.h"
#include "game/game.h"
#include "game/scratchtable.h"
#include "tests/support/fixedseed.h"
#include "tests/support/recordingview.h"
#include "tests/support/testsupport.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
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

ComputerPlayer::Choice choose(const Game& game, int threads = 0,
                              int level = ComputerPlayer::strongestLevel)
{
    ComputerPlayer::Settings settings;
    settings.threads = threads;
    settings.level = level;
    settings.gameSeed = 11;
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
    void handDrawsAreFixed_data();
    void handDrawsAreFixed();
    void handErrorsHaveTheirSpread();
    void knowsItsOwnHand_data();
    void knowsItsOwnHand();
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
    QTest::addColumn<int>("level");
    QTest::newRow("the break") << QString() << 10;
    QTest::newRow("a cut") << "computer_cut.cfg" << 10;
    QTest::newRow("a safety") << "computer_safety.cfg" << 10;
    // The levels that play their candidates again under their own hand.
    QTest::newRow("the break, level 9") << QString() << 9;
    QTest::newRow("a thin cut, level 5") << "computer_thin_cut.cfg" << 5;
    QTest::newRow("a safety, level 3") << "computer_safety.cfg" << 3;
}

void ComputerPlayerTest::sameShotOnAnyNumberOfThreads()
{
    QFETCH(QString, table);
    QFETCH(int, level);
    FixedSeed seed(1);
    FixtureGame laid(table.isEmpty() ? testsupport::missingFile() : fixture(table.toStdString()));

    const ComputerPlayer::Choice one = choose(laid.game, 1, level);
    for (int threads : {0, 3, 16}) {
        const ComputerPlayer::Choice many = choose(laid.game, threads, level);
        QCOMPARE(many.shot.heading, one.shot.heading);
        QCOMPARE(many.shot.strength, one.shot.strength);
        QCOMPARE(many.simulations, one.simulations);
        QCOMPARE(many.expected.dropped, one.expected.dropped);
    }
}

void ComputerPlayerTest::handDrawsAreFixed_data()
{
    QTest::addColumn<uint>("gameSeed");
    QTest::addColumn<int>("shotNumber");
    QTest::addColumn<uint>("draw");
    QTest::addColumn<double>("heading");
    QTest::addColumn<double>("speed");
    // The standard's Mersenne Twister and seed sequence, through the
    // Box-Muller transform: the same numbers on every build.
    QTest::newRow("the stroke of the break")
        << 1u << 0 << 0u << -0.18002539907108153 << -2.2548555362505502;
    QTest::newRow("a sample of the break")
        << 1u << 0 << 1u << 0.79423857826985134 << 0.10358517120800817;
    QTest::newRow("the next shot") << 1u << 1 << 0u << -0.71784466714930606 << 0.55903799888260608;
    QTest::newRow("another game") << 4000000000u << 7 << 12u << -0.24294496211174696
                                  << -0.37019471692898415;
}

void ComputerPlayerTest::handDrawsAreFixed()
{
    QFETCH(uint, gameSeed);
    QFETCH(int, shotNumber);
    QFETCH(uint, draw);
    QFETCH(double, heading);
    QFETCH(double, speed);
    const ShotNoise::Errors errors = ShotNoise::errorsOf(gameSeed, shotNumber, draw);
    QCOMPARE(errors.heading, heading);
    QCOMPARE(errors.speed, speed);

    // The stroke as struck: the heading off by sigma times the error, the
    // stroke's length by 1 + sigma times the other, to the nearest strength.
    const ShotNoise hand{0.5, 0.1};
    const Stroke aimed(30.0, 40);
    const Stroke struck = hand.struck(aimed, gameSeed, shotNumber, draw);
    QCOMPARE(struck.heading, Stroke::roundedHeading(30.0 + 0.5 * heading));
    const double length = Game::strokeLengthOf(40) * (1.0 + 0.1 * speed);
    QCOMPARE(struck.strength, int(std::lround(Game::strengthOfLength(length))));
    // An exact hand strikes what was aimed.
    const Stroke exact = ShotNoise().struck(aimed, gameSeed, shotNumber, draw);
    QCOMPARE(exact.heading, aimed.heading);
    QCOMPARE(exact.strength, aimed.strength);
}

void ComputerPlayerTest::handErrorsHaveTheirSpread()
{
    // Over many draws the errors are standard normal: mean near 0, spread
    // near 1, and the heading's and the speed's independent.
    constexpr int draws = 4000;
    double sum[2] = {0, 0};
    double squares[2] = {0, 0};
    double product = 0;
    for (int d = 0; d < draws; ++d) {
        const ShotNoise::Errors e = ShotNoise::errorsOf(5, d % 40, std::uint32_t(d / 40));
        sum[0] += e.heading;
        sum[1] += e.speed;
        squares[0] += e.heading * e.heading;
        squares[1] += e.speed * e.speed;
        product += e.heading * e.speed;
    }
    for (int k = 0; k < 2; ++k) {
        QVERIFY(std::abs(sum[k] / draws) < 0.06);
        QVERIFY(std::abs(squares[k] / draws - 1.0) < 0.08);
    }
    QVERIFY(std::abs(product / draws) < 0.06);
}

void ComputerPlayerTest::knowsItsOwnHand_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("mustDrop");
    QTest::newRow("level 4 takes the straight pot") << 4 << 1;
    QTest::newRow("level 6 takes the straight pot") << 6 << 1;
    QTest::newRow("level 8 takes the straight pot") << 8 << 1;
    QTest::newRow("level 10 takes the cut") << 10 << 9;
}

void ComputerPlayerTest::knowsItsOwnHand()
{
    QFETCH(int, level);
    QFETCH(int, mustDrop);
    FixtureGame laid(fixture("computer_thin_cut.cfg"));
    ComputerPlayer::Settings settings;
    settings.level = level;
    settings.gameSeed = 3;
    const ComputerPlayer::Choice choice = ComputerPlayer(settings).choose(laid.game);
    TrialTable trial;
    const ShotOutcome aimed = trial.play(laid.game, 0.0, 1, choice.aimed);
    QCOMPARE(aimed.result, ShotOutcome::Result::KeepsTurn);
    QVERIFY2(drops(aimed, mustDrop), qPrintable(QString::number(choice.aimed.heading)));
    // Blind to its hand, a weak level too goes for the cut that only a
    // perfect stroke makes.
    settings.blind = true;
    const ComputerPlayer::Choice blind = ComputerPlayer(settings).choose(laid.game);
    QVERIFY(drops(trial.play(laid.game, 0.0, 1, blind.aimed), 9));
}

void ComputerPlayerTest::weakerLevelsMissBySeed()
{
    // The lowest level strikes the pot it aimed at with its own hand: the
    // stroke struck is the aimed one with the draw of the shot, and the
    // same seed gives the same stroke.
    FixtureGame laid(fixture("computer_straight.cfg"));
    int missed = 0;
    for (unsigned gameSeed = 0; gameSeed < 8; ++gameSeed) {
        ComputerPlayer::Settings settings;
        settings.level = ComputerPlayer::weakestLevel;
        settings.gameSeed = gameSeed;
        settings.shotNumber = 2;
        const ComputerPlayer::Choice weak = ComputerPlayer(settings).choose(laid.game);
        const Stroke struck = ComputerLevel::of(ComputerPlayer::weakestLevel)
                                  .hand.struck(weak.aimed, gameSeed, 2, ShotNoise::strokeDraw);
        QCOMPARE(weak.shot.heading, struck.heading);
        QCOMPARE(weak.shot.strength, struck.strength);
        const ComputerPlayer::Choice again = ComputerPlayer(settings).choose(laid.game);
        QCOMPARE(again.shot.heading, weak.shot.heading);
        QCOMPARE(again.shot.strength, weak.shot.strength);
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
