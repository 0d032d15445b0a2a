// The table's news: the lines the I panel shows for the game's state, and
// the last shot as the view's record of it heard it from the game.

#include "view/tablenews.h"
#include "game/game.h"
#include "game/shotrecord.h"
#include "tests/support/recordingview.h"

#include <QtTest>

#include <cmath>

namespace {

constexpr double radiansPerDegree = 3.14159265358979323846 / 180.0;
const char* const cornerPot = KESTRUNE_FIXTURES_DIR "/window_corner_pot.cfg";

const Ball& ballNumbered(const Game& game, int number)
{
    for (const Ball& ball : game.balls) {
        if (ball.getId() == number) {
            return ball;
        }
    }
    return game.balls.front();
}

} // namespace

class TableNewsTest : public QObject {
    Q_OBJECT

private slots:
    void linesOfTheState_data();
    void linesOfTheState();
    void lastShotAsPlayed();
};

void TableNewsTest::linesOfTheState_data()
{
    // The game's state, and for a game that is over the group state when
    // the black dropped (-1: not dropped).
    QTest::addColumn<int>("groupAtBlack");
    QTest::addColumn<int>("groupState");
    QTest::addColumn<int>("player");
    QTest::addColumn<int>("solids");
    QTest::addColumn<int>("stripes");
    QTest::addColumn<QStringList>("lines");
    const QString noShot = QStringLiteral("no shot yet");
    // The shot that ended the game dropped the black.
    const QString black = QStringLiteral("last shot dropped 8 (black)");
    QTest::newRow("open table") << -1 << int(Game::OpenTable) << 1 << 7 << 7
                                << QStringList{"Player 1 (to shoot): open table",
                                               "Player 2: open table",
                                               "on the table: 7 red, 7 blue", noShot};
    QTest::newRow("player 2 has the stripes")
        << -1 << int(Game::ShooterHasStripes) << 2 << 3 << 5
        << QStringList{"Player 1: red, 3 left", "Player 2 (to shoot): blue, 5 left", noShot};
    QTest::newRow("player 1 on the black")
        << -1 << int(Game::ShooterHasSolids) << 1 << 0 << 2
        << QStringList{"Player 1 (to shoot): red, on the black", "Player 2: blue, 2 left", noShot};
    // "Red WINS" names a group; the panel names its player.
    QTest::newRow("red wins, the shooter held the stripes")
        << int(Game::ShooterHasStripes) << int(Game::RedWins) << 2 << 0 << 1
        << QStringList{"Player 1: red, on the black", "Player 2: blue, 1 left", black,
                       "Red WINS: Player 1 wins"};
    QTest::newRow("red wins, the shooter cleared the solids")
        << int(Game::ShooterHasSolids) << int(Game::RedWins) << 2 << 0 << 1
        << QStringList{"Player 1: blue, 1 left", "Player 2: red, on the black", black,
                       "Red WINS: Player 2 wins"};
    QTest::newRow("blue wins, the shooter held the solids")
        << int(Game::ShooterHasSolids) << int(Game::BlueWins) << 1 << 4 << 6
        << QStringList{"Player 1: red, 4 left", "Player 2: blue, 6 left", black,
                       "Blue WINS: Player 2 wins"};
    QTest::newRow("win on an open table")
        << int(Game::OpenTable) << int(Game::ShooterWins) << 2 << 0 << 0
        << QStringList{"Player 1: open table", "Player 2: open table",
                       "on the table: 0 red, 0 blue", black, "WIN: Player 2 wins"};
    QTest::newRow("lose on an open table")
        << int(Game::OpenTable) << int(Game::ShooterLoses) << 1 << 2 << 7
        << QStringList{"Player 1: open table", "Player 2: open table",
                       "on the table: 2 red, 7 blue", black, "LOSE: Player 2 wins"};
    // Without the black's drop heard, the outcome stands alone.
    QTest::newRow("over, the black not heard")
        << -1 << int(Game::BlueWins) << 1 << 4 << 6
        << QStringList{"Player 1", "Player 2", noShot, "Blue WINS"};
}

void TableNewsTest::linesOfTheState()
{
    QFETCH(int, groupAtBlack);
    QFETCH(int, groupState);
    QFETCH(int, player);
    QFETCH(int, solids);
    QFETCH(int, stripes);
    QFETCH(QStringList, lines);

    Game game(cornerPot);
    RecordingView view;
    game.glWidget = &view;
    ShotRecord record(game);
    game.currentPlayer = player;
    game.setup.countOfSolids = solids;
    game.setup.countOfStripes = stripes;
    if (groupAtBlack >= 0) {
        // The game tells its observer of the black before its rules see it.
        game.groupState = groupAtBlack;
        record.ballPocketed(ballNumbered(game, 8));
    }
    game.groupState = groupState;
    QCOMPARE(TableNews::lines(game, record), lines);
}

void TableNewsTest::lastShotAsPlayed()
{
    Game game(cornerPot);
    RecordingView view;
    game.glWidget = &view;
    ShotRecord record(game);
    game.observers.add(record);

    // The straight pot, then a weak stroke back up the table that drops
    // nothing and passes the turn.
    game.rotateCue(static_cast<float>(45.0 * radiansPerDegree));
    game.setStrength(40);
    game.shoot();
    game.shoot();
    QCOMPARE(TableNews::lines(game, record),
             QStringList({"Player 1 (to shoot): red, on the black", "Player 2: blue, 1 left",
                          "last shot dropped 3"}));
    game.rotateCue(static_cast<float>(180.0 * radiansPerDegree));
    game.setStrength(5);
    game.shoot();
    game.shoot();
    QCOMPARE(TableNews::lines(game, record).last(), QStringLiteral("last shot dropped nothing"));
    QCOMPARE(TableNews::lines(game, record).first(), QStringLiteral("Player 1: red, on the black"));
}

QTEST_GUILESS_MAIN(TableNewsTest)
#include "tablenewstest.moc"
