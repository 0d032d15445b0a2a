#pragma once

#include "game/scratchtable.h"
#include "geometry/point.h"

#include <QPointF>
#include <QRect>

#include <optional>

class Game;

// The white ball carried with the pointer by a Ctrl-drag in the view from
// above. While the drag lasts the view draws a copy of the table with the
// white ball (and the cue) at the pointer; the game itself changes only on
// release, when the point is free (WhitePlacement).
class WhiteDrag {
public:
    // Starts carrying `game`'s white ball; false, and no drag, when the
    // game is not at rest with a white ball in a game that goes on.
    bool begin(const Game& game);
    void end() { active = false; }
    bool isActive() const { return active; }

    // Carries the white ball to `centre` in the copy.
    void moveTo(const Point& centre);
    // Where it is carried; its height is the ball's own.
    const Point& centre() const { return carried; }
    // The copy with the white ball where it is carried.
    const Game& table() const { return copy.game(); }

    // The table point at height `height` (cm) that shows at `pointer`
    // (device pixels from the surface's top left) under the present camera
    // in `viewport` on a surface `surfaceHeight` device pixels high; none
    // when the line of sight runs along the plane. Acts on the current GL
    // context.
    static std::optional<Point> pointAt(const QPointF& pointer, const QRect& viewport,
                                        int surfaceHeight, float height);

private:
    ScratchTable copy;
    Point carried;
    bool active = false;
};
