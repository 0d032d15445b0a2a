#pragma once

#include "game/game.h"

class GameObserver;

// Adds `observer` to the game's observers for as long as the scope lives,
// then takes it off again. Scopes nest: an inner one's observer hears the
// notices beside the outer one's, after it, until the inner scope ends.
class ObserverScope {
public:
    ObserverScope(Game& game, GameObserver& observer) : game(game), observer(observer)
    {
        game.observers.add(observer);
    }
    ~ObserverScope() { game.observers.remove(observer); }
    ObserverScope(const ObserverScope&) = delete;
    ObserverScope& operator=(const ObserverScope&) = delete;

private:
    Game& game;
    GameObserver& observer;
};
