// Pocketing, the turn and the outcome.

#include "game/game.h"
#include "game/shotrecord.h"
#include "tests/support/comparisons.h"
#include "tests/support/failedchecks.h"
#include "tests/support/testsupport.h"
#include "tests/support/testtable.h"

#include <QtTest>

#include <memory>

using testsupport::ball;

namespace {

// The groupState codes, named for the tables below.
constexpr int open = Game::OpenTable;
// The group codes are seen from the shooter: when the turn passes, the same division of the balls
// is written with the other code.
constexpr int solids = Game::ShooterHasSolids;
constexpr int stripes = Game::ShooterHasStripes;
// These two outcomes name a colour, not a player. Red goes with the solids and blue with the
// stripes.
constexpr int redWins = Game::RedWins;
constexpr int blueWins = Game::BlueWins;
// These two are the outcomes on an open table, where no group and so no colour belongs to the
// shooter yet.
constexpr int shooterWins = Game::ShooterWins;
constexpr int shooterLoses = Game::ShooterLoses;

// Beyond the cushions and the pockets, off the table.
constexpr float offTableX = 140.0f;

} // namespace

// The balls are laid at chosen points, so no real shot is needed. A case either calls one rule
// directly or lets a single subStep find the balls that lie off the table.
class RulesTest : public QObject {
    Q_OBJECT

private slots:
    void blackBallOutcome_data();
    void blackBallOutcome();
    void winnerOfTheBlack_data();
    void winnerOfTheBlack();
    void groupBall_data();
    void groupBall();
    void solidThenStripeOnOpenTable();
    void blackJudgedBeforeLaterSolid();
    void secondBlackAfterGameOver();
    void switchPlayer_data();
    void switchPlayer();
    void updateStatus_data();
    void updateStatus();
    void turnRuleAtRest_data();
    void turnRuleAtRest();
};

// The solids and stripes columns hold how many of each are left when the black drops. With a group
// taken, only the shooter's own count decides; on an open table both must be zero to win.
void RulesTest::blackBallOutcome_data()
{
    QTest::addColumn<int>("groupState");
    QTest::addColumn<int>("solids");
    QTest::addColumn<int>("stripes");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("red");
    QTest::addColumn<float>("green");
    QTest::addColumn<float>("blue");

    // clang-format off
    QTest::newRow("open, table cleared") << open << 0 << 0 << shooterWins << "WIN" << 0.0f << 0.3f << 0.0f;
    QTest::newRow("open, first shot of a rack") << open << 7 << 7 << shooterLoses << "LOSE" << 0.0f << 0.1f << 0.0f;
    QTest::newRow("open, solids left") << open << 1 << 0 << shooterLoses << "LOSE" << 0.0f << 0.1f << 0.0f;
    QTest::newRow("open, stripes left") << open << 0 << 2 << shooterLoses << "LOSE" << 0.0f << 0.1f << 0.0f;
    // Five stripes are left, but they are the opponent's, so the shooter on solids still wins.
    QTest::newRow("solids, cleared") << solids << 0 << 5 << redWins << "Red WINS" << 0.2f << 0.0f << 0.0f;
    // One solid of the shooter's own is enough to lose, even though no stripe is left.
    QTest::newRow("solids, one left") << solids << 1 << 0 << blueWins << "Blue WINS" << 0.0f << 0.0f << 0.2f;
    QTest::newRow("stripes, cleared") << stripes << 4 << 0 << blueWins << "Blue WINS" << 0.0f << 0.0f << 0.2f;
    QTest::newRow("stripes, some left") << stripes << 0 << 3 << redWins << "Red WINS" << 0.2f << 0.0f << 0.0f;
    // clang-format on
}

