#pragma once

#include <vector>

class Game;

// Turns the cue from one heading to another through the game's rotateCue,
// in equal steps: one step is what a tool's shot does, several are what
// the window shows as a visible turn. The floats the game computes depend
// on the steps, so whoever plays a shot and whoever foresees it on a copy
// of the table turn the cue with the same CueTurn. Headings in degrees,
// counter-clockwise from +x seen from above.
class CueTurn {
public:
    CueTurn(double fromDegrees, double toDegrees, int steps);

    // The angle of each call of rotateCue, radians, in order.
    const std::vector<float>& angles() const { return stepAngles; }
    // Makes every step on `game`.
    void apply(Game& game) const;

    // The heading of the cue's direction as the game holds it, degrees in
    // (-180, 180].
    static double headingOf(const Game& game);

private:
    std::vector<float> stepAngles;
};
