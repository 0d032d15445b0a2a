#pragma once

#include "game/game.h"

// The program's single game. It is built during static initialisation,
// before main runs, and lays the table from the setup file in the working
// directory. The GL view reaches the game only through this object; window
// tests define their own on a fixture file.
extern Game game;
