#pragma once

#include "geometry/point.h"

#include <QColor>

#include <vector>

class Game;

// The whole of the next shot: every ball it moves, from where it stands
// through its centre at the end of every sub-step in which it moved, to
// where it comes to rest, drops or is taken off from inside a box. Found by
// striking a scratch copy of the table exactly as the shot would and
// stepping it with the game's own sub-steps to rest; the game itself is
// never touched.
class WholeShot {
public:
    enum class End {
        // Where the shot leaves it: at rest, or where it stood when the
        // black's drop ended the shot.
        Rests,
        // Off the table: the last centre is where it was found off it.
        Drops,
        // Found inside a box and taken off the table there.
        Removed,
    };

    struct Path {
        int id = 0;
        float radius = 0.0f;
        QColor colour;
        std::vector<Point> centres;
        End end = End::Rests;
    };

    // Nothing (`valid` false) while balls move or once the game is over,
    // when a shot would be ignored.
    static WholeShot of(const Game& game);

    bool valid = false;
    // The moving balls' paths, in the order of the balls in the game's list.
    std::vector<Path> paths;
};