void RulesTest::blackBallOutcome()
{
    QFETCH(int, groupState);
    QFETCH(int, solids);
    QFETCH(int, stripes);
    QFETCH(int, outcome);
    QFETCH(QString, text);
    QFETCH(float, red);
    QFETCH(float, green);
    QFETCH(float, blue);

    // The black is at index 1, the index pocketed below, and the 12 behind it shows how the list
    // closes up. The counts are set by hand and need not match the balls laid.
    TestTable table({ball(-58.42f, 0.0f, 0), ball(offTableX, 0.0f, 8), ball(0.0f, 30.0f, 12)});
    Game& game = table.game;
    game.groupState = groupState;
    game.setup.countOfSolids = solids;
    game.setup.countOfStripes = stripes;
    // Set to true so that the check for false further down proves that the outcome itself ended
    // the shot.
    game.ballsMoving = true;
    std::size_t ballsWhenDrawn = 0;
    // Notes the length of the list at the moment of the repaint, which cannot be told from the
    // state afterwards.
    table.view.onUpdateGL = [&] { ballsWhenDrawn = game.balls.size(); };

    game.pocketBall(1);

    QCOMPARE(game.groupState, outcome);
    QVERIFY(game.isOver());
    QVERIFY(!game.ballsMoving);
    // The order matters as well as the content: the timer stops first, then colour and text are
    // set, and the repaint comes last so that it shows both.
    const std::vector<std::string> expectedEvents = {"stop", "clear",
                                                     "status " + text.toStdString(), "repaint"};
    QCOMPARE(table.view.events, expectedEvents);
    const RecordingView::ClearColor c = table.view.clearColors.back();
    // Compared with == because QCOMPARE would accept floats that are only nearly equal.
    QVERIFY(c.red == red && c.green == green && c.blue == blue && c.alpha == 1.0f);
    // The outcome is drawn while the black ball is still on the list.
    QCOMPARE(ballsWhenDrawn, std::size_t(3));
    QCOMPARE(game.balls.size(), std::size_t(2));
    QCOMPARE(game.balls[1].getId(), 12);
    // The black belongs to neither group, so pocketing it lowers neither count.
    QCOMPARE(game.setup.countOfSolids, solids);
    QCOMPARE(game.setup.countOfStripes, stripes);
}

// The winner is a player's number, or 0 for none. It follows from the outcome, the shooter, and
// the group the shooter had when the black fell.
void RulesTest::winnerOfTheBlack_data()
{
    QTest::addColumn<int>("groupState");
    QTest::addColumn<int>("solids");
    QTest::addColumn<int>("stripes");
    QTest::addColumn<int>("shooter");
    // Whether the record heard the black drop.
    QTest::addColumn<bool>("heard");
    QTest::addColumn<int>("winner");

    // clang-format off
    QTest::newRow("open, cleared, player 1") << open << 0 << 0 << 1 << true << 1;
    // Player 2 drops the black with a solid left and loses, so the win goes to player 1.
    QTest::newRow("open, solids left, player 2") << open << 1 << 0 << 2 << true << 1;
    QTest::newRow("solids, cleared, player 2") << solids << 0 << 5 << 2 << true << 2;
    // Player 1 shoots at the solids with one left, so the outcome is "Blue WINS". Blue is the
    // other player's group, which makes player 2 the winner.
    QTest::newRow("solids, one left, player 1") << solids << 1 << 0 << 1 << true << 2;
    QTest::newRow("stripes, cleared, player 2") << stripes << 4 << 0 << 2 << true << 2;
    QTest::newRow("stripes, some left, player 1") << stripes << 0 << 3 << 1 << true << 2;
    // "Red WINS" names a group: without the shooter's group, no player.
    QTest::newRow("solids, cleared, not heard") << solids << 0 << 5 << 1 << false << 0;
    // "WIN" and "LOSE" name the shooter's fate and need no group.
    QTest::newRow("open, cleared, not heard") << open << 0 << 0 << 2 << false << 2;
    // clang-format on
}

void RulesTest::winnerOfTheBlack()
{
    QFETCH(int, groupState);
    QFETCH(int, solids);
    QFETCH(int, stripes);
    QFETCH(int, shooter);
    QFETCH(bool, heard);
    QFETCH(int, winner);

    TestTable table({ball(-58.42f, 0.0f, 0), ball(offTableX, 0.0f, 8), ball(0.0f, 30.0f, 12)});
    Game& game = table.game;
    ShotRecord record(game);
    game.groupState = groupState;
    game.setup.countOfSolids = solids;
    game.setup.countOfStripes = stripes;
    game.currentPlayer = shooter;
    game.ballsMoving = true;
    // Before the black is down the game has no outcome, so there is no winner to name.
    QCOMPARE(game.winner(record.groupAtBlack()), 0);

    // The simulation tells its observers of the drop before the rules see it.
    if (heard) {
        // Pocketing the black overwrites groupState with the outcome, and the shooter's group is
        // lost from the game. The record therefore has to hear of the drop first; told afterwards,
        // it could no longer read the group.
        record.ballPocketed(game.balls[1]);
    }
    game.pocketBall(1);

    QVERIFY(game.isOver());
    QCOMPARE(game.winner(record.groupAtBlack()), winner);
}

