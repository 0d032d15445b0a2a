#pragma once

#include <cstddef>
#include <vector>

class Ball;

// The balls of a running shot that a sub-step can change, by list position,
// ascending. Every other ball is settled (see isSettled): moving it by any
// fraction of its velocity and damping it leave every bit of it as it is,
// so the simulation moves, damps and pockets only the balls listed here and
// meets the same states as when it works on every ball. The list is made by
// surveying every ball once a shot and then kept: a contact adds its balls,
// a ball that has settled leaves at the end of a sub-step, a ball that
// leaves the table takes its entry along and the later positions move down.
class ChangingBalls {
public:
    // Makes room for `ballCount` balls, so that no shot allocates.
    void reserve(std::size_t ballCount)
    {
        positions.reserve(ballCount);
        lastDropped.reserve(ballCount);
    }

    // Whether the list was surveyed on this very list of balls and kept up
    // since; a forgotten list, another vector or another length is unknown.
    bool isKnownFor(const std::vector<Ball>& balls) const
    {
        return known && balls.data() == surveyedData && balls.size() == surveyedCount;
    }
    // Lists every ball that is not settled.
    void survey(const std::vector<Ball>& balls);
    // The balls were changed by other means than the simulation's own (a
    // shot starts, a table is laid): the next sub-step surveys them again.
    void forget() { known = false; }

    // `ball`, whose velocity a contact sets, joins the list.
    void add(int ball);
    // The settled balls leave the list; dropped() lists them until the
    // next call.
    void dropSettled(const std::vector<Ball>& balls);
    const std::vector<int>& dropped() const { return lastDropped; }
    // The ball at list position `ball` has been erased from `balls`.
    void ballErased(const std::vector<Ball>& balls, int ball);

    const std::vector<int>& list() const { return positions; }

    // Whether moving `ball` by any fraction f of its velocity (f finite and
    // not 0) and damping it change none of its bits:
    // - the velocity is exactly +0: damp sets +0 and clears `moving`, which
    //   must be clear already; a move adds 0 * f = +0 or -0 to each
    //   component of the centre;
    // - the centre holds no -0 and no NaN: c + (+0) and c + (-0) are then c
    //   itself (for c = +0 both sums are +0 when rounding to nearest); a
    //   -0 would turn into +0, and a NaN might change its payload;
    // - the previous and step-start centres equal the centre bit for bit:
    //   a move copies the centre into them;
    // - the centre lies on the table, so that pocketAndDamp would not hand
    //   it to pocketBall.
    // A settled ball stays settled until a contact sets its velocity, and
    // no move can give a centre a -0 (a sum is -0 only when both terms are).
    static bool isSettled(const Ball& ball);

private:
    std::vector<int> positions;
    std::vector<int> lastDropped;
    bool known = false;
    const Ball* surveyedData = nullptr;
    std::size_t surveyedCount = 0;
};
