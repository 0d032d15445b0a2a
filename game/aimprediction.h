#pragma once

#include "geometry/point.h"
#include "geometry/vector.h"

#include <vector>

class Game;

// Where the next shot's white ball first touches something, and where the
// white and the object ball go from there, found by striking a scratch copy
// of the table (ScratchTable) exactly as the shot would and stepping it with
// the game's own sub-steps. The game itself is never touched: the copy has a
// view of its own that shows nothing, and an observer of its own.
class AimPrediction {
public:
    enum class Contact {
        // The white ball came to rest, or left the table, first.
        None,
        Ball,
        // A box: a cushion, the bed or an added obstacle.
        Cuboid,
    };

    // A shot would be ignored while balls move or once the game is over;
    // then nothing is predicted and `valid` is false.
    static AimPrediction of(const Game& game);

    bool valid = false;
    Contact contact = Contact::None;
    Point whiteStart;
    // The white ball's centre at the contact; with no contact, where it
    // came to rest, or where it was found off the table when it dropped.
    Point whiteAtContact;
    bool whitePocketed = false;
    float whiteRadius = 0.0f;
    // By list position in the game: the white ball and, for a contact, the
    // other ball or the box.
    int whiteIndex = -1;
    int otherIndex = -1;
    // The other ball's centre at the contact.
    Point otherCentre;
    // Unit directions just after the contact, in the table plane: the
    // other ball's (a ball contact) and the white ball's. Null when that
    // ball does not move.
    Vector otherDirection;
    Vector whiteDirection;

    // A ball's way after the first contact: its centre at the contact, then
    // at the end of every sub-step, up to the moment it meets its next
    // contact (a ball or a box, its centre then), comes to rest, or drops
    // (its centre where it was found off the table, at the pocket).
    struct Path {
        std::vector<Point> centres;
        bool dropped = false;
    };
    // The object ball's (a ball contact) and the white ball's; empty
    // without a contact.
    Path otherPath;
    Path whitePath;
};