// Both counts start at 7, whatever balls are laid. The count that falls is that of the pocketed
// ball's group, no matter who is shooting.
void RulesTest::groupBall_data()
{
    QTest::addColumn<int>("groupBefore");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("groupAfter");
    QTest::addColumn<bool>("white");
    QTest::addColumn<bool>("own");
    QTest::addColumn<bool>("opponent");
    QTest::addColumn<int>("solidsAfter");
    QTest::addColumn<int>("stripesAfter");

    // clang-format off
    QTest::newRow("open, solid") << open << 3 << solids << false << true << false << 6 << 7;
    QTest::newRow("open, stripe") << open << 12 << stripes << false << true << false << 7 << 6;
    QTest::newRow("solids, solid") << solids << 1 << solids << false << true << false << 6 << 7;
    // The 15 is the opponent's ball, so the opponent flag is set and the stripes go from 7 to 6,
    // while the shooter keeps the solids.
    QTest::newRow("solids, stripe") << solids << 15 << solids << false << false << true << 7 << 6;
    QTest::newRow("stripes, solid") << stripes << 7 << stripes << false << false << true << 6 << 7;
    QTest::newRow("stripes, stripe") << stripes << 9 << stripes << false << true << false << 7 << 6;
    QTest::newRow("open, white") << open << 0 << open << true << false << false << 7 << 7;
    QTest::newRow("solids, white") << solids << 0 << solids << true << false << false << 7 << 7;
    // Numbers outside 0 to 15 belong to no group: removed, nothing else.
    QTest::newRow("open, 16") << open << 16 << open << false << false << false << 7 << 7;
    QTest::newRow("solids, -1") << solids << -1 << solids << false << false << false << 7 << 7;
    QTest::newRow("stripes, 99") << stripes << 99 << stripes << false << false << false << 7 << 7;
    // clang-format on
}

void RulesTest::groupBall()
{
    QFETCH(int, groupBefore);
    QFETCH(int, id);
    QFETCH(int, groupAfter);
    QFETCH(bool, white);
    QFETCH(bool, own);
    QFETCH(bool, opponent);
    QFETCH(int, solidsAfter);
    QFETCH(int, stripesAfter);

    const FailedChecks checks(FailedChecks::stop);
    TestTable table({ball(-58.42f, 0.0f, 0), ball(offTableX, 0.0f, id), ball(0.0f, 30.0f, 5)});
    Game& game = table.game;
    game.groupState = groupBefore;
    game.ballsMoving = true;

    game.pocketBall(1);

    // Not even a number outside 0 to 15 may trip one of the program's own checks.
    QVERIFY(checks.texts().empty());
    QCOMPARE(game.groupState, groupAfter);
    QCOMPARE(game.whitePocketed, white);
    QCOMPARE(game.ownBallPocketed, own);
    QCOMPARE(game.opponentBallPocketed, opponent);
    QCOMPARE(game.setup.countOfSolids, solidsAfter);
    QCOMPARE(game.setup.countOfStripes, stripesAfter);
    // Only the black ends a shot early. Other balls just leave their flags and counts behind, and
    // the view hears nothing until the turn is judged at rest.
    QVERIFY(game.ballsMoving);
    QVERIFY(table.view.events.empty());
    // The ball behind the pocketed one takes its place.
    QCOMPARE(game.balls.size(), std::size_t(2));
    QCOMPARE(game.balls[1].getId(), 5);
}

void RulesTest::solidThenStripeOnOpenTable()
{
    TestTable table({ball(-58.42f, 0.0f, 0), ball(offTableX, 0.0f, 2), ball(-offTableX, 0.0f, 10)});
    Game& game = table.game;
    game.ballsMoving = true;
    // The same index is used twice on purpose: once the solid is removed, the stripe moves up from
    // index 2 to index 1.
    game.pocketBall(1);
    game.pocketBall(1);
    // The first object ball decides the groups; the stripe is then the
    // other player's.
    QCOMPARE(game.groupState, int(Game::ShooterHasSolids));
    QVERIFY(game.ownBallPocketed);
    QVERIFY(game.opponentBallPocketed);
    QCOMPARE(game.balls.size(), std::size_t(1));
}

