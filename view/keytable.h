#pragma once

#include <string>
#include <vector>

// The keys and mouse actions of the window, in the order they are listed:
// the F1 overlay and `kestrune --help` print this table, and the manual
// page and the README describe each of its keys.
class KeyTable {
public:
    struct Entry {
        // As the player presses it: "G", "Shift-drag".
        const char* key;
        // What it does, as one short line.
        const char* action;
    };

    static const std::vector<Entry>& entries();
    // One line an entry: the key, padded to a column, then the action.
    static std::vector<std::string> lines();
};
