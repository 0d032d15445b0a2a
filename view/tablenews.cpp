/*
 * Builds the news as plain text lines from the game's state and the record of the last shot.
 * lines() first settles which group state to read, passes it to playerLine() for both players,
 * then adds the open table's counts, the last shot and the outcome where they apply.
 */
#include "view/tablenews.h"

#include "game/game.h"
#include "game/shotrecord.h"

namespace {

QString ballName(int number)
{
    if (number == 0) {
        return QStringLiteral("white");
    }
    return number == 8 ? QStringLiteral("8 (black)") : QString::number(number);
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
        // Zero means no winner to name, and the outcome text then stands alone.
        const int won = game.winner(record.groupAtBlack());
        QString outcome = QString::fromLatin1(Game::outcomeText(game.groupState));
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
    // After the end nobody is to shoot, so the mark is left out.
    if (player == game.currentPlayer && !game.isOver()) {
        line += QStringLiteral(" (to shoot)");
    }
    // A state that names neither group adds nothing, unless it is the open table.
    if (groups != Game::ShooterHasSolids && groups != Game::ShooterHasStripes) {
        return line + (groups == Game::OpenTable ? QStringLiteral(": open table") : QString());
    }
    // The group state names the shooter's group; the other player holds
    // the other one.
    const bool shooterHasSolids = groups == Game::ShooterHasSolids;
    // True when both sides agree. If player 2 shoots and holds the stripes, player 1 gives false
    // == false and so has the solids, while player 2 gives true == false and has the stripes.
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
    // Kept apart from the case above: a shot was played, but no ball fell.
    if (record.pocketed().empty()) {
        return QStringLiteral("last shot dropped nothing");
    }
    QStringList names;
    for (int number : record.pocketed()) {
        names.append(ballName(number));
    }
    return QStringLiteral("last shot dropped ") + names.join(QStringLiteral(", "));
}
