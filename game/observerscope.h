#pragma once

#include "game/game.h"

class GameObserver;

// Makes `observer` the game's observer for as long as the scope lives, then
// puts back the one that was there before (possibly none). Scopes nest: an
// inner one stands in front of an outer one until it ends.
class ObserverScope {
public:
    ObserverScope(Game& game, GameObserver& observer) : game(game), previous(game.observer)
    {
        game.observer = &observer;
    }
    ~ObserverScope() { game.observer = previous; }
    ObserverScope(const ObserverScope&) = delete;
    ObserverScope& operator=(const ObserverScope&) = delete;

private:
    Game& game;
    GameObserver* previous;
};
