/*
 * Turns an opponent's name into a new object that the caller owns; a name it does not know gives a
 * null pointer.
 */
#include "tools/play/opponent.h"

#include "tools/play/computeropponent.h"
#include "tools/play/ghostopponent.h"
#include "tools/play/randomopponent.h"

std::unique_ptr<Opponent> Opponent::make(const std::string& kind, int level, unsigned seed)
{
    if (kind == "computer") {
        return std::make_unique<ComputerOpponent>(level, seed);
    }
    if (kind == "ghost") {
        return std::make_unique<GhostOpponent>();
    }
    if (kind == "random") {
        return std::make_unique<RandomOpponent>(seed);
    }
    return nullptr;
}

// Lists the names make() accepts, so the two must change together.
const char* Opponent::kinds()
{
    return "computer|ghost|random";
}
