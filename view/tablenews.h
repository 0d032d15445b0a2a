#pragma once

#include <QStringList>

class Game;
class ShotRecord;

// The table's news, shown on request (I): for each player the group or
// "open table", the balls of that group still on the table or "on the
// black", the balls the last shot dropped, and once the game is over who
// won beside the game's own outcome text. Everything but the last shot is
// read from the game's state as it is now.
class TableNews {
public:
    static QStringList lines(const Game& game, const ShotRecord& record);

private:
    // `groups`: the group state that says who holds which group.
    static QString playerLine(const Game& game, int player, int groups);
    static QString lastShotLine(const ShotRecord& record);
};
