#include "view/keytable.h"

const std::vector<KeyTable::Entry>& KeyTable::entries()
{
    static const std::vector<Entry> table = {
        {"drag", "turn the cue, with any mouse button held (100 pixels a radian)"},
        {"Shift-drag", "turn the cue a tenth as far, for thin cuts (1000 pixels a radian)"},
        {"right button", "shoot when released, wherever the pointer is; again to finish the shot"},
        {"G", "show or hide the aiming guide"},
        {"I", "show or hide the table's news: groups, balls left, the last shot, the winner"},
        {"F1", "show or hide this list of keys"},
    };
    return table;
}