void RulesTest::blackJudgedBeforeLaterSolid()
{
    // As in the default rack, the black stands before the last solid; both
    // leave the table in the same pass.
    TestTable table({ball(-58.42f, 0.0f, 0), ball(offTableX, 0.0f, 8), ball(-offTableX, 0.0f, 4)});
    Game& game = table.game;
    game.groupState = Game::ShooterHasSolids;
    // One solid is still counted when the black is judged, so the shooter loses. Had the 4 been
    // taken off first, the count would be 0 and the result "Red WINS".
    game.setup.countOfSolids = 1;
    game.setup.countOfStripes = 3;
    game.ballsMoving = true;

    game.subStep();

    QCOMPARE(game.groupState, int(Game::BlueWins));
    QCOMPARE(table.view.statusTexts, std::vector<std::string>{"Blue WINS"});
    // The solid behind the black is still removed and counted in the same pass, but the outcome
    // already set stays as it is.
    QCOMPARE(game.setup.countOfSolids, 0);
    QCOMPARE(game.balls.size(), std::size_t(1));
    QVERIFY(!game.ballsMoving);
    // The game is over: no end-of-shot processing (one timer stop only).
    QCOMPARE(table.view.timerStops, 1);
}

void RulesTest::secondBlackAfterGameOver()
{
    // Three blacks lie off the table at once, so one pass meets two more after the game is already
    // over.
    TestTable table({ball(-58.42f, 0.0f, 0), ball(offTableX, 0.0f, 8), ball(-offTableX, 0.0f, 8),
                     ball(0.0f, offTableX, 8)});
    Game& game = table.game;
    // With both counts at zero the first black wins on the open table. The other two must leave
    // the list without a second text, colour or timer stop.
    game.setup.countOfSolids = 0;
    game.setup.countOfStripes = 0;
    game.ballsMoving = true;

    game.subStep();

    QCOMPARE(game.groupState, int(Game::ShooterWins));
    QCOMPARE(table.view.statusTexts, std::vector<std::string>{"WIN"});
    QCOMPARE(table.view.clearColors.size(), std::size_t(1));
    QCOMPARE(table.view.timerStops, 1);
    QCOMPARE(game.balls.size(), std::size_t(1));
    QVERIFY(game.balls[0].isWhite());
}

void RulesTest::switchPlayer_data()
{
    QTest::addColumn<int>("player");
    QTest::addColumn<int>("groupState");
    QTest::addColumn<int>("playerAfter");
    QTest::addColumn<int>("groupAfter");

    QTest::newRow("1, open") << 1 << open << 2 << open;
    QTest::newRow("2, open") << 2 << open << 1 << open;
    // The turn passes to player 2, whose group is the stripes. The code changes from solids to
    // stripes although neither player's group has changed.
    QTest::newRow("1, solids") << 1 << solids << 2 << stripes;
    QTest::newRow("2, stripes") << 2 << stripes << 1 << solids;
}

void RulesTest::switchPlayer()
{
    QFETCH(int, player);
    QFETCH(int, groupState);
    QFETCH(int, playerAfter);
    QFETCH(int, groupAfter);

    TestTable table({ball(-58.42f, 0.0f, 0)});
    table.game.currentPlayer = player;
    table.game.groupState = groupState;
    table.game.switchPlayer();
    QCOMPARE(table.game.currentPlayer, playerAfter);
    QCOMPARE(table.game.groupState, groupAfter);
    // Switching only changes the state; the label is left to updateStatus.
    QVERIFY(table.view.events.empty());
}

void RulesTest::updateStatus_data()
{
    QTest::addColumn<int>("player");
    QTest::addColumn<int>("groupState");
    QTest::addColumn<QString>("text");

    // The colour in the label follows the group of the player at the table, not the player's
    // number, so either player can be red or blue. An open table shows no colour.
    QTest::newRow("1, open") << 1 << open << "Player 1";
    QTest::newRow("2, open") << 2 << open << "Player 2";
    QTest::newRow("1, solids") << 1 << solids << "Player 1 (RED)";
    QTest::newRow("2, solids") << 2 << solids << "Player 2 (RED)";
    QTest::newRow("1, stripes") << 1 << stripes << "Player 1 (BLUE)";
    QTest::newRow("2, stripes") << 2 << stripes << "Player 2 (BLUE)";
}

