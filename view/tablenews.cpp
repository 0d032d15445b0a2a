/*
 * Turns the game's state and the shot record into lines of text: one for each player, the ball
 * counts while the table is open, the last shot, and the outcome once the game is over. One number
 * says which group the shooter holds, so both players' groups and the winner are worked out
 * relative to currentPlayer.
 */
#include "view/tablenews.h"

#include "game/game.h"
#include "view/shotrecord.h"

namespace {

QString ballName(int number)
{
    if (number == 0) {
        return QStringLiteral("white");
    }
    return number == 8 ? QStringLiteral("8 (black)") : QString::number(number);
}

int otherPlayer(int player)
{
    return player == 1 ? 2 : 1;
}

} // namespace

QStringList TableNews::lines(const Game& game, const ShotRecord& record)
{
    // Once the game is over the group state holds the outcome; the groups
    // are those the shooter held when the black dropped.
    const int groups = game.isOver() ? record.groupAtBlack() : game.groupState;
    QStringList lines;
    for (int player : {1, 2}) {
        lines.append(playerLine(game, player, groups));
    }
    if (groups == Game::OpenTable) {
        lines.append(QStringLiteral("on the table: %1 red, %2 blue")
                         .arg(game.setup.countOfSolids)
                         .arg(game.setup.countOfStripes));
    }
    lines.append(lastShotLine(record));
    if (game.isOver()) {
        const int won = winner(game, record);
        QString outcome = QString::fromLatin1(Game::outcomeText(game.groupState));
        // Without a known winner the game's own outcome text stands alone.
        if (won != 0) {
            outcome += QStringLiteral(": Player %1 wins").arg(won);
        }
        lines.append(outcome);
    }
    return lines;
}

QString TableNews::playerLine(const Game& game, int player, int groups)
{
    QString line = QStringLiteral("Player %1").arg(player);
    // currentPlayer still names the last shooter after the game ends, so the mark is left out
    // then.
    if (player == game.currentPlayer && !game.isOver()) {
        line += QStringLiteral(" (to shoot)");
    }
    // Covers the open table and any other value, such as the record's -1 when no group was noted;
    // the latter gives the player's name alone.
    if (groups != Game::ShooterHasSolids && groups != Game::ShooterHasStripes) {
        return line + (groups == Game::OpenTable ? QStringLiteral(": open table") : QString());
    }
    // The group state names the shooter's group; the other player holds
    // the other one.
    const bool shooterHasSolids = groups == Game::ShooterHasSolids;
    // If player 1 is to shoot and holds stripes, player 1 gives true == false, so blue, and player
    // 2 gives false == false, so red.
    const bool hasSolids = (player == game.currentPlayer) == shooterHasSolids;
    const int left = hasSolids ? game.setup.countOfSolids : game.setup.countOfStripes;
    line += hasSolids ? QStringLiteral(": red, ") : QStringLiteral(": blue, ");
    return line +
           (left == 0 ? QStringLiteral("on the black") : QStringLiteral("%1 left").arg(left));
}

QString TableNews::lastShotLine(const ShotRecord& record)
{
    if (!record.hasShot()) {
        return QStringLiteral("no shot yet");
    }
    if (record.droppedBalls().empty()) {
        return QStringLiteral("last shot dropped nothing");
    }
    QStringList names;
    for (int number : record.droppedBalls()) {
        names.append(ballName(number));
    }
    return QStringLiteral("last shot dropped ") + names.join(QStringLiteral(", "));
}

int TableNews::winner(const Game& game, const ShotRecord& record)
{
    // The black ends the game at once, so the shooter then is the player
    // to shoot now.
    const int shooter = game.currentPlayer;
    const bool shooterHadSolids = record.groupAtBlack() == Game::ShooterHasSolids;
    const bool shooterHadStripes = record.groupAtBlack() == Game::ShooterHasStripes;
    switch (game.groupState) {
    case Game::ShooterWins:
        return shooter;
    case Game::ShooterLoses:
        return otherPlayer(shooter);
    case Game::RedWins:
        // Red is the solids group, so the shooter wins if they held solids and loses if they held
        // stripes. If player 2 shot while holding stripes, RedWins gives player 1. With no group
        // recorded the answer is 0.
        return shooterHadSolids ? shooter : shooterHadStripes ? otherPlayer(shooter) : 0;
    case Game::BlueWins:
        return shooterHadStripes ? shooter : shooterHadSolids ? otherPlayer(shooter) : 0;
    default:
        return 0;
    }
}
