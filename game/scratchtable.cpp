/*
 * Gives the scratch game its own silent view to call.
 */
#include "game/scratchtable.h"

ScratchTable::ScratchTable() : scratch(Game::Scratch{})
{
    scratch.glWidget = &view;
}
