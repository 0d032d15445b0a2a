/*
 * Maps a player's kind to a new opponent that the caller owns, or to null; a kind added to kinds()
 * needs its branch in make().
 */
#include "tools/play/opponent.h"

#include "tools/play/computeropponent.h"
#include "tools/play/ghostopponent.h"
#include "tools/play/randomopponent.h"

std::unique_ptr<Opponent> Opponent::make(const std::string& kind, const Style& style,
                                         unsigned gameSeed, int player)
{
    if (kind == "computer") {
        return std::make_unique<ComputerOpponent>(style, gameSeed);
    }
    if (kind == "ghost") {
        return std::make_unique<GhostOpponent>(style);
    }
    if (kind == "random") {
        // Complementing the seed for Player 2 keeps two random players from shooting the same
        // strokes.
        return std::make_unique<RandomOpponent>(style, player == 1 ? gameSeed : ~gameSeed);
    }
    return nullptr;
}

const char* Opponent::kinds()
{
    return "computer|ghost|random";
}
