#pragma once

#include <string>

class Game;

// The table written as a setup file, so that the game and the table tool
// lay it again: the balls in list order after "#balls", then the boxes the
// file added to the default table after "#cuboids" (the loader always lays
// the default table itself). Every real is written in the shortest text
// that reads back as the same float (at most nine significant digits).
class PositionFile {
public:
    struct Result {
        bool saved = false;
        // The file's name, without the folder: "position-001.cfg".
        std::string name;
        // Why it was not saved, as the system says it; empty when it was.
        std::string reason;
    };

    // The setup text of `game`'s table.
    static std::string textOf(const Game& game);
    // Writes it to `folder` as position-NNN.cfg, NNN the first number from
    // 001 up whose file does not exist yet; no file is ever overwritten.
    // A file that cannot be written whole is removed again, so nothing is
    // left half written.
    static Result save(const Game& game, const std::string& folder);
    static std::string nameFor(int number);
};
