#include "game/gameobservers.h"

#include <algorithm>

void GameObservers::remove(const GameObserver& observer)
{
    // The last one added goes first: scopes end in the reverse order of
    // their start.
    const auto found = std::find(list.rbegin(), list.rend(), &observer);
    if (found != list.rend()) {
        list.erase(std::next(found).base());
    }
}

bool GameObservers::contains(const GameObserver& observer) const
{
    return std::find(list.begin(), list.end(), &observer) != list.end();
}
