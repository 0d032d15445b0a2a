#pragma once

#include <QKeyCombination>

#include <string>
#include <vector>

class GLWidget;

// The keys and mouse actions of the window, in the order they are listed:
// the F1 overlay and `kestrune --help` print this table, the manual page and
// the README describe each of its keys, and the window binds its shortcuts
// from it, so that a key is listed wherever it works.
class KeyTable {
public:
    // What a key does in the view.
    using Action = void (GLWidget::*)();

    struct Entry {
        // As the player presses it: "G", "Shift-drag". Empty for a further
        // shortcut of the entry listed above it, which it is listed with.
        const char* key;
        // What it does, as one short line.
        const char* action;
        // The shortcut the window binds to `trigger`, whatever has the focus;
        // none for the mouse actions, which the view handles itself.
        QKeyCombination shortcut = QKeyCombination();
        Action trigger = nullptr;
    };

    static const std::vector<Entry>& entries();
    // One line an entry: the key, padded to a column, then the action.
    static std::vector<std::string> lines();
};
