#pragma once

#include "game/gameobserver.h"

// Counts the contacts the collision search resolves, to show how much work
// a measured stretch of simulation had.
class ContactCounter : public GameObserver {
public:
    void contactResolved(bool, int, int, float) override { ++contacts; }

    long long contacts = 0;
};
