/*
 * Defines the program's game, constructed with the setup file's name.
 */
#include "app/globalgame.h"

Game game("game_setup.cfg");