void RulesTest::updateStatus()
{
    QFETCH(int, player);
    QFETCH(int, groupState);
    QFETCH(QString, text);

    TestTable table({ball(-58.42f, 0.0f, 0)});
    table.game.currentPlayer = player;
    table.game.groupState = groupState;
    table.game.updateStatus();
    QCOMPARE(table.view.events, std::vector<std::string>{"status " + text.toStdString()});
}

// The group codes are plain numbers here: 0 is open, 1 solids and 2 stripes. The three flags are
// what the shot has pocketed.
void RulesTest::turnRuleAtRest_data()
{
    QTest::addColumn<int>("groupState");
    QTest::addColumn<bool>("white");
    QTest::addColumn<bool>("opponent");
    QTest::addColumn<bool>("own");
    QTest::addColumn<int>("playerAfter");
    QTest::addColumn<int>("groupAfter");
    QTest::addColumn<QString>("text");

    // clang-format off
    QTest::newRow("open, nothing pocketed") << 0 << false << false << false << 2 << 0 << "Player 2";
    QTest::newRow("stripe first on open table") << 2 << false << false << true << 1 << 2 << "Player 1 (BLUE)";
    // An own ball does not save the turn once an opponent's ball has dropped as well. Player 2
    // comes to the table, and solids for player 1 become stripes for player 2.
    QTest::newRow("solid then stripe") << 1 << false << true << true << 2 << 2 << "Player 2 (BLUE)";
    QTest::newRow("own ball and white") << 1 << true << false << true << 2 << 2 << "Player 2 (BLUE)";
    // Player 1 was on stripes, so the code turns from 2 to 1 as player 2 takes over with the
    // solids.
    QTest::newRow("white only") << 2 << true << false << false << 2 << 1 << "Player 2 (RED)";
    QTest::newRow("opponent only") << 1 << false << true << false << 2 << 2 << "Player 2 (BLUE)";
    QTest::newRow("own only, solids") << 1 << false << false << true << 1 << 1 << "Player 1 (RED)";
    // clang-format on
}

void RulesTest::turnRuleAtRest()
{
    QFETCH(int, groupState);
    QFETCH(bool, white);
    QFETCH(bool, opponent);
    QFETCH(bool, own);
    QFETCH(int, playerAfter);
    QFETCH(int, groupAfter);
    QFETCH(QString, text);

    std::vector<Ball> laid = {ball(0.0f, 30.0f, 3), ball(20.0f, 30.0f, 11)};
    if (!white) {
        // A pocketed white is already off the list when the turn is judged, so it is laid only in
        // the rows where it stayed up.
        laid.insert(laid.begin(), ball(-30.0f, 10.0f, 0));
    }
    TestTable table(laid);
    Game& game = table.game;
    game.groupState = groupState;
    // The flags are set by hand, as the shot would have left them, so each combination can be
    // tried without playing one.
    game.whitePocketed = white;
    game.opponentBallPocketed = opponent;
    game.ownBallPocketed = own;
    game.ballsMoving = true;

    // No ball is in motion, so this single step finds the table at rest and judges the turn.
    game.subStep();

    QVERIFY(!game.ballsMoving);
    QCOMPARE(game.currentPlayer, playerAfter);
    QCOMPARE(game.groupState, groupAfter);
    QCOMPARE(table.view.events, (std::vector<std::string>{"stop", "status " + text.toStdString()}));
    // Fetched after the step, because putting the white back changes the list and could leave an
    // earlier pointer dangling.
    const Ball* cueBall = game.getWhite();
    QVERIFY(cueBall);
    if (white) {
        // Put back on its spot, last in the list.
        QCOMPARE(game.balls.size(), std::size_t(3));
        QVERIFY(&game.balls.back() == cueBall);
        // The height equals the radius, 2.86, so the ball lies on the cloth.
        QVERIFY(exactly(cueBall->getPosition(), Point(-58.42f, 0.0f, 2.86f)));
        QVERIFY(cueBall->getRadius() == 2.86f && cueBall->getWeight() == 1.09f);
        QCOMPARE(cueBall->getColor(), QColor(200, 200, 200, 255));
    }
    // The cue goes to the white in every row, whether it stayed on the table or was put back.
    QVERIFY(exactly(game.cue.getPosition(), cueBall->getPosition()));
}

// Runs without an application object, as nothing in these cases needs an event loop.
QTEST_APPLESS_MAIN(RulesTest)
#include "rulestest.moc"
